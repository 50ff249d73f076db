// The line grammar of Questel-Orbit transcripts: record headers, copyright lines, the layout
// of field lines and the end of a record. Every position is checked against the line's length:
// the learned columns come from one line and are applied to others of any length.

#include "readers/questel/questelreader.h"

#include "platform/text.h"
#include "readers/questel/qotexter.h"
#include "readers/readertext.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr unsigned char kNoBreakSpace = 0xA0;
constexpr unsigned char kCopyrightSign = 0xA9;
// A longer name makes the whole header fail: the character after the fifteenth must be a blank or
// the start of "(C)".
constexpr std::size_t kLongestDatabaseName = 15;
// Six characters with the dash at column 5; a line needs at least one more character to count as
// an image field.
constexpr std::string_view kImgLine = "IMG  -";

bool IsAsciiAlnum(char c)
{
    return IsAsciiAlpha(c) || IsAsciiDigit(c);
}

bool IsBlankOrNoBreakSpace(char c)
{
    // Plain char may be signed, in which case the byte 0xA0 would be negative and never equal the
    // constant without the cast.
    return c == ' ' || static_cast<unsigned char>(c) == kNoBreakSpace;
}

// The characters of line at from ... to (exclusive), kept to the line.
std::string_view Slice(std::string_view line, std::size_t from, std::size_t to)
{
    // The start is limited first because std::clamp needs its lower bound not to exceed its upper
    // one. A start past the end, or an end before the start, gives an empty view.
    from = std::min(from, line.size());
    to = std::clamp(to, from, line.size());
    return line.substr(from, to - from);
}

std::size_t SkipDigits(std::string_view line, std::size_t i)
{
    while (i < line.size() && IsAsciiDigit(line[i]))
        ++i;
    return i;
}

std::size_t SkipWhiteSpace(std::string_view line, std::size_t i)
{
    while (i < line.size() && IsWhiteSpace(line[i]))
        ++i;
    return i;
}

// A group that may stand between a header's database name and its dash: "(3/25)" or
// "<<mark>>". The position after it, or npos.
std::size_t SkipHeaderGroup(std::string_view line, std::size_t i)
{
    // For "(3/25)" at i, the digits end at i + 2 on the slash and at i + 5 on the bracket, so the
    // result is i + 6. Both numbers need at least one digit.
    if (line.substr(i, 1) == "(") {
        std::size_t j = SkipDigits(line, i + 1);
        if (j == i + 1 || line.substr(j, 1) != "/")
            return std::string_view::npos;
        const std::size_t k = SkipDigits(line, j + 1);
        if (k == j + 1 || line.substr(k, 1) != ")")
            return std::string_view::npos;
        return k + 1;
    }
    if (line.substr(i, 2) == "<<") {
        // White space inside the mark ends the search, so a "<<" without its ">>" cannot match one
        // further along the line.
        for (std::size_t j = i + 2; j < line.size() && !IsWhiteSpace(line[j]); ++j) {
            if (line.substr(j, 2) == ">>")
                return j + 2;
        }
    }
    return std::string_view::npos;
}

} // namespace

std::optional<QuestelReader::RecordHeader> QuestelReader::ParseRecordHeader(std::string_view line)
{
    // In "  3/25 WPIL - ©Thomson Derwent" the number covers columns 2 to 5, the name columns 7 to
    // 10, and the dash stands at 12. The length test also makes the first two characters readable
    // for the loop below.
    if (line.size() < 12)
        return std::nullopt;
    std::size_t i = 0;
    while (i < 2 && line[i] == ' ')
        ++i;

    // The answer's place: "3/25" or "3 / 25".
    const std::size_t numberStart = i;
    i = SkipDigits(line, i);
    if (i == numberStart)
        return std::nullopt;
    const bool blankBeforeSlash = line.substr(i, 1) == " ";
    if (blankBeforeSlash)
        ++i;
    if (line.substr(i, 1) != "/")
        return std::nullopt;
    ++i;
    // A blank after the slash is accepted only with one before it: "3 / 25" and "3 /25" pass, "3/
    // 25" does not.
    if (blankBeforeSlash && line.substr(i, 1) == " ")
        ++i;
    const std::size_t secondStart = i;
    i = SkipDigits(line, i);
    if (i == secondStart)
        return std::nullopt;
    RecordHeader header;
    header.recordNumber = std::string(line.substr(numberStart, i - numberStart));

    if (i >= line.size() || !IsBlankOrNoBreakSpace(line[i]))
        return std::nullopt;
    // This form has to be tried before the run of blanks, which would stop at the dash and fail
    // the test for a letter.
    if (line.substr(i, 3) == " - ") {
        i += 3;
    } else {
        while (i < line.size() && IsBlankOrNoBreakSpace(line[i]))
            ++i;
    }

    if (i >= line.size() || !IsAsciiAlpha(line[i]))
        return std::nullopt;
    const std::size_t nameStart = i;
    while (i < line.size() && i - nameStart < kLongestDatabaseName && IsAsciiAlnum(line[i]))
        ++i;
    header.database = std::string(line.substr(nameStart, i - nameStart));

    if (StartsWithIgnoringCase(line.substr(i), "(C)"))
        return header;
    if (line.substr(i, 1) != " ")
        return std::nullopt;
    while (i < line.size() && line[i] == ' ')
        ++i;
    for (;;) {
        const std::size_t after = SkipHeaderGroup(line, i);
        // A group counts only with white space after it. One that is not taken leaves i on its
        // first character, and the dash test below then refuses the line.
        if (after == std::string_view::npos || after >= line.size() || !IsWhiteSpace(line[after]))
            break;
        i = SkipWhiteSpace(line, after);
    }
    if (line.substr(i, 1) != "-")
        return std::nullopt;
    return header;
}

bool QuestelReader::IsCopyrightLine(std::string_view line)
{
    line.remove_prefix(std::min(SkipWhiteSpace(line, 0), line.size()));
    if (line == "CPIM")
        return true;
    // "CPIM" followed by nothing but blanks is refused here, while the bare word was accepted
    // above.
    if (line.starts_with("CPIM ")) {
        const std::string_view rest = line.substr(5);
        return rest.find_first_not_of(' ') != std::string_view::npos;
    }
    std::size_t i = 0;
    while (i < line.size() && IsAsciiAlpha(line[i]))
        ++i;
    if (i == 0)
        return false;
    while (i < line.size() && line[i] == ' ')
        ++i;
    // A field line such as "  PN  - FR2851234 A1" fails here, since a dash follows its word and
    // blanks.
    return StartsWithIgnoringCase(line.substr(i), "(C)") ||
           (i < line.size() && static_cast<unsigned char>(line[i]) == kCopyrightSign);
}

bool QuestelReader::IsImageLine(std::string_view line)
{
    return QOTexter::kImageLine.NameIn(line).has_value();
}

void QuestelReader::ResetLayout()
{
    // The defaults fit "  PN  - ": label at 2, dash at 6, text at 8. IsRecordEnd uses them even
    // while the layout is unknown.
    layout_ = Layout{};
}

bool QuestelReader::DetectLayout(std::string_view line)
{
    Layout& l = layout_;
    if (l.fixed)
        return l.known;
    // From "  PN  - FR2851234 A1" the label column becomes 2, the run of blanks and dashes covers
    // columns 4 to 7 with its dash at 6, and the text column becomes 8. One dash makes it the dash
    // layout, which is then fixed.
    if (!l.known) {
        l.labelColumn = 2;
        l.dashColumn = 6;
        l.textColumn = 8;
        const std::size_t first = line.find_first_not_of(' ');
        // A blank line, or one that starts with a dash, has no label to measure, so the layout
        // stays unknown and the next line is tried.
        if (first != std::string_view::npos && line[first] != '-') {
            l.labelColumn = first;
            std::size_t i = first;
            while (i < line.size() && IsAsciiAlnum(line[i]))
                ++i;
            std::size_t dashes = 0;
            std::size_t firstDash = std::string_view::npos;
            for (; i < line.size() && (line[i] == '-' || line[i] == ' '); ++i) {
                if (line[i] == '-' && dashes++ == 0)
                    firstDash = i;
            }
            if (i < line.size()) { // the line goes on after the run
                if (firstDash != std::string_view::npos)
                    l.dashColumn = firstDash;
                // With no dash, or with several in the run, the layout becomes known but stays
                // plain, so later lines can still be analysed.
                if (dashes == 1) {
                    l.dash = true;
                    l.plain = false;
                }
                l.textColumn = i;
                l.known = true;
            }
        }
    }
    // "  CPIM ©" sets the text column to 7. In "  AN  - X" the span from 2 to 7 is "AN  -", which
    // puts the dash at 2 + 4 = 6 and fixes the dash layout. The text column stays 7, and trimming
    // removes the extra blank before the text. The plain flag also stays set, so lines without the
    // dash are still split by the plain rule.
    if (l.known && !l.dash && line.size() >= l.textColumn) {
        // A later line may show the dash the first one lacked ("  CPIM ©..." then "  AN  - ").
        const std::string_view span = Slice(line, l.labelColumn, l.textColumn);
        const std::size_t firstDash = span.find('-');
        if (firstDash != std::string_view::npos) {
            l.dashColumn = l.labelColumn + firstDash;
            if (std::count(span.begin(), span.end(), '-') == 1)
                l.dash = true;
        }
    }
    if (l.known && l.dash)
        l.fixed = true;
    return l.known;
}

QuestelReader::FieldLine QuestelReader::SplitFieldLine(std::string_view line, bool& labelled) const
{
    const Layout& l = layout_;
    labelled = false;
    FieldLine out;
    // A line that does not reach past the dash column gives neither label nor text; the test also
    // keeps the index of the dash column within the line.
    if (!l.known || line.size() <= l.dashColumn)
        return out;
    std::string_view text;
    // Whether the character before the text column is white space. A text column of 0 (learned
    // from a line that starts with a mark such as "©") has no such character: such lines are
    // taken as continuation text rather than dropped.
    const bool spaceBeforeText = l.textColumn == 0 || (l.textColumn <= line.size() &&
                                                       IsWhiteSpace(line[l.textColumn - 1]));
    // A further value has only blanks before the dash, so its label is empty while field is true;
    // Continue uses that to choose a form feed. A line that ends at the dash gives an empty text
    // through Slice.
    if (l.dash && line[l.dashColumn] == '-') {
        out.field = true;
        out.label = std::string(TrimTrailingBlanks(Slice(line, l.labelColumn, l.dashColumn)));
        labelled = !out.label.empty();
        text = Slice(line, l.textColumn, line.size());
    } else if (line.size() > kImgLine.size() && line.starts_with(kImgLine)) {
        // The host writes its image field with a fixed "IMG  -", whatever the other labels'
        // columns; its text follows that dash.
        out.field = true;
        out.label = "IMG";
        text = line.substr(kImgLine.size());
    } else if (l.plain && line.size() > l.textColumn && spaceBeforeText) {
        out.label = std::string(TrimTrailingBlanks(Slice(line, l.labelColumn, l.textColumn)));
        text = line.substr(l.textColumn);
    } else if (line.size() > l.textColumn) {
        // Text that runs across the text column fits no field. With the text column at 8,
        // "Processing image" has a letter at 7 and so comes here, where it is kept only if it
        // names a file.
        if (!spaceBeforeText) {
            const std::optional<std::string_view> name = QOTexter::kImageLine.NameIn(line);
            if (!name)
                return out;
            out.label = kImageItemName;
            out.field = true;
            out.imageLine = true;
            text = *name;
        } else {
            text = line.substr(l.textColumn);
        }
    }
    out.text = std::string(TrimBlanks(text));
    return out;
}

QuestelReader::FieldLine QuestelReader::ParseFieldLine(std::string_view line)
{
    // Learning comes first, so that the line which shows the columns is itself split by them.
    if (!layout_.fixed)
        DetectLayout(line);
    bool labelled = false;
    FieldLine out = SplitFieldLine(line, labelled);
    if (labelled)
        dashLabelsSeen_ = true;
    return out;
}

// The tests run from left to right over the learned columns: nothing before the label, a dash or
// blank at the dash column, blanks from there to the text, and a letter or blank where the label
// starts. Blank lines never end a record.
bool QuestelReader::IsRecordEnd(std::string_view line) const
{
    const Layout& l = layout_;
    if (line.find_first_not_of(" \t\n\v\f\r") == std::string_view::npos)
        return false;
    if (Slice(line, 0, l.labelColumn).find_first_not_of(' ') != std::string_view::npos)
        return true;
    if (line.size() > l.dashColumn && line[l.dashColumn] != '-' && line[l.dashColumn] != ' ')
        return true;
    if (line.size() >= kImgLine.size() + 1 && line.starts_with(kImgLine))
        return false;
    // Slice gives an empty view when the text column is not beyond the dash column, so this test
    // then finds nothing.
    if (Slice(line, l.dashColumn + 1, l.textColumn).find_first_not_of(' ') != std::string_view::npos)
        return true;
    if (line.size() > l.labelColumn && line[l.labelColumn] != ' ' &&
        !IsAsciiAlpha(line[l.labelColumn]))
        return true;
    return ParseRecordHeader(line).has_value();
}

std::optional<std::string> QuestelReader::ParseAccessionNumber(std::string_view line) const
{
    // This method is const and learns nothing, so it depends on an earlier DetectLayout for the
    // record. An "AN" line without text returns an empty string rather than none, and the scan
    // goes on looking. The labelled result is dropped, so scanning leaves DashLabelsSeen as it
    // was.
    if (!layout_.known || line.size() < layout_.textColumn)
        return std::nullopt;
    bool labelled = false;
    FieldLine field = SplitFieldLine(line, labelled);
    if (field.label != "AN")
        return std::nullopt;
    return std::move(field.text);
}
