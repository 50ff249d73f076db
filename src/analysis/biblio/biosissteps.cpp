#include "analysis/biblio/biosissteps.h"

#include "analysis/generic/steptext.h"
#include "records/dates/datetime.h"

namespace {

// A country code written apart from the number ("US 5000000") lies within these first
// characters; the blank after the number then ends it.
constexpr std::size_t kCountryCodeReach = 6;

// Where the number ends: the first blank, or the next one when the first only parts the
// country code from the digits; npos when the whole field is the number.
std::size_t NumberEnd(const std::string& text)
{
    const std::size_t blank = text.find(' ');
    if (blank == std::string::npos || blank + 1 >= text.size())
        return std::string::npos;
    if (blank < kCountryCodeReach)
        return text.find(' ', blank + 1);
    return blank;
}

} // namespace

bool BiosisPiStnStep(TagDoc* record, const std::string& /*tag*/, std::string& text,
                     const char* /*arg*/)
{
    if (text.empty())
        return true;
    const std::size_t end = NumberEnd(text);
    const std::string number = steptext::StripBlanks(text.substr(0, end));
    std::string date = end == std::string::npos ? std::string() : steptext::StripBlanks(text.substr(end));
    if (number.empty())
        return true;
    DateTime parsed = DateTime::Undated();
    if (parsed.ParseMonthNameDayYear(date))
        date = steptext::IsoDate(parsed);
    steptext::AddItemIfNotEmpty(record, "PNUM", number);
    if (number.rfind("US", 0) == 0)
        steptext::AddItemIfNotEmpty(record, "USPN", number);
    steptext::AddItemIfNotEmpty(record, "PDATE", date);
    text = number + "\t\t" + date;
    return false;
}
