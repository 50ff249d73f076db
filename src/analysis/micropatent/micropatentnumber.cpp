/*
 * Small text rules shared by the field steps, the intermediate steps and the intermediate, so that
 * publication and family numbers and dates are formatted alike. They work on their arguments alone
 * and keep no state.
 */
#include "analysis/micropatent/micropatentnumber.h"

#include "analysis/generic/steptext.h"
#include "platform/text.h"
#include "records/dates/datetime.h"

namespace micropatent {

bool NotAvailable(std::string_view value)
{
    return value.empty() || EqualsIgnoringAsciiCase(value, "NotAvailable") ||
           EqualsIgnoringAsciiCase(value, "None");
}

void SpaceAfterCountry(std::string& number)
{
    // "EP1234567" becomes "EP 1234567"; a number that already has the blank is unchanged, so a
    // second call does no harm.
    if (number.size() >= 3 && !IsWhiteSpace(number[2]))
        number.insert(2, 1, ' ');
}

void SplitFamilyToken(const std::string& token, std::string& number, std::string& kind)
{
    kind.clear();
    if (token.size() <= 3) {
        number = token;
        return;
    }
    const std::size_t n = token.size();
    // "EP1234567A1" gives "A1"; in "US5000000A" the last but one is a digit, so the kind is "A".
    if (IsAsciiAlpha(token[n - 2]))
        kind = token.substr(n - 2);
    else if (IsAsciiAlpha(token[n - 1]))
        kind = token.substr(n - 1);
    number = token.substr(0, n - kind.size());
    SpaceAfterCountry(number);
}

std::string MonthFirstDateOrText(const std::string& text)
{
    DateTime date;
    if (date.ParseMonthDayYear(text))
        return steptext::IsoDate(date);
    return text;
}

} // namespace micropatent
