/*
 * Rewrites family display fields in place. A step returns true to consume an empty text; otherwise
 * it replaces the text and returns false, which leaves the new text to the caller. Priority and
 * application lines go through one shared parser, and the priority step also passes a collector
 * that picks the earliest date. Side items such as the publication number go straight into the
 * record before the step returns.
 */
#include "analysis/questel/fampatsteps.h"

#include "analysis/generic/steptext.h"
#include "analysis/normalizers/applicationnormalizer.h"
#include "records/document/tagdoc.h"
#include "records/text/stringeditor.h"

namespace {

struct NumberAndDate {
    std::string number;
    std::string date;
};

// "FR20030001234 20030214": the number, then the date from the blank on. "20030214
// [2003FR-0001234]": the date's last word before the bracketed number.
NumberAndDate SplitPriorityLine(const std::string& line)
{
    NumberAndDate split;
    const std::size_t bracket = line.find('[');
    if (bracket == std::string::npos) {
        // A line without a blank is all number: substr with npos takes the whole line and the date
        // stays empty.
        const std::size_t blank = line.find(' ');
        split.number = line.substr(0, blank);
        // The date keeps its leading blank here, so PriorityLines strips it before offering it to
        // the collector.
        if (blank != std::string::npos)
            split.date = line.substr(blank);
    } else {
        split.number = line.substr(bracket + 1);
        if (!split.number.empty() && split.number.back() == ']')
            split.number.pop_back();
        std::string date = line.substr(0, bracket);
        // Trailing blanks go first, or rfind would stop at the one before the bracket. "20030214
        // [2003FR-0001234]" leaves "20030214", which has no blank and is taken whole. If there are
        // only blanks, npos + 1 is 0 and everything is erased.
        date.erase(date.find_last_not_of(' ') + 1);
        const std::size_t blank = date.rfind(' ');
        split.date = blank == std::string::npos ? date : date.substr(blank + 1);
    }
    NormalizeApplicationNumber(split.number);
    return split;
}

// A null earliest means that the dates are written to the lines but not compared.
std::string PriorityLines(const std::string& text, steptext::EarliestDate* earliest)
{
    std::string lines;
    for (const std::string& line : steptext::Lines(text)) {
        const NumberAndDate split = SplitPriorityLine(line);
        steptext::AppendLine(lines, split.number + '\t' + split.date);
        if (earliest)
            earliest->OfferText(steptext::StripBlanks(split.date));
    }
    return lines;
}

} // namespace

bool QoFpatInStep(TagDoc* record, const std::string& /*tag*/, std::string& text, const char* arg)
{
    if (text.empty())
        return true;
    std::string names;
    // An inventor given without address is still an inventor: the whole line is the name.
    for (const std::string& line : steptext::Lines(text)) {
        // The search starts at the second character, so a "/" that opens the line does not produce
        // an empty name.
        const std::size_t slash = line.find('/', 1);
        steptext::AppendLine(names, steptext::StripBlanks(line.substr(0, slash)));
    }
    // The untouched field has to be stored before the names replace it in text.
    if (arg && *arg)
        steptext::AddItemIfNotEmpty(record, arg, text);
    text = names;
    return false;
}

bool QoFpatPiStep(TagDoc* record, const std::string& /*tag*/, std::string& text,
                  const char* /*arg*/)
{
    if (text.empty())
        return true;
    std::string lines;
    std::string first;
    std::string us;
    for (std::string line : steptext::Lines(text)) {
        line = line.substr(0, line.find(" ["));
        StringEditor(line).ReplaceAll(" ", "\t");
        const std::size_t tab = line.find('\t');
        // Only a line with a second column offers its number as the first or a US number; a line
        // without a TAB is still copied to the output.
        if (tab != std::string::npos) {
            const std::string number = line.substr(0, tab);
            if (first.empty())
                first = number;
            if (steptext::BeginsWithUs(number))
                steptext::AppendLine(us, number);
        }
        steptext::AppendLine(lines, line);
    }
    if (!first.empty()) {
        steptext::AddItemIfNotEmpty(record, "PNUM", first);
        if (record)
            record->SetAccession(first.c_str());
    }
    steptext::AddItemIfNotEmpty(record, "USPN", us);
    text = lines;
    return false;
}

bool QoFpatPrStep(TagDoc* record, const std::string& /*tag*/, std::string& text,
                  const char* /*arg*/)
{
    if (text.empty())
        return true;
    steptext::EarliestDate earliest(steptext::EarliestDate::NotLaterThanToday);
    text = PriorityLines(text, &earliest);
    earliest.WriteItem(record, "PRD");
    return false;
}

bool QoFpatApStep(TagDoc* /*record*/, const std::string& /*tag*/, std::string& text,
                  const char* /*arg*/)
{
    if (text.empty())
        return true;
    text = PriorityLines(text, nullptr);
    return false;
}

bool QoFpatRepStep(TagDoc* /*record*/, const std::string& /*tag*/, std::string& text,
                   const char* /*arg*/)
{
    if (text.empty())
        return true;
    std::string references;
    for (const std::string& entry : steptext::Entries(text, ";")) {
        // "US5000000(A)" becomes "US5000000 (A)". An entry that opens with "(" is not split there,
        // and one whose "(" is its last character stays as it is.
        const std::size_t open = entry.find('(', 1);
        if (open != std::string::npos && open + 1 < entry.size())
            steptext::AppendLine(references, entry.substr(0, open) + ' ' + entry.substr(open));
        else
            steptext::AppendLine(references, entry);
    }
    text = references;
    return false;
}
