// The Custom section of Thomson Pharma drug records: overview, chemistry, FDA approval,
// licensing and patent position.
#include "readers/xmlrecognizers/iddbrecognizer.h"

#include "readers/rawtextparalist.h"
#include "readers/xml/elementreader.h"
#include "readers/xml/xmltokenizer.h"
#include "records/dates/datetime.h"
#include "records/text/stringeditor.h"

#include <array>

namespace {

// The fields of one patent of the patent position, in their order, with the label each has
// in the position text.
struct PositionField {
    const char* element;
    const char* label; // null: not in the position text
    bool collapse;     // runs of white space become one blank
    bool date;         // "5 Jan 1999" becomes "1999-01-05"
};

// The rows must stay in the order of PositionSlot: ReadPatentPosition stores a text under its row
// number and reads it back by slot name.
constexpr std::array<PositionField, 7> kPositionFields = {{
    {"NAME", nullptr, false, false},
    {"TYPE", "Type: ", true, false},
    {"AssigneeList", "Assignee: ", true, false},
    {"PublicationDate", "Publication date: ", false, true},
    {"FirstPriorityDate", "First priority date: ", false, true},
    {"Title", "Title: ", true, false},
    {"Inventors", "Inventors: ", true, false},
}};

enum PositionSlot { kName, kType, kAssignee, kPublished, kFirstPriority, kTitle, kInventors };

} // namespace

// The helpers read a named section from the same tokenizer, so this loop goes on behind it. A
// wrapper with another name is merely stepped over, and the sections inside it are still found.
void IDDBRecognizer::ReadCustom(const XMLToken& start)
{
    ElementReader custom(*tokenizer, start);
    XMLToken token;
    while (custom.Next(token)) {
        if (token.kind != XMLToken::kStartTag)
            continue;
        const std::string& name = token.name;
        if (name == "Overview") {
            auto overview = std::make_unique<RawTextParaList>();
            ReadParagraphs(token, *overview);
            record->AddParagraphItem("OV", std::move(overview));
        } else if (name == "Chemistry") {
            ReadChemistry(token);
        } else if (name == "FDAApproved") {
            ReadFdaApproval(token);
        } else if (name == "LicensingInfoList") {
            ReadLicensing(token);
        } else if (name == "PatentPosition") {
            ReadPatentPosition(token);
        } else if (name == "TechnologyList") {
            AddChildrenItem(token, "TechnologyName", "TE");
        }
        // Other elements are walked into.
    }
}

void IDDBRecognizer::ReadChemistry(const XMLToken& start)
{
    ElementReader chemistry(*tokenizer, start);
    XMLToken token;
    while (chemistry.Next(token))
        if (token.kind == XMLToken::kStartTag && token.name == "AssociatedCompoundNameList")
            AddChildrenItem(token, "AssociatedCompoundName", "CAC");
}

void IDDBRecognizer::ReadFdaApproval(const XMLToken& start)
{
    // White space is collapsed before the split, so that a comma followed by a line break also
    // separates. "A,\n  B" first becomes "A, B" and then the two lines "A" and "B".
    std::string text = CollapseBlankRuns(ElementText(*tokenizer, start));
    if (text.empty())
        return;
    StringEditor(text).ReplaceAll(", ", "\n");
    record->AddTextItem("FDA", text.c_str());
}

// Companies and summaries go into one list in document order, so a summary stands under the
// company name read before it.
void IDDBRecognizer::ReadLicensing(const XMLToken& start)
{
    auto licensing = std::make_unique<RawTextParaList>();
    ElementReader list(*tokenizer, start);
    XMLToken token;
    while (list.Next(token)) {
        if (token.kind != XMLToken::kStartTag)
            continue;
        if (token.name == "CompanyName")
            licensing->AddSubheading(ElementText(*tokenizer, token));
        else if (token.name == "Summary")
            ReadParagraphs(token, *licensing);
    }
    // A list without company names and summaries leaves no LIN item behind.
    if (!licensing->IsEmpty())
        record->AddParagraphItem("LIN", std::move(licensing));
}

// Builds three texts in one pass: PAT and PATL get a tab-separated row per patent, PAP a labelled
// block. The fields are gathered between a patent's start and end tags, and the end tag writes all
// three.
void IDDBRecognizer::ReadPatentPosition(const XMLToken& start)
{
    std::array<std::string, kPositionFields.size()> fields;
    std::string block;
    std::string patents;
    std::string lines;
    std::string position;
    ElementReader list(*tokenizer, start);
    XMLToken token;
    while (list.Next(token)) {
        if (token.IsStartOf("Patent")) {
            // Without this, a patent that lacks a field would show the value of the patent before
            // it.
            for (std::string& field : fields)
                field.clear();
            block.clear();
        } else if (token.kind == XMLToken::kStartTag) {
            for (std::size_t i = 0; i < kPositionFields.size(); ++i) {
                const PositionField& kind = kPositionFields[i];
                // An element that matches no row is not skipped, so fields nested inside it still
                // reach this search.
                if (token.name != kind.element)
                    continue;
                std::string text = ElementText(*tokenizer, token);
                if (kind.collapse)
                    text = CollapseBlankRuns(text);
                DateTime date;
                // A date that cannot be parsed keeps the text it has in the export.
                if (kind.date && date.ParseDayMonthNameYear(text))
                    date.FormatIsoDate(text);
                fields[i] += text;
                if (kind.label) {
                    // The line break goes before a line only when another precedes it, so a block
                    // neither starts nor ends with one. The lines follow the order of the elements
                    // in the export, not that of the table.
                    if (!block.empty())
                        block += '\n';
                    block += kind.label + text;
                }
                break;
            }
        } else if (token.IsEndOf("Patent")) {
            const auto& f = fields;
            // The tabs are written for empty fields too, which keeps the later columns in place.
            AppendLine(patents, f[kName] + '\t' + f[kFirstPriority] + '\t' + f[kType]);
            AppendLine(lines, f[kAssignee] + '\t' + f[kTitle] + '\t' + f[kName] + '\t' +
                                  f[kFirstPriority] + '\t' + f[kPublished] + '\t' +
                                  f[kInventors] + '\t' + f[kType]);
            // One empty line parts two patents. A patent without labelled fields has an empty
            // block and adds no gap.
            if (!position.empty() && !block.empty())
                position += "\n\n";
            position += block;
        }
    }
    AddIfNotEmpty("PAT", patents);
    AddIfNotEmpty("PATL", lines);
    AddIfNotEmpty("PAP", position);
}
