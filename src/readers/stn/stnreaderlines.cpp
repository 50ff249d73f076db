// The line tests of the STN reader: answer lines, record ends, accession numbers, patent
// document types, field labels, and the clean-up of the host's marks in field text.

#include "readers/stn/stnreader.h"

#include "platform/text.h"
#include "readers/readertext.h"

#include <array>

namespace {

constexpr std::string_view kAnswerWord = "ANSWER";

// Moves at past a run of at least one character of the class; false when there is none.
template <class Test>
bool SkipRun(std::string_view line, std::size_t& at, Test test)
{
    const std::size_t from = at;
    while (at < line.size() && test(line[at]))
        ++at;
    return at > from;
}

bool SkipWord(std::string_view line, std::size_t& at, std::string_view word)
{
    if (line.substr(at, word.size()) != word)
        return false;
    at += word.size();
    return true;
}

bool IsSpace(char c)
{
    return c == ' ';
}

// The first word of text after leading white space; empty when there is none.
std::string_view FirstWord(std::string_view text)
{
    std::size_t start = 0;
    while (start < text.size() && IsWhiteSpace(text[start]))
        ++start;
    std::size_t end = start;
    while (end < text.size() && !IsWhiteSpace(text[end]))
        ++end;
    return text.substr(start, end - start);
}

bool IsClosingPunctuation(char c)
{
    return std::string_view(".,;:)!?\"'").find(c) != std::string_view::npos;
}

// Removes the host's hit marks around search terms: "***term***" where the opening stands at
// the text's start, after a line feed or after two blanks (which go with it), and the closing
// ends the text, a line, or is followed by two blanks (which go with it); a mark without a
// valid closing ends the clean-up. Inside running text a mark may also stand after one blank
// and before one blank or a punctuation mark, which stay. The text is rebuilt once from left
// to right, so a line of millions of marks costs no more than one pass.
void RemoveHitMarks(std::string& text)
{
    const std::string& in = text;
    const std::size_t n = in.size();
    if (n < 7)
        return;
    std::string out;
    std::size_t done = 0; // in[0, done) is final and copied to out
    std::size_t from = 0; // where the next opening is looked for
    bool changed = false;
    for (;;) {
        const std::size_t open = in.find("***", from);
        // An opening within the text's last 6 characters cannot frame a term.
        if (open == std::string::npos || open + 6 >= n)
            break;
        // The k-th character before the opening in the text as cleaned so far; -1 for none.
        const auto before = [&](std::size_t k) -> int {
            if (open >= done + k)
                return static_cast<unsigned char>(in[open - k]);
            const std::size_t fromOut = k - (open - done);
            return fromOut <= out.size()
                       ? static_cast<unsigned char>(out[out.size() - fromOut])
                       : -1;
        };
        const bool atLineStart = before(1) == -1 || before(1) == '\n';
        const bool afterBlanks = before(1) == ' ' && before(2) == ' ';
        // KWIC and other displays mark a term inside running text with one blank before
        // it (or an opening parenthesis or quote); that blank stays.
        const bool inRunningText = before(1) == ' ' || before(1) == '(' || before(1) == '"';
        if (!atLineStart && !afterBlanks && !inRunningText) {
            from = open + 1;
            continue;
        }
        const std::size_t close = in.find("***", open + 5);
        if (close == std::string::npos)
            break;
        const std::size_t after = close + 3;
        std::size_t closeLength = 0;
        if (after == n || in[after] == '\r' || in[after] == '\n')
            closeLength = 3;
        else if (after + 1 < n && in[after] == ' ' && in[after + 1] == ' ')
            closeLength = 5;
        else if (in[after] == ' ' || IsClosingPunctuation(in[after]))
            closeLength = 3; // running text: the blank or the punctuation stays
        else
            break; // the first opening without a valid closing ends the clean-up
        // The blanks around a mark may include the blank between the term and its
        // neighbour: one is kept where removing both would join two words.
        const auto keepOneBlank = [](int left, char right) {
            return left >= 0 && !IsWhiteSpace(static_cast<char>(left)) && !IsWhiteSpace(right);
        };
        const int left = before(3);
        out.append(in, done, open - done);
        if (afterBlanks) {
            out.resize(out.size() - 2); // the two blanks before the opening
            if (keepOneBlank(left, in[open + 3]))
                out += ' ';
        }
        out.append(in, open + 3, close - (open + 3));
        if (closeLength == 5 && after + 2 < n &&
            keepOneBlank(static_cast<unsigned char>(in[close - 1]), in[after + 2]))
            out += ' ';
        done = from = close + closeLength;
        changed = true;
    }
    if (changed) {
        out.append(in, done, std::string::npos);
        text = std::move(out);
    }
}

// Every run of CR and LF becomes one blank; a run at the very end is dropped.
void JoinLines(std::string& text)
{
    std::size_t to = 0;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        if (text[i] == '\r' || text[i] == '\n') {
            while (i < n && (text[i] == '\r' || text[i] == '\n'))
                ++i;
            if (i < n)
                text[to++] = ' ';
        } else {
            text[to++] = text[i++];
        }
    }
    text.resize(to);
}

} // namespace

std::optional<STNReader::AnswerLine> STNReader::ParseAnswerLine(std::string_view line)
{
    // "^L[0-9]+ +ANSWER +[0-9]+ OF [0-9]+ +", matched by hand: a regular-expression engine
    // would cost far more on every line of a large transcript, and some recurse per character.
    std::size_t at = 0;
    if (!SkipWord(line, at, "L") || !SkipRun(line, at, IsAsciiDigit) ||
        !SkipRun(line, at, IsSpace))
        return std::nullopt;
    const std::size_t answerStart = at;
    if (!SkipWord(line, at, kAnswerWord))
        return std::nullopt;
    const std::size_t positionStart = at;
    if (!SkipRun(line, at, IsSpace) || !SkipRun(line, at, IsAsciiDigit) ||
        !SkipWord(line, at, " OF ") || !SkipRun(line, at, IsAsciiDigit) ||
        !SkipRun(line, at, IsSpace))
        return std::nullopt;

    AnswerLine answer;
    answer.recordNumber = TrimWhiteSpace(line.substr(0, answerStart));
    answer.recordNumber += ' ';
    answer.recordNumber += TrimWhiteSpace(line.substr(positionStart, at - positionStart));
    while (at < line.size() && IsWhiteSpace(line[at]))
        ++at;
    std::size_t wordEnd = at;
    while (wordEnd < line.size() && !IsWhiteSpace(line[wordEnd]))
        ++wordEnd;
    answer.database = line.substr(at, wordEnd - at);
    const std::string_view copyright = TrimWhiteSpace(line.substr(wordEnd));
    if (StartsWithIgnoringCase(copyright, "COPYRIGHT") || StartsWithIgnoringCase(copyright, "(C)"))
        answer.copyright = copyright;
    return answer;
}

bool STNReader::IsContinuedAnswer(std::string_view line, std::string_view recordNumber)
{
    const std::optional<AnswerLine> answer = ParseAnswerLine(line);
    return answer && answer->recordNumber == recordNumber &&
           TrimWhiteSpace(line).ends_with("(Continued)");
}

bool STNReader::IsLabelText(std::string_view text)
{
    if (text.empty() || !IsAsciiUpper(text[0]) || text.back() == ' ')
        return false;
    constexpr std::string_view kLabelPunctuation = ".,()/-&'#";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ') {
            if (text[i - 1] == ' ')
                return false;
        } else if (!IsAsciiUpper(c) && !IsAsciiDigit(c) &&
                   kLabelPunctuation.find(c) == std::string_view::npos) {
            return false;
        }
    }
    return true;
}

bool STNReader::IsRecordEnd(std::string_view line)
{
    return line.starts_with("=>") || line.starts_with(kTransferMarker) ||
           ParseAnswerLine(line).has_value();
}

std::optional<std::string> STNReader::ParseAccessionNumber(std::string_view line)
{
    std::string_view rest;
    if (line.size() >= 6 && line.starts_with("AN   "))
        rest = line.substr(5);
    else if (line.size() >= 18 && line.starts_with("ACCESSION NUMBER:"))
        rest = line.substr(17);
    else
        return std::nullopt;
    const std::string_view number = FirstWord(rest);
    if (number.empty())
        return std::nullopt;
    return std::string(number);
}

bool STNReader::IsPatentDocType(std::string_view line)
{
    return line.size() > 8 && (line.starts_with("DT ") || line.starts_with("DOCUMENT TYPE: ")) &&
           line.find("Patent") != std::string_view::npos;
}

bool STNReader::IsCaFamilyDatabase(std::string_view database)
{
    static constexpr std::array<std::string_view, 9> kFamily = {
        "CA", "HCA", "LCA", "ZCA", "CAPLUS", "HCAPLUS", "LCAPLUS", "ZCAPLUS", "RAPRA"};
    for (const std::string_view name : kFamily)
        if (database == name)
            return true;
    return false;
}

namespace {

// The colon rule of the CAplus "ibib" display, whose labels are padded to the text column
// 22; npos when the line does not follow it.
std::size_t FindPaddedLabelColon(std::string_view line)
{
    constexpr std::size_t kLastColon = 22;  // a label ends by this position
    constexpr std::size_t kTextColumn = 21; // label-form text starts after this position
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon > kLastColon)
        return std::string_view::npos;
    if (colon + 1 < line.size() && line[colon + 1] != ' ')
        return std::string_view::npos;
    if (line.size() > kTextColumn)
        for (std::size_t i = colon + 1; i <= kTextColumn; ++i)
            if (!IsWhiteSpace(line[i]))
                return std::string_view::npos;
    // A tag line ("TI   Aspirin: a review") has a blank as its fifth character; its colon is
    // a label's only when what comes before it looks like one.
    if (line.size() > 5 && line[4] == ' ')
        for (std::size_t i = 0; i < colon; ++i)
            if (IsAsciiDigit(line[i]) || IsAsciiLower(line[i]))
                return std::string_view::npos;
    return colon;
}

} // namespace

std::size_t STNReader::FindLabelColon(std::string_view line)
{
    const std::size_t padded = FindPaddedLabelColon(line);
    if (padded != std::string_view::npos)
        return padded;
    // Other displays pad their labels to a column of their own (shorter than 22 in "bib" and
    // most files), and some labels hold digits ("IPC 8:"): such a colon is a label's when what
    // stands before it reads as a label and a blank or the line's end follows it.
    constexpr std::size_t kLongestLabel = 40;
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon > kLongestLabel)
        return std::string_view::npos;
    if (colon + 1 < line.size() && line[colon + 1] != ' ')
        return std::string_view::npos;
    return IsLabelText(line.substr(0, colon)) ? colon : std::string_view::npos;
}

void STNReader::CleanTranscriptText(std::string& text, bool keepWhiteSpace)
{
    if (text.empty())
        return;
    // The host's arrow ("<--" at a line's end) marks the record's own row of a table, on
    // whichever row it stands; it stays for the table's step, which reads it and takes it off.
    RemoveHitMarks(text);
    if (!keepWhiteSpace)
        JoinLines(text);
}
