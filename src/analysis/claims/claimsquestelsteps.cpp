/*
 * Reads the fields of Questel-Orbit's IFI CLAIMS records and writes them as items of the record or
 * as rewritten field text. Form feeds are first treated as line or entry ends, then each line is
 * taken apart at blanks, brackets, colons or slashes, and numbers go through the normalisers
 * unless they exceed kMaxNumberText. A step that returns true has consumed the field; one that
 * returns false leaves text, as it then stands, to be kept. The steps share no state beyond the
 * record, where the paragraph and class steps may add to an item that is already there.
 */
#include "analysis/claims/claimsquestelsteps.h"

#include "analysis/claims/claimspriority.h"
#include "analysis/claims/claimsstnsteps.h"
#include "analysis/claims/claimstext.h"
#include "analysis/generic/steptext.h"
#include "analysis/normalizers/applicationnormalizer.h"
#include "analysis/normalizers/ipcnormalizer.h"
#include "analysis/normalizers/patentnormalizer.h"
#include "platform/text.h"
#include "records/document/tagdoc.h"
#include "records/document/tagitem.h"
#include "records/document/tagitemclasslist.h"
#include "records/document/tagitemtext.h"
#include "records/text/stringeditor.h"
#include "records/text/stringtokenizer.h"
#include "records/text/texthelpers.h"

#include <array>
#include <memory>
#include <string_view>

namespace {

using claimstext::BeginsIgnoringCase;
using claimstext::kMaxNumberText;
using claimstext::TrimRightBlanks;

// Questel-Orbit's transcripts end each further value of a field with a form feed: for these
// steps a value is a line like any other.
constexpr const char* kFormFeed = "\f";

std::vector<std::string> ValueLines(const std::string& text)
{
    return steptext::Lines(text, kFormFeed);
}

std::string FormFeedsAsLineFeeds(std::string text)
{
    for (char& c : text)
        if (c == '\f')
            c = '\n';
    return text;
}

// Cuts the last blank-separated word off text and returns it; empty, text unchanged, when
// text holds no blank.
std::string CutLastWord(std::string& text)
{
    // Trailing blanks go first, or rfind would find one of them and the word cut off would be
    // empty.
    TrimRightBlanks(text);
    const std::size_t blank = text.rfind(' ');
    if (text.empty() || blank == std::string::npos)
        return {};
    std::string word = steptext::StripBlanks(text.substr(blank + 1));
    text.erase(blank);
    return word;
}

// An application number in no shape the normaliser knows may end in a two-digit year
// ("US12345699"): it is rewritten "US 1999-123456".
void ApplyTwoDigitYear(std::string& number)
{
    const std::size_t n = number.size();
    // More than four characters are needed, so that at least one is left between the two-letter
    // country and the year once the last two digits are removed.
    if (n <= 4 || !IsAsciiDigit(number[n - 2]) || !IsAsciiDigit(number[n - 1]))
        return;
    const int year = (number[n - 2] - '0') * 10 + (number[n - 1] - '0');
    number.erase(n - 2);
    // Years 50 to 99 fall in the 1900s and 00 to 49 in the 2000s. For "US12345699" the year is 99,
    // the erase leaves "US123456", and " 1999-" inserted at position 2 gives "US 1999-123456".
    number.insert(2, " " + std::to_string(year > 49 ? 1900 + year : 2000 + year) + "-");
}

void NormalizeQuestelApplication(std::string& number)
{
    if (number.empty())
        return;
    // The length test comes first, so an overlong number is never given to the normaliser and goes
    // straight to the year rule.
    if (number.size() > kMaxNumberText || !NormalizeApplicationNumber(number))
        ApplyTwoDigitYear(number);
}

std::string OrBlank(const std::string& text)
{
    return text.empty() ? std::string(" ") : text;
}

// One related application: "CONTINUATION-IN-PART OF:\nUS 99-123456 19990101 [US19990123456]".
std::string RelatedApplicationLine(const std::string& piece)
{
    std::string label;
    std::string value = piece;
    const std::size_t colon = piece.find(":\n");
    // A label counts only when some text follows the colon and line feed; otherwise the whole
    // piece is read as the value and the label stays empty.
    if (colon != std::string::npos && colon + 2 < piece.size()) {
        label = piece.substr(0, colon);
        TrimRightBlanks(label);
        StringEditor(label).ReplaceAll("-", " ");
        value = piece.substr(colon + 2);
    }
    std::array<std::string, 4> parts;
    const int count = StringEditor(value).SplitIntoParts(" ", parts);
    std::string number = parts[0];
    const std::string date = parts[1];
    if (count >= 3) {
        const bool bracketed = parts[2].size() > 2 && parts[2].front() == '[';
        // A bracketed third part replaces the first as the number, and the fourth part then
        // extends the label. Without a bracket the first part stays the number and the third part
        // itself extends the label. Nothing is added to an empty label.
        number = bracketed ? parts[2].substr(1) : parts[0];
        if (number.size() > 1 && number.back() == ']')
            number.pop_back();
        if (number.size() <= kMaxNumberText)
            NormalizeApplicationNumber(number);
        const std::string& following = bracketed ? parts[3] : parts[2];
        if (!label.empty() && !following.empty())
            label += ' ' + following;
    }
    if (number.empty() && date.empty() && label.empty())
        return {};
    return number + '\t' + date + '\t' + OrBlank(label);
}

// A closed claims paragraph without the "<RTI ...>" and "</RTI>" marks of Questel's claims.
std::string WithoutRtiTags(const std::string& paragraph)
{
    // Only the marks are dropped, not the text between them: "x<RTI ID=1>y</RTI>z" becomes "xyz".
    // Any other '<' is copied like an ordinary character.
    std::string out;
    std::size_t pos = 0;
    while (pos < paragraph.size()) {
        if (paragraph[pos] == '<') {
            const std::string_view rest(paragraph.data() + pos, paragraph.size() - pos);
            if (BeginsIgnoringCase(rest, "<RTI")) {
                const std::size_t close = paragraph.find('>', pos);
                // An opening mark ends at its '>'; if there is none, the rest of the paragraph is
                // dropped with it.
                pos = close == std::string::npos ? paragraph.size() : close + 1;
                continue;
            }
            if (BeginsIgnoringCase(rest, "</RTI>")) {
                pos += 6;
                continue;
            }
        }
        out += paragraph[pos++];
    }
    return out;
}

// The class of a cited patent: "123/45", "D12/3".
bool IsCitedClass(const std::string& part)
{
    // The digit required after 'D' tells a design class such as "D12/3" from a word that merely
    // begins with that letter.
    return part.size() > 1 &&
           (IsAsciiDigit(part[0]) || (part[0] == 'D' && IsAsciiDigit(part[1])));
}

// The lines of text, empty ones included.
std::vector<std::string> AllLines(const std::string& text)
{
    // Empty lines are kept because QoClaimsStep reads them as paragraph breaks. The loop also runs
    // with start equal to the size, so "a\n" gives "a" and an empty line, and empty text gives one
    // empty line.
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t lf = text.find('\n', start);
        std::string line = text.substr(start, lf == std::string::npos ? std::string::npos : lf - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        if (lf == std::string::npos)
            break;
        start = lf + 1;
    }
    return lines;
}

} // namespace

bool QoIfiPnStep(TagDoc* record, const std::string& /*tag*/, std::string& text, const char* /*arg*/)
{
    if (text.empty())
        return true;
    std::string rest = text;
    std::string number;
    const std::size_t open = rest.find('[');
    if (!rest.empty() && rest.back() == ']' && open != std::string::npos && open + 1 < rest.size()) {
        number = rest.substr(open + 1, rest.size() - open - 2);
        rest.erase(open);
    }
    // The words come off from the right, so the date has to be cut before the kind. "US5000000 A
    // 19910319 [US5000000]" loses its bracket, then gives the date 19910319 and the kind "A", and
    // PI becomes US5000000, TAB, A, TAB, 19910319.
    const std::string date = CutLastWord(rest);
    const std::string kind = CutLastWord(rest);
    // Without a bracketed number, what the two cuts left over is the number; a lone "US5000000"
    // has no blank to cut at and so remains whole, with kind and date empty.
    if (number.empty())
        number = steptext::StripBlanks(rest);
    if (!number.empty()) {
        if (number.size() <= kMaxNumberText)
            NormalizePatentNumber(number);
        steptext::AddItemIfNotEmpty(record, "PNUM", number);
        steptext::AddItemIfNotEmpty(record, "USPN", number);
        steptext::AddItemIfNotEmpty(record, "PI", number + '\t' + OrBlank(kind) + '\t' + OrBlank(date));
    }
    // An empty date is passed on as it is, so that no PDATE is written for it.
    steptext::AddItemIfNotEmpty(record, "PDATE", date.empty() ? date : steptext::IsoDateOrText(date));
    return true;
}

bool QoIfiApStep(TagDoc* record, const std::string& /*tag*/, std::string& text, const char* /*arg*/)
{
    const std::vector<std::string> pieces = steptext::Entries(text, "\f");
    if (pieces.empty())
        return true;
    std::string application = pieces[0];
    std::array<std::string, 3> parts;
    const int count = StringEditor(application).SplitIntoParts(" ", parts);
    std::string number = parts[0];
    // A third part takes the place of the first as the number, less its brackets. The size tests
    // keep at least two characters in it.
    if (count >= 3) {
        number = parts[2];
        if (number.size() > 2 && number.back() == ']')
            number.pop_back();
        if (number.size() > 2 && number.front() == '[')
            number.erase(0, 1);
    }
    NormalizeQuestelApplication(number);
    steptext::AddItemIfNotEmpty(record, "ANUM", number);
    if (!parts[1].empty())
        steptext::AddItemIfNotEmpty(record, "ADATE", steptext::IsoDateOrText(parts[1]));
    std::string lines;
    // Entry 0 is the application itself, so the related ones start at 1; an entry that yields
    // nothing adds no line to RLI.
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        const std::string line = RelatedApplicationLine(pieces[i]);
        if (!line.empty())
            steptext::AppendLine(lines, line);
    }
    steptext::AddItemIfNotEmpty(record, "RLI", lines);
    return true;
}

bool QoIfiRliStep(TagDoc* /*record*/, const std::string& /*tag*/, std::string& text,
                  const char* /*arg*/)
{
    std::string lines;
    for (const std::string& line : ValueLines(text)) {
        const std::size_t colon = line.find(':');
        // A line without a colon, or with nothing after it, has no label and value to separate and
        // is left out of the result.
        if (colon == std::string::npos || colon + 1 >= line.size())
            continue;
        std::string label = line.substr(0, colon);
        StringEditor(label).ReplaceAll("-", " ");
        std::string value = line.substr(colon + 1);
        StringEditor(value).TrimLeft(" ");
        const std::array<std::string, 3> parts = steptext::Parts<3>(value, " ");
        // What follows the date joins the label: "CONTINUATION-IN-PART OF: US99123456 19990101
        // ABANDONED" gives the number, the date and "CONTINUATION IN PART OF ABANDONED". The
        // number is written as it came, without normalising.
        if (!parts[2].empty()) {
            if (!label.empty() && label.back() != ' ')
                label += ' ';
            label += parts[2];
        }
        if (!parts[0].empty() && !parts[1].empty())
            steptext::AppendLine(lines, parts[0] + '\t' + parts[1] + '\t' + OrBlank(label));
    }
    text = lines;
    return false;
}

bool QoIfiInStep(TagDoc* record, const std::string& /*tag*/, std::string& text, const char* arg)
{
    std::string names;
    for (const std::string& line : ValueLines(text)) {
        const std::size_t slash = line.find('/');
        if (slash == std::string::npos) {
            steptext::AppendLine(names, line);
            continue;
        }
        std::string name = line.substr(0, slash);
        const std::size_t open = line.rfind('(');
        // Only a parenthesis after the slash is added, since one before it is already part of the
        // name and would appear twice. "NAME/address (US)" becomes "NAME (US)".
        if (open != std::string::npos && open > slash) {
            if (!name.empty() && name.back() != ' ')
                name += ' ';
            name += line.substr(open);
        }
        steptext::AppendLine(names, name);
    }
    if (arg && *arg)
        steptext::AddItemIfNotEmpty(record, arg, names);
    // The inventors stay one per line.
    text = FormFeedsAsLineFeeds(text);
    return false;
}

void AddClassEntry(TagDoc* record, const std::string& tag, const std::string& label,
                   const std::string& value, bool first)
{
    if (!record)
        return;
    TagItemClassItem entry{label, value};
    TagItem* item = record->FindItem(tag.c_str());
    // An item without a class list is left untouched and a second item of the same tag is added
    // below, so its existing content is not replaced. The flag for the first place matters only
    // when a list exists, as a new one holds just this entry.
    if (item && item->GetClassList()) {
        if (first)
            item->GetClassList()->AddFirst(std::move(entry));
        else
            item->GetClassList()->Add(std::move(entry));
        return;
    }
    auto list = std::make_unique<TagItemClassList>();
    list->Add(std::move(entry));
    record->AddItem(std::make_unique<TagItem>(tag.c_str(), std::move(list)));
}

bool QoIfiIcStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg)
{
    std::string codes;
    std::string words = text;
    // Line ends become blanks so that the codes of all values end up in one entry: "A", form feed,
    // "B C" gives "A; B; C".
    for (char& c : words)
        if (c == '\f' || c == '\n' || c == '\r')
            c = ' ';
    for (std::string code : steptext::Entries(words, " ")) {
        if (code.empty())
            continue;
        // Only the tag "IC" is put through the IPC normaliser; codes under another tag are joined
        // as they stand.
        if (tag == "IC" && code.size() <= kMaxNumberText)
            NormalizeIpcCode(code);
        if (!codes.empty())
            codes += "; ";
        codes += code;
    }
    const std::string label = arg ? arg : "";
    if (!codes.empty())
        AddClassEntry(record, tag, label, codes, !label.empty() && label[0] == 'M');
    return true;
}

bool QoIfiPrStep(TagDoc* record, const std::string& /*tag*/, std::string& text, const char* /*arg*/)
{
    ReadClaimsPriorities(record, text, ClaimsPriorityMode::Questel);
    return false;
}

bool QoParasStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg)
{
    const std::string target = arg && *arg ? std::string(arg) : tag;
    text = FormFeedsAsLineFeeds(std::move(text));
    auto paras = std::make_unique<TagItemText>();
    int count = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t lf = text.find('\n', start);
        const std::size_t end = lf == std::string::npos ? text.size() : lf;
        const std::string_view piece(text.data() + start, end - start);
        // What follows the last line feed counts even when it is one character.
        if (piece.size() >= 2 || (lf == std::string::npos && !piece.empty())) {
            paras->AddText(piece);
            ++count;
        }
        if (lf == std::string::npos)
            break;
        // The search starts at the line feed just found and passes over a whole run of them, so
        // empty lines make no paragraphs.
        start = text.find_first_not_of('\n', lf);
        if (start == std::string::npos)
            break;
    }
    if (count == 0 || !record)
        return true;
    // When the target already holds text, the new paragraphs go into that item, so several fields
    // can build up one text; otherwise a new item takes them over.
    TagItem* item = record->FindItem(target.c_str());
    if (item && item->GetText())
        item->GetText()->MoveFrom(paras.get());
    else
        record->AddItem(std::make_unique<TagItem>(target.c_str(), std::move(paras)));
    return true;
}

bool QoClaimsStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg)
{
    std::vector<std::string> paragraphs;
    std::string gathered;
    bool breakMarked = false;
    auto close = [&] {
        // The marks are removed only from the complete paragraph, because one may be split over
        // two lines and shows its closing '>' only after they are joined.
        if (!gathered.empty())
            paragraphs.push_back(WithoutRtiTags(gathered));
        gathered.clear();
    };
    for (const std::string& line : AllLines(FormFeedsAsLineFeeds(text))) {
        if (IsBlank(line)) {
            breakMarked = true;
            continue;
        }
        // A blank line ends a paragraph only when the next unindented line arrives. An indented
        // line continues the paragraph even after a blank one and leaves the break pending: "1.
        // A", "", "  part", "2. B" gives "1. A  part" and "2. B". An indented line also brings its
        // own white space, so no blank is added before it.
        if (!IsWhiteSpace(line[0])) {
            if (breakMarked)
                close();
            breakMarked = false;
            if (!gathered.empty())
                gathered += ' ';
        }
        gathered += line;
    }
    // No unindented line follows the last paragraph, so it has to be closed here.
    close();
    if (paragraphs.empty() || !record)
        return true;
    auto paras = std::make_unique<TagItemText>();
    for (const std::string& paragraph : paragraphs)
        paras->AddText(paragraph);
    record->AddItem(std::make_unique<TagItem>(tag.c_str(), std::move(paras)));
    if (arg && *arg)
        steptext::AddItemIfNotEmpty(record, arg, paragraphs.front());
    return true;
}

bool QoIfiNumStep(TagDoc* /*record*/, const std::string& /*tag*/, std::string& text,
                  const char* /*arg*/)
{
    const std::size_t at = text.find("NCLM=");
    if (at == std::string::npos || text.size() - (at + 5) < 2)
        return true;
    const std::size_t from = at + 5;
    const std::size_t blank = text.find(' ', from);
    // The value runs to the next blank or, without one, to the end of the text: "NCLM=12 X" leaves
    // "12" as the field.
    text = text.substr(from, blank == std::string::npos ? std::string::npos : blank - from);
    return false;
}

bool QoIfiCtStep(TagDoc* record, const std::string& /*tag*/, std::string& text, const char* /*arg*/)
{
    std::string patents;
    std::string others;
    int cited = 0;
    int citedUs = 0;
    // The first line that does not begin with a patent number switches to the other references for
    // good; later lines go to REN even if they begin with one.
    bool inOthers = false;
    for (const std::string& line : ValueLines(text)) {
        if (inOthers) {
            steptext::AppendLine(others, line);
            continue;
        }
        std::array<std::string, 4> parts = steptext::Parts<4>(line, " ");
        std::string number = parts[0];
        if (number.size() > kMaxNumberText || !NormalizePatentNumber(number)) {
            inOthers = true;
            steptext::AppendLine(others, line);
            continue;
        }
        // This is a reference into parts, so cutting the bracketed number here changes the column
        // written below. For "US4000000 A 123/45 [US4000000]" the fourth part becomes empty and is
        // written as one blank.
        std::string& last = !parts[3].empty() ? parts[3] : !parts[2].empty() ? parts[2] : parts[1];
        if (!last.empty() && last.back() == ']') {
            const std::size_t open = last.rfind('[');
            if (open != std::string::npos)
                last.erase(open);
            TrimRightBlanks(last);
        }
        // A third part that is no class belongs to the remaining text and is put in front of it:
        // "NAME" and "1976" leave the class blank and give "NAME 1976".
        if (!IsCitedClass(parts[2])) {
            if (!parts[2].empty())
                parts[3] = parts[3].empty() ? parts[2] : parts[2] + ' ' + parts[3];
            parts[2].clear();
        }
        steptext::AppendLine(patents, number + '\t' + OrBlank(parts[1]) + '\t' + OrBlank(parts[2]) +
                                          '\t' + OrBlank(parts[3]));
        ++cited;
        // The prefix is tested on the normalised number, and something must follow "US" for it to
        // count. WriteCitationCounts then writes neither count when it is zero.
        if (number.size() > 2 && number.compare(0, 2, "US") == 0)
            ++citedUs;
    }
    steptext::AddItemIfNotEmpty(record, "REP", patents);
    steptext::AddItemIfNotEmpty(record, "REN", others);
    WriteCitationCounts(record, cited, citedUs);
    return true;
}
