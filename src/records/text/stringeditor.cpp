/*
 * Edits, searches and splits the one string the editor refers to. The two replacements search the
 * original text while they fill a second string, then move that over it; trimming, collapsing and
 * truncating work in place. The two splitting methods only read the string and write copies into
 * the caller's targets.
 */
#include "records/text/stringeditor.h"

#include "records/text/textpattern.h"
#include "platform/text.h"

#include <cstring>

namespace {

bool IsWordEnd(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string TrimBlanks(std::string_view s)
{
    std::size_t first = s.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    std::size_t last = s.find_last_not_of(' ');
    return std::string(s.substr(first, last - first + 1));
}

} // namespace

std::string& StringEditor::ReplaceAll(std::string_view find, std::string_view with)
{
    if (find.empty() || text_.empty())
        return text_;
    std::size_t at = text_.find(find);
    if (at == std::string::npos)
        return text_;
    std::string out;
    std::size_t from = 0;
    // Building a new string keeps the work linear however many occurrences there are.
    for (; at != std::string::npos; at = text_.find(find, from)) {
        out.append(text_, from, at - from);
        out.append(with);
        from = at + find.size();
    }
    out.append(text_, from, std::string::npos);
    text_ = std::move(out);
    return text_;
}

std::string& StringEditor::ReplaceAllMatches(std::string_view pattern, std::string_view with)
{
    TextPattern re(pattern);
    if (!re.IsValid() || re.MatchesEmpty() || text_.empty())
        return text_;
    auto match = re.Find(text_);
    if (!match)
        return text_;
    std::string out;
    std::size_t from = 0;
    // The search gets the whole text and an offset, not the remaining tail, so that "^" can look
    // at the byte before from and does not take the middle of a line for its start.
    for (; match; match = re.Find(text_, from)) {
        out.append(text_, from, match->position - from);
        out.append(with);
        from = match->position + match->length; // every match is at least one byte long
    }
    out.append(text_, from, std::string::npos);
    text_ = std::move(out);
    return text_;
}

std::string& StringEditor::TrimLeft(const char* chars)
{
    if (!chars)
        return text_;
    std::size_t first = text_.find_first_not_of(chars);
    // With no byte outside chars the whole string goes; an empty chars finds position 0 and
    // removes nothing.
    text_.erase(0, first == std::string::npos ? text_.size() : first);
    return text_;
}

std::string& StringEditor::TrimRight(const char* chars)
{
    if (!chars)
        return text_;
    std::size_t last = text_.find_last_not_of(chars);
    text_.erase(last == std::string::npos ? 0 : last + 1);
    return text_;
}

std::string& StringEditor::CollapseBlanks()
{
    // Every run of two blanks or more becomes one blank: the replacement of each match of
    // "  +" with " ", done in one pass in place, since every abstract paragraph comes here.
    const std::size_t first = text_.find("  ");
    if (first == std::string::npos)
        return text_;
    // The first blank of the run stays, and write never passes read, so no unread byte is
    // overwritten. In "a  b" write starts at 2, the second blank is dropped and b moves from 3 to
    // 2.
    std::size_t write = first + 1;
    for (std::size_t read = first + 1; read < text_.size(); ++read)
        if (text_[read] != ' ' || text_[write - 1] != ' ')
            text_[write++] = text_[read];
    text_.resize(write);
    return text_;
}

int StringEditor::FindPattern(std::string_view pattern, std::size_t start) const
{
    std::size_t at = text_.find(pattern, start);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

void StringEditor::SplitFixedWidths(std::initializer_list<FixedWidthField> fields)
{
    std::size_t used = 0;
    for (const FixedWidthField& f : fields) {
        if (!f.target)
            return;
        std::string_view rest = std::string_view(text_).substr(used);
        if (f.width < 0) {
            *f.target = TrimBlanks(rest);
            return;
        }
        std::size_t width = static_cast<std::size_t>(f.width);
        *f.target = TrimBlanks(rest.substr(0, width));
        used += width;
        // Leaving here keeps used within the string, since substr throws beyond the end; targets
        // not reached keep their old values. "AB  CDE" with widths 4 and -1 gives "AB" and "CDE".
        if (used >= text_.size())
            return;
    }
}

int StringEditor::SplitIntoParts(const char* sep, std::span<std::string> parts)
{
    if (text_.empty() || !sep || parts.empty())
        return 0;
    if (parts.size() == 1) {
        parts[0] = text_;
        return 1;
    }
    // The parts are cleared before the text is read, so none of them may be the edited string.
    for (std::string& p : parts)
        p.clear();
    const std::size_t sepLength = std::strlen(sep);
    const std::size_t last = parts.size() - 1;
    std::size_t pos = 0;
    int count = 0;
    for (std::size_t slot = 0; slot < last; ++slot) {
        std::size_t at = text_.find(sep, pos, sepLength);
        if (at == std::string::npos) {
            parts[slot] = text_.substr(pos);
            return count + 1;
        }
        // An empty piece uses up its slot without raising count: "a,,b" in three parts gives "a",
        // "" and "b" and returns 2, so the count does not tell which slots are filled.
        if (at > pos) {
            parts[slot] = text_.substr(pos, at - pos);
            ++count;
        }
        pos = at + sepLength;
        if (pos >= text_.size())
            return count;
    }
    parts[last] = text_.substr(pos);
    return count + 1;
}

bool StringEditor::TruncateAtWordEnd(std::size_t pos)
{
    if (pos >= text_.size())
        return false;
    if (IsWhiteSpace(text_[pos])) {
        std::size_t cut = pos;
        // Starting at pos + 1 with the decrement in the test visits pos down to 0 without an
        // unsigned wrap. "one  two" at 4 passes two blanks, stops at the e in 2 and cuts at 3,
        // leaving "one".
        for (std::size_t i = pos + 1; i-- > 0;) {
            if (!IsWordEnd(text_[i])) {
                cut = i + 1;
                break;
            }
        }
        text_.erase(cut);
        return true;
    }
    for (std::size_t i = pos + 1; i < text_.size(); ++i) {
        if (IsWordEnd(text_[i])) {
            text_.erase(i);
            return true;
        }
    }
    return false;
}
