/*
 * Sorts the separate publication and priority fields into the record's MicropatentIntermediate, by
 * the letter in the step's argument. MpPnStep stores number, date, kind and family, and consumes
 * them because Finish writes them later in combined form. MpPr2Step passes each priority list to
 * the MicroPriorityIM, which joins the lists by position. The publication number is the exception:
 * it also acts on the record at once.
 */
#include "analysis/micropatent/micropatentintsteps.h"

#include "analysis/generic/steptext.h"
#include "analysis/micropatent/micropatentintermediate.h"
#include "analysis/micropatent/micropatentnumber.h"
#include "analysis/micropatent/micropriorityim.h"
#include "platform/text.h"
#include "records/document/tagdoc.h"
#include "records/patents/fulltextlink.h"
#include "records/patents/patentnumberparts.h"

namespace {

char ArgumentLetter(const char* arg)
{
    return arg ? arg[0] : '\0';
}

void TakeNumber(TagDoc* record, MicropatentIntermediate& micro, const std::string& text)
{
    // Stored before the record is checked, so Finish has the number even when this call had no
    // record.
    micro.number = text;
    if (!record)
        return;
    // The accession number is the text as it came, with its kind code and without the country
    // blank, since those are changed only in Finish.
    record->SetAccession(text.c_str());
    PatentNumberParts parts;
    std::string url;
    // The address is set only if the number parses and a link can be built from its parts.
    if (ParsePatentNumber(text, parts) && BuildFullTextLink(url, parts, "MICROPAT"))
        record->SetURL(url.c_str());
}

void TakeFamily(MicropatentIntermediate& micro, const std::string& text)
{
    if (EqualsIgnoringAsciiCase(text, "none"))
        return;
    std::string lines;
    for (const std::string& token : steptext::Entries(text, "|")) {
        std::string number;
        std::string kind;
        micropatent::SplitFamilyToken(token, number, kind);
        // "EP1234567A1" becomes "EP 1234567", TAB, "A1", TAB. The closing TAB leaves the date
        // column empty, so the line matches the publication's line in PI.
        steptext::AppendLine(lines, number + '\t' + kind + '\t');
        if (steptext::BeginsWithUs(number))
            steptext::AppendLine(micro.usFamily, number);
    }
    // A list without entries does not overwrite a family taken earlier.
    if (!lines.empty())
        micro.family = lines;
}

} // namespace

bool MpPnStep(TagDoc* record, AnalysisIntermediate* intermediate, const std::string& /*tag*/,
              std::string& text, const char* arg)
{
    auto* micro = dynamic_cast<MicropatentIntermediate*>(intermediate);
    if (!micro)
        return false;
    // An empty field is consumed without clearing a value stored before.
    if (text.empty())
        return true;
    switch (ArgumentLetter(arg)) {
    case 'N':
        TakeNumber(record, *micro, text);
        break;
    case 'D':
        micro->date = text;
        break;
    case 'K':
        micro->kind = text;
        break;
    case 'F':
        TakeFamily(*micro, text);
        break;
    default:
        break;
    }
    return true;
}

bool MpPr2Step(TagDoc* /*record*/, AnalysisIntermediate* intermediate, const std::string& /*tag*/,
               std::string& text, const char* arg)
{
    // Tested before the intermediate, so a placeholder is consumed whatever intermediate the
    // record has.
    if (micropatent::NotAvailable(text))
        return true;
    auto* micro = dynamic_cast<MicropatentIntermediate*>(intermediate);
    if (!micro)
        return false;
    MicroPriorityIM& priorities = micro->Priorities();
    switch (ArgumentLetter(arg)) {
    case 'D':
        // Entry i of this list belongs to the same priority as entry i of the countries and
        // numbers.
        priorities.AddColumn(MicroPriorityIM::Column::Date, steptext::Entries(text, "|", true));
        return true;
    case 'C':
        priorities.AddColumn(MicroPriorityIM::Column::Country, steptext::Entries(text, "|", true));
        return true;
    case 'N':
        priorities.AddColumn(MicroPriorityIM::Column::Number, steptext::Entries(text, "|", true));
        return true;
    case 'A':
        // The date as the field will show it: taken as it came, a month-first date would be
        // read day first by the priority date's parser and stand in as another day.
        text = micropatent::MonthFirstDateOrText(text);
        priorities.SetApplicationDate(text);
        return false;
    default:
        return true;
    }
}
