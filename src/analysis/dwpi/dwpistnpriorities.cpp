// "WPIDS:PRAI": STN's priority applications, "DE 2002-10248123 20021016; DE 2003-..."; the
// words join the priority number until it is a whole one, the next word is its date.

#include "analysis/normalizers/applicationnormalizer.h"
#include "analysis/dwpi/dwpitablehelpers.h"
#include "analysis/dwpi/dwpitablesteps.h"
#include "analysis/dwpi/dwpitexthelpers.h"

#include <vector>

bool WpidsPraiStep(TagDoc* record, const std::string&, std::string& text, const char*)
{
    if (text.empty())
        return false;
    std::vector<std::string> lines;
    dwpi::EarliestDate earliest;
    std::string number;
    std::string date;
    int state = 0;
    // Ends one priority and makes the state ready for the next. Two separators in a row write no
    // line, and an empty date is ignored by Offer.
    const auto flush = [&] {
        if (!number.empty() || !date.empty())
            lines.push_back(dwpi::Cells({number, date}));
        earliest.Offer(date);
        number.clear();
        date.clear();
        state = 0;
    };
    std::size_t pos = 0;
    std::string word;
    while (dwpi::NextWordAt(text, pos, ";", word)) {
        if (word == ";") {
            flush();
            continue;
        }
        if (state == 0) {
            if (!dwpi::MayJoinNumber(number, word))
                continue;
            if (!number.empty())
                number += ' ';
            number += word;
            // Tested on a copy so that a rejected number keeps its raw words: "DE" alone waits,
            // then "DE 2002-10248123" is tried, and once it is accepted "20021016" becomes the
            // date. Words after the date are ignored.
            std::string candidate = number;
            if (NormalizePriorityNumber(candidate)) {
                number = candidate;
                state = 1;
            }
        } else if (state == 1) {
            date = word;
            state = 2;
        }
    }
    // The last priority has no ";" behind it, and its date must be offered before PRD is written.
    flush();
    dwpi::AddItemIfNotEmpty(record, "PRD", earliest.Iso());
    text = dwpi::Join(lines, "\n");
    return false;
}
