// CSVReader::CleanText: the marks some hosts leave in exported cells. A "<--" at a line's end
// marks the record's own row of a table, and "***" marks pairs around highlighted passages
// (hit terms), at a line's start or after two blanks.
#include "readers/csv/csvreader.h"

#include <string>
#include <string_view>

namespace {

constexpr std::string_view kRowMark = "<--";
constexpr std::string_view kHighlight = "***";

bool IsLineEndAt(const std::string& text, std::size_t at)
{
    return at < text.size() && (text[at] == '\r' || text[at] == '\n');
}

bool TwoBlanksAt(const std::string& text, std::size_t at)
{
    return at + 1 < text.size() && text[at] == ' ' && text[at + 1] == ' ';
}

void DropRowMark(std::string& text)
{
    const std::size_t mark = text.find(kRowMark);
    if (mark != std::string::npos && IsLineEndAt(text, mark + kRowMark.size()))
        text.erase(mark, kRowMark.size());
}

// Where the opening mark found at `at` begins with what goes with it (the two blanks before
// it), and how much goes; false when it stands where no opening can.
bool OpeningAt(const std::string& text, std::size_t at, std::size_t& start, std::size_t& size)
{
    if (at == 0 || text[at - 1] == '\n') {
        start = at;
        size = kHighlight.size();
        return true;
    }
    if (at >= 2 && TwoBlanksAt(text, at - 2)) {
        start = at - 2;
        size = kHighlight.size() + 2;
        return true;
    }
    return false;
}

// How much the closing mark found at `at` takes (the two blanks after it); 0 when it stands
// where no closing can.
std::size_t ClosingSize(const std::string& text, std::size_t at)
{
    const std::size_t after = at + kHighlight.size();
    if (after == text.size() || IsLineEndAt(text, after))
        return kHighlight.size();
    if (TwoBlanksAt(text, after))
        return kHighlight.size() + 2;
    return 0;
}

void DropHighlightMarks(std::string& text)
{
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(kHighlight, from);
        if (at == std::string::npos)
            return;
        std::size_t start = 0;
        std::size_t openingSize = 0;
        if (!OpeningAt(text, at, start, openingSize) || text.size() - start <= 6) {
            from = at + 1;
            continue;
        }
        const std::size_t closing = text.find(kHighlight, start + 5);
        if (closing == std::string::npos)
            return;
        const std::size_t closingSize = ClosingSize(text, closing);
        if (closingSize == 0)
            return;
        text.erase(closing, closingSize);
        text.erase(start, openingSize);
        from = closing - openingSize;
    }
}

void LineEndsToBlanks(std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (!IsLineEndAt(text, i)) {
            out += text[i++];
            continue;
        }
        while (IsLineEndAt(text, i))
            ++i;
        if (i < text.size())
            out += ' ';
    }
    text = std::move(out);
}

} // namespace

void CSVReader::CleanText(std::string& text, bool keepWhiteSpace)
{
    if (text.empty())
        return;
    if (keepWhiteSpace)
        DropRowMark(text);
    DropHighlightMarks(text);
    if (!keepWhiteSpace)
        LineEndsToBlanks(text);
}
