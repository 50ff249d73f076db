#include "analysis/uspat/uspatdialogsteps.h"

#include "analysis/dwpi/dwpitexthelpers.h"

#include "analysis/analysisclock.h"
#include "analysis/dialog/extractfieldlabel.h"
#include "analysis/stepargument.h"
#include "analysis/uspat/uspatlines.h"
#include "platform/text.h"
#include "readers/readertext.h"
#include "records/dates/datetime.h"
#include "records/text/stringeditor.h"
#include "records/text/stringtokenizer.h"
#include "records/document/tagdoc.h"
#include "records/text/texthelpers.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace {

constexpr std::size_t kSubFields = 5;
using SubFields = std::array<std::string, kSubFields>;

// A Dialog line cut at its TABs into at most five sub-fields (the last one takes the rest),
// each without surrounding blanks; absent ones are empty.
SubFields SplitSubFields(std::string line)
{
    SubFields parts;
    StringEditor(line).SplitIntoParts("\t", parts);
    for (std::string& part : parts)
        part = std::string(TrimBlanks(part));
    return parts;
}

// The names and full lines of an inventor or assignee field; what "USDI:IN" and the
// assignee form of "USDI:PA" share.
bool NamesWithFullLines(TagDoc* record, std::string& text, const char* arg)
{
    std::vector<std::string> names;
    std::vector<std::string> fullLines;
    for (const std::string& line : uspat::Lines(text)) {
        const SubFields parts = SplitSubFields(line);
        if (parts[0].empty())
            continue;
        names.push_back(parts[0]);
        std::string full = parts[0];
        for (std::size_t i = 1; i < parts.size(); ++i)
            if (!parts[i].empty())
                full += ", " + parts[i];
        fullLines.push_back(std::move(full));
    }
    // Without a tag to write them under, the full lines have no place in the record.
    const std::string fullTag(ArgumentText(arg));
    if (!fullTag.empty())
        uspat::AddStringItem(record, fullTag.c_str(), uspat::JoinLines(fullLines));
    text = uspat::JoinLines(names);
    return false;
}

// Dialog's dates: eight digits, year first ("20100101"). Numbers and kinds are left alone.
bool IsCompactDate(const std::string& part)
{
    return part.size() == 8 && std::all_of(part.begin(), part.end(), IsAsciiDigit);
}

// A Dialog line of related-document sub-fields (number, kind or date, ...) with its dates in
// the date columns' one form; empty sub-fields at the end are left out.
std::string RelatedDocumentLine(const std::string& line)
{
    SubFields parts = SplitSubFields(line);
    std::size_t used = parts.size();
    while (used > 0 && parts[used - 1].empty())
        --used;
    std::string columns;
    for (std::size_t i = 0; i < used; ++i) {
        if (i > 0)
            columns += '\t';
        columns += IsCompactDate(parts[i]) ? dwpi::IsoDateOrAsIs(parts[i]) : parts[i];
    }
    return columns;
}

// Every line of text as a related-document line, written under tag; the field is consumed.
bool WriteRelatedDocuments(TagDoc* record, const char* tag, const std::string& text)
{
    std::vector<std::string> lines;
    for (const std::string& line : uspat::Lines(text))
        if (std::string columns = RelatedDocumentLine(line); !columns.empty())
            lines.push_back(std::move(columns));
    uspat::AddStringItem(record, tag, uspat::JoinLines(lines));
    return true;
}

} // namespace

bool UsDiInStep(TagDoc* record, const std::string&, std::string& text, const char* arg)
{
    if (text.empty())
        return true;
    return NamesWithFullLines(record, text, arg);
}

bool UsDiPaStep(TagDoc* record, const std::string&, std::string& text, const char* arg)
{
    if (text.empty())
        return true;
    std::string label;
    ExtractFieldLabel(text, label);
    if (!EqualsIgnoringAsciiCase(label, "Assignee Code"))
        return NamesWithFullLines(record, text, arg);
    std::vector<std::string> codes;
    for (std::string line : uspat::Lines(text)) {
        StringEditor(line).TrimRight("; ");
        if (!line.empty())
            codes.push_back(std::move(line));
    }
    uspat::AddStringItem(record, "PAC", uspat::JoinLines(codes));
    return true;
}

bool UsDiPnStep(TagDoc* record, const std::string&, std::string& text, const char*)
{
    if (text.empty())
        return true;
    std::string label;
    ExtractFieldLabel(text, label);
    // The reissue of the patent: number, kind and date, like a publication of its own.
    if (label == "RE")
        return WriteRelatedDocuments(record, "RE", text);
    if (label != "MP")
        return true;
    const SubFields parts = SplitSubFields(text);
    const std::string& number = parts[0];
    const std::string& kind = parts[1];
    const std::string& date = parts[2];
    const std::string& applicationNumber = parts[3];
    const std::string& applicationDate = parts[4];
    if (!number.empty() && !date.empty())
        text = number + '\t' + kind + '\t' + date;
    else
        text.clear();
    if (!applicationNumber.empty())
        uspat::AddStringItem(record, "AP", applicationNumber + '\t' + applicationDate);
    uspat::AddStringItem(record, "PNUM", number);
    uspat::AddStringItem(record, "USPN", number);
    // A date column holds one form of date across hosts.
    uspat::AddStringItem(record, "PDATE", dwpi::IsoDateOrAsIs(date));
    return false;
}

bool UsDiAgStep(TagDoc*, const std::string&, std::string& text, const char*)
{
    if (text.empty())
        return false;
    std::string label;
    ExtractFieldLabel(text, label);
    StringEditor(text).ReplaceAll("\t", "\n");
    return false;
}

bool UsDiIcStep(TagDoc*, const std::string&, std::string& text, const char*)
{
    if (text.empty())
        return false;
    std::string label;
    ExtractFieldLabel(text, label);
    return EqualsIgnoringAsciiCase(label, "Edition");
}

bool UsDiPrStep(TagDoc* record, const std::string& tag, std::string& text, const char*)
{
    if (text.empty())
        return true;
    std::string label;
    ExtractFieldLabel(text, label);
    // The international application the patent entered from: its number and filing date,
    // unless the rule takes every field as priorities.
    if (label == "PCT" && tag != "PR")
        return WriteRelatedDocuments(record, "PCT", text);
    if (label != "PR" && tag != "PR")
        return true;
    // Starting from today means that a date in the future is never the earliest.
    DateTime earliest = AnalysisDate();
    bool taken = false;
    std::vector<std::string> lines;
    for (const std::string& line : uspat::Lines(text)) {
        if (IsBlank(line))
            continue;
        const std::size_t tab = line.find('\t');
        std::string number = line.substr(0, tab);
        std::string date = tab == std::string::npos ? std::string() : line.substr(tab + 1);
        number = std::string(TrimBlanks(number));
        date = std::string(TrimBlanks(date));
        DateTime parsed;
        if (parsed.ParseDateText(date) && earliest > parsed) {
            earliest = parsed;
            taken = true;
        }
        lines.push_back(number + '\t' + date);
    }
    if (taken) {
        std::string iso;
        earliest.FormatIsoDate(iso);
        uspat::AddStringItem(record, "PRD", iso);
    }
    text = uspat::JoinLines(lines);
    return false;
}

bool UsDiAbStep(TagDoc* record, const std::string& tag, std::string& text, const char*)
{
    if (text.empty())
        return true;
    // A leading sub-field label is passed over; a "<" that opens the text itself (a formula,
    // say) is kept when no ">" closes it soon.
    constexpr std::size_t kLabelReach = 200;
    std::size_t start = 0;
    if (text[0] == '<') {
        const std::size_t close = text.find('>');
        if (close != std::string::npos && close < kLabelReach && close + 1 < text.size())
            start = close + 1;
    }
    std::vector<std::string> paragraphs;
    StringTokenizer pieces(text, "@ @");
    for (pieces.First(static_cast<int>(start)); pieces.HasToken(); pieces.Next())
        if (!pieces.Token().empty())
            paragraphs.push_back(pieces.Token());
    if (!record || paragraphs.empty())
        return true;
    if (paragraphs.size() == 1) {
        record->AddItem(std::make_unique<TagItem>(tag.c_str(), paragraphs.front().c_str()));
        return true;
    }
    auto paras = std::make_unique<TagItemText>();
    for (const std::string& paragraph : paragraphs)
        paras->AddText(paragraph);
    record->AddItem(std::make_unique<TagItem>(tag.c_str(), std::move(paras)));
    return true;
}
