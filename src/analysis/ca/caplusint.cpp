/*
 * Turns the patent parts gathered for one record into the text of its items. Finish joins related
 * parts through the small helpers and hands each result to AddString, which appends a new TagItem
 * to the record. It only reads the parts, so they must all be stored before it runs.
 */
#include "analysis/ca/caplusint.h"

#include "records/dates/datetime.h"
#include "records/document/tagdoc.h"

namespace {

// Two parts with one blank between them when both are present.
std::string JoinWithBlank(const std::string& first, const std::string& second)
{
    // At least one part is empty here, so the sum is the other part alone, or empty when both are.
    if (first.empty() || second.empty())
        return first + second;
    return first + ' ' + second;
}

void AddString(TagDoc& record, const char* tag, const std::string& value)
{
    record.AddItem(std::make_unique<TagItem>(tag, value.c_str()));
}

std::string IpcText(const std::string& mainIpc, const std::string& secondaryIpc)
{
    std::string text;
    if (!mainIpc.empty())
        text = "Main: " + mainIpc;
    if (!secondaryIpc.empty()) {
        // The line break is needed only after a "Main: " line; a secondary IPC alone stays a
        // single line.
        if (!text.empty())
            text += '\n';
        text += "Secondary: " + secondaryIpc;
    }
    return text;
}

std::string SectionText(const std::string& code, const std::string& title)
{
    if (title.empty())
        return code;
    return code + " (" + title + ")";
}

std::string DateAsStored(const std::string& text)
{
    DateTime date = DateTime::Undated();
    // Text that does not parse as a date is returned as it came, so PRD keeps it rather than
    // losing it.
    if (!date.ParseDateText(text))
        return text;
    std::string iso;
    date.FormatIsoDate(iso);
    return iso;
}

} // namespace

bool CAPlusInt::Finish(TagDoc* record)
{
    if (!record || !filled)
        return true;

    if (const std::string ipc = IpcText(mainIpc, secondaryIpc); !ipc.empty())
        AddString(*record, "IC", ipc);
    if (const std::string section = SectionText(sectionCode, sectionTitle); !section.empty())
        AddString(*record, "CC", section);

    const std::string number = JoinWithBlank(patentCountry, patentNumber);
    if (!number.empty()) {
        // Country "US" and number "5123456" give "US 5123456" under both USPN and PNUM; a "DE"
        // number goes under PNUM alone.
        if (patentCountry == "US")
            AddString(*record, "USPN", number);
        AddString(*record, "PNUM", number);
    }
    // A journal record has sections and classes but no patent: no PI or PRAI of tabs alone.
    if (!number.empty() || !patentKind.empty() || !patentDate.empty() ||
        !applicationCountry.empty() || !applicationNumber.empty() || !applicationDate.empty())
        AddString(*record, "PI",
                  number + '\t' + patentKind + '\t' + patentDate + '\t' + applicationCountry +
                      ' ' + applicationNumber + '\t' + applicationDate);

    if (!priorityDate.empty())
        AddString(*record, "PRD", DateAsStored(priorityDate));
    // PRAI repeats the priority date as delivered, while PRD above holds its normalized form.
    const std::string priority = JoinWithBlank(priorityCountry, priorityNumber);
    if (!priority.empty() || !priorityDate.empty())
        AddString(*record, "PRAI", priority + '\t' + priorityDate);
    return true;
}

std::unique_ptr<AnalysisIntermediate> NewCAPlusInt()
{
    return std::make_unique<CAPlusInt>();
}
