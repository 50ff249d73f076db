/*
 * Handles the MicroPatent values that can be finished from one field alone. A step returns true to
 * have the field consumed and false to keep it with the text left in place, and no step holds
 * state between calls. MpPrStep is the one that adds an item of its own; MpSepStep hands the
 * record on to SeparateEntriesStep.
 */
#include "analysis/micropatent/micropatentfieldsteps.h"

#include "analysis/generic/generictextsteps.h"
#include "analysis/generic/steptext.h"
#include "analysis/micropatent/micropatentnumber.h"
#include "platform/text.h"
#include "records/dates/datetime.h"
#include "records/text/htmlentities.h"

namespace {

// Where a priority entry's number ends: its first blank, or, when that blank only parts the
// country code from the number ("US 5000000 1991-01-02"), the next one.
std::size_t PriorityNumberEnd(const std::string& token)
{
    // In "US 5000000 1991-01-02" the blank at 2 is passed over and the one at 10 returned. "EP
    // 1234567" has no second blank, so the result is npos: a number without a date.
    std::size_t blank = token.find(' ');
    if (blank == 2 && token.size() > 3)
        blank = token.find(' ', 3);
    return blank;
}

} // namespace

bool MpCleanStep(TagDoc* /*record*/, const std::string& /*tag*/, std::string& text,
                 const char* /*arg*/)
{
    return micropatent::NotAvailable(text);
}

bool MpDateStep(TagDoc* /*record*/, const std::string& /*tag*/, std::string& text,
                const char* /*arg*/)
{
    text = micropatent::MonthFirstDateOrText(text);
    return false;
}

bool MpSepStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg)
{
    if (micropatent::NotAvailable(text))
        return true;
    return SeparateEntriesStep(record, tag, text, arg);
}

bool MpPrStep(TagDoc* record, const std::string& /*tag*/, std::string& text, const char* /*arg*/)
{
    if (EqualsIgnoringAsciiCase(text, "None"))
        return true;
    // A single ";" anywhere makes it the separator for the whole field; a "|" then stays inside
    // its entry.
    const char* sep = text.find(';') != std::string::npos ? ";" : "|";
    steptext::EarliestDate earliest(steptext::EarliestDate::NotLaterThanToday);
    std::string lines;
    for (const std::string& token : steptext::Entries(text, sep)) {
        const std::size_t blank = PriorityNumberEnd(token);
        // An entry without a date, or with nothing after the blank, is kept whole as a line
        // without TAB.
        if (blank == std::string::npos || blank + 1 >= token.size()) {
            steptext::AppendLine(lines, token);
            continue;
        }
        const std::string date = token.substr(blank + 1);
        // The date is offered for PRD, but the line keeps it as the field wrote it.
        earliest.OfferText(date);
        steptext::AppendLine(lines, token.substr(0, blank) + '\t' + date);
    }
    text = lines;
    earliest.WriteItem(record, "PRD");
    return false;
}

bool MpAbStep(TagDoc* /*record*/, const std::string& /*tag*/, std::string& text,
              const char* /*arg*/)
{
    if (text.empty() || EqualsIgnoringAsciiCase(text, "none"))
        return true;
    HtmlEntityDecode(text);
    return false;
}
