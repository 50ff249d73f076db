#include "analysis/uspat/uspatstnsteps.h"

#include "analysis/normalizers/applicationnormalizer.h"
#include "analysis/normalizers/patentnormalizer.h"
#include "analysis/uspat/uspatlines.h"
#include "platform/text.h"
#include "readers/readertext.h"
#include "records/dates/datetime.h"
#include "records/document/tagdoc.h"

#include <optional>
#include <vector>

namespace {

using Normalizer = bool (*)(std::string&);

// Collects tokens into a number until the normaliser accepts the text so far, which it then
// holds in the normaliser's form.
class NumberCollector {
public:
    explicit NumberCollector(Normalizer normalize) : normalize_(normalize) {}

    // True once the number is complete; the token went into the number when it was not.
    bool Complete() const { return complete_; }
    void Add(const std::string& token)
    {
        uspat::AppendToken(number_, token);
        if (number_.size() > uspat::kMaxNumberText)
            return;
        std::string candidate = number_;
        if (normalize_(candidate)) {
            number_ = std::move(candidate);
            complete_ = true;
        }
    }
    const std::string& Number() const { return number_; }

private:
    Normalizer normalize_;
    std::string number_;
    bool complete_ = false;
};

// The earliest of the dates offered, and what came with it.
class EarliestDate {
public:
    // True when date is the first one offered or earlier than the earliest so far.
    bool Offer(const DateTime& date)
    {
        if (earliest_ && !(*earliest_ > date))
            return false;
        earliest_ = date;
        return true;
    }
    // "%04d-%02d-%02d", or empty when no date was offered.
    std::string Iso() const
    {
        std::string iso;
        if (earliest_)
            earliest_->FormatIsoDate(iso);
        return iso;
    }

private:
    std::optional<DateTime> earliest_;
};

// The date parsed from text, none when it is no date.
std::optional<DateTime> ParseDate(const std::string& text)
{
    DateTime date;
    if (!date.ParseDateText(text))
        return std::nullopt;
    return date;
}

std::string IsoDate(const DateTime& date)
{
    std::string iso;
    date.FormatIsoDate(iso);
    return iso;
}

bool IsUsNumber(const std::string& number)
{
    return number.size() >= 2 && EqualsIgnoringAsciiCase(std::string_view(number).substr(0, 2), "US");
}

// STN prints the related-application notes of an application ("Division of Ser. No. ...")
// under its line, indented deeper than the field's text: a line that begins with six blanks.
bool BeginsWithSixBlanks(const std::string& line)
{
    return line.compare(0, 6, "      ") == 0;
}

// A publication's kind code: a letter, or a letter and a digit ("A", "A1", "B2").
bool IsKindCode(const std::string& token)
{
    return (token.size() == 1 || (token.size() == 2 && IsAsciiDigit(token[1]))) &&
           IsAsciiAlpha(token[0]);
}

// An application line: the number up to the normaliser's acceptance, then the kind code of
// the publication when the host prints one ("US 2003-623456 A1 20030715 (10)"), the date up
// to a token that opens a remark; the remark is the rest of the line.
struct ApplicationLine {
    std::string number;
    std::string kind;
    std::string date;
    std::string remark;
};

ApplicationLine ReadApplicationLine(const std::string& line)
{
    NumberCollector number(NormalizeApplicationNumber);
    ApplicationLine read;
    for (const std::string& token : uspat::BlankTokens(line)) {
        if (!number.Complete())
            number.Add(token);
        else if (read.kind.empty() && read.date.empty() && read.remark.empty() &&
                 IsKindCode(token))
            read.kind = token;
        else if (!read.remark.empty() || token[0] == '(')
            uspat::AppendToken(read.remark, token);
        else
            uspat::AppendToken(read.date, token);
    }
    read.number = number.Number();
    return read;
}

// The US application's series code, which STN prints in parentheses after the date ("(10)"):
// the code without them. Any other remark stays as printed.
std::string SeriesCode(const std::string& remark)
{
    if (remark.size() > 2 && remark.front() == '(' && remark.back() == ')' &&
        remark.find_first_of("()", 1) == remark.size() - 1)
        return remark.substr(1, remark.size() - 2);
    return remark;
}

// The related-application notes of the application lines, one note per entry. The host
// wraps a long note at the margin onto the next indented line: a line goes on the note before
// it when that one ends in a comma, when it begins with a lower-case word or a number, or when
// the line before was too long to take its first word.
class RelatedNotes {
public:
    void Add(const std::string& line)
    {
        std::string words(TrimBlanks(line));
        if (!words.empty())
            lines_.push_back(std::move(words));
    }

    std::vector<std::string> Notes() const
    {
        const std::size_t width =
            uspat::WrapWidth(std::vector<std::string_view>(lines_.begin(), lines_.end()));
        std::vector<std::string> notes;
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            const std::string& line = lines_[i];
            const bool continues =
                i > 0 && (lines_[i - 1].back() == ',' || IsAsciiLower(line[0]) ||
                          IsAsciiDigit(line[0]) ||
                          uspat::WrappedOnto(lines_[i - 1].size(), line, width));
            if (continues)
                notes.back().append(" ").append(line);
            else
                notes.push_back(line);
        }
        return notes;
    }

private:
    std::vector<std::string> lines_;
};

// Removes the line's first part in parentheses, "(" to the next ")".
void RemoveFirstParenthesised(std::string& line)
{
    const std::size_t open = line.find('(');
    if (open == std::string::npos)
        return;
    const std::size_t close = line.find(')', open);
    if (close != std::string::npos)
        line.erase(open, close - open + 1);
}

// The word right after mark in text; empty when the mark is missing or no word follows it
// at once.
std::string WordAfter(const std::string& text, std::string_view mark)
{
    const std::size_t at = text.find(mark);
    if (at == std::string::npos || at + mark.size() >= text.size())
        return {};
    const std::string after = text.substr(at + mark.size());
    return after.substr(0, after.find(' '));
}

} // namespace

bool UsStnPiStep(TagDoc* record, const std::string&, std::string& text, const char*)
{
    if (text.empty())
        return true;
    EarliestDate earliest;
    std::string publicationNumber;
    std::vector<std::string> lines;
    std::vector<std::string> usNumbers;
    for (std::string line : uspat::Lines(text)) {
        uspat::CutTrailingRemark(line);
        NumberCollector number(NormalizePatentNumber);
        std::string kind;
        std::string date;
        for (const std::string& token : uspat::BlankTokens(line)) {
            if (!number.Complete())
                number.Add(token);
            else if (kind.empty() && IsAsciiAlpha(token[0]))
                kind = token;
            else
                uspat::AppendToken(date, token);
        }
        if (const std::optional<DateTime> parsed = ParseDate(date)) {
            if (earliest.Offer(*parsed))
                publicationNumber = number.Number();
            date = IsoDate(*parsed);
        }
        if (number.Number().empty())
            continue;
        lines.push_back(number.Number() + '\t' + kind + '\t' + date);
        if (IsUsNumber(number.Number()))
            usNumbers.push_back(number.Number());
    }
    uspat::AddStringItem(record, "PDATE", earliest.Iso());
    uspat::AddStringItem(record, "PNUM", publicationNumber);
    uspat::AddStringItem(record, "USPN", uspat::JoinLines(usNumbers));
    text = uspat::JoinLines(lines);
    return false;
}

bool UsStnAiStep(TagDoc* record, const std::string&, std::string& text, const char*)
{
    if (text.empty())
        return true;
    EarliestDate earliest;
    std::vector<std::string> lines;
    RelatedNotes notes;
    for (const std::string& line : uspat::Lines(text)) {
        // A note belongs to the application above it; the lines after it are applications
        // again (USPAT2 lists the later application after the first one's note).
        if (BeginsWithSixBlanks(line)) {
            notes.Add(line);
            continue;
        }
        ApplicationLine read = ReadApplicationLine(line);
        if (const std::optional<DateTime> parsed = ParseDate(read.date)) {
            earliest.Offer(*parsed);
            read.date = IsoDate(*parsed);
        }
        if (read.number.empty())
            continue;
        // The kind, when printed, comes after the series code's column, which the lines
        // without a kind already have.
        std::string columns = read.number + '\t' + read.date;
        if (!read.remark.empty() || !read.kind.empty())
            columns += '\t' + SeriesCode(read.remark);
        if (!read.kind.empty())
            columns += '\t' + read.kind;
        lines.push_back(std::move(columns));
    }
    uspat::AddStringItem(record, "ADATE", earliest.Iso());
    uspat::AddStringItem(record, "RLI", uspat::JoinLines(notes.Notes()));
    text = uspat::JoinLines(lines);
    return false;
}

bool JpStnPiStep(TagDoc* record, const std::string&, std::string& text, const char*)
{
    if (text.empty())
        return true;
    std::vector<std::string> lines;
    std::vector<std::string> usNumbers;
    std::string firstNumber;
    std::string firstDate;
    for (std::string line : uspat::Lines(text)) {
        uspat::CutTrailingRemark(line);
        NumberCollector number(NormalizePatentNumber);
        enum { kKindOrDate, kDate, kRemark } next = kKindOrDate;
        std::string kind;
        std::string date;
        std::string remark;
        for (const std::string& token : uspat::BlankTokens(line)) {
            if (!number.Complete()) {
                number.Add(token);
            } else if (next == kKindOrDate && IsAsciiAlpha(token[0])) {
                kind = token;
                next = kDate;
            } else if (next != kRemark) {
                date = token;
                next = kRemark;
            } else {
                remark = token;
            }
        }
        if (number.Number().empty())
            continue;
        lines.push_back(number.Number() + '\t' + kind + '\t' + date + '\t' + remark);
        if (lines.size() == 1) {
            firstNumber = number.Number();
            const std::optional<DateTime> parsed = ParseDate(date);
            firstDate = parsed ? IsoDate(*parsed) : date;
        }
        if (IsUsNumber(number.Number()))
            usNumbers.push_back(number.Number());
    }
    uspat::AddStringItem(record, "PNUM", firstNumber);
    uspat::AddStringItem(record, "PDATE", firstDate);
    uspat::AddStringItem(record, "USPN", uspat::JoinLines(usNumbers));
    text = uspat::JoinLines(lines);
    return false;
}

bool JpStnAiStep(TagDoc*, const std::string&, std::string& text, const char*)
{
    if (text.empty())
        return true;
    std::vector<std::string> lines;
    for (std::string line : uspat::Lines(text)) {
        if (BeginsWithSixBlanks(line))
            break;
        RemoveFirstParenthesised(line);
        const ApplicationLine read = ReadApplicationLine(line);
        if (!read.number.empty())
            lines.push_back(read.number + '\t' + read.date);
    }
    text = uspat::JoinLines(lines);
    return false;
}

bool StnAnStep(TagDoc* record, const std::string&, std::string& text, const char*)
{
    if (text.empty())
        return true;
    // Leading blanks would make the accession number itself the part after the first blank,
    // and the field would lose it.
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos) {
        text.clear();
        return false;
    }
    const std::size_t blank = text.find(' ', start);
    if (blank != std::string::npos) {
        // The host's entry date and entry week follow the file name: "... ED 20040510 EW 200419".
        const std::string rest = text.substr(blank);
        uspat::AddStringItem(record, "ED", WordAfter(rest, " ED "));
        uspat::AddStringItem(record, "EW", WordAfter(rest, " EW "));
    }
    text = text.substr(start, blank == std::string::npos ? std::string::npos : blank - start);
    return false;
}
