/*
 * Turns the patent texts of a sequence record into classification, patent number and priority
 * items. The steps are independent of each other and share only the steptext helpers, which skip
 * empty values and a null record. Their result tells whether the field is consumed (true) or kept
 * (false).
 */
#include "analysis/genomequest/genomequestpatentsteps.h"

#include "analysis/generic/steptext.h"
#include "analysis/genomequest/genomequeststeps.h"
#include "records/dates/datetime.h"
#include "records/text/texthelpers.h"

namespace {

struct ClassificationLabel {
    const char* label;
    const char* tag;
};

// The order matters, because GenePcStep walks the rows once while its search position moves
// through the text.
constexpr ClassificationLabel kClassifications[] = {
    {"International Classification:", "IPC"},
    {"US Classification:", "USC"},
    {"European Classification:", "ECLA"},
};

// The codes of one classification value, one per line.
std::string CodeLines(const std::string& value)
{
    if (IsBlank(value))
        return {};
    // " A61K 31/00; C07D 1/00" becomes two lines without outer blanks; empty entries are dropped.
    return steptext::JoinLines(steptext::Entries(value, ";"));
}

} // namespace

// The labels are searched in their order, each after the line of the one before it, as
// GenomeQuest writes them.
bool GenePcStep(TagDoc* record, const std::string& /*tag*/, std::string& text, const char* /*arg*/)
{
    std::size_t pos = 0;
    for (const ClassificationLabel& c : kClassifications) {
        if (pos >= text.size())
            break;
        const std::size_t found = text.find(c.label, pos);
        // A missing label leaves pos alone, so the next one is searched from the same place.
        if (found == std::string::npos)
            continue;
        const std::size_t start = found + std::char_traits<char>::length(c.label);
        // The value ends at the next backslash-n pair, or at the end of the text when there is
        // none.
        const std::size_t lineBreak = text.find(kGenomeQuestLineBreak, start);
        const std::string value =
            text.substr(start, lineBreak == std::string::npos ? std::string::npos : lineBreak - start);
        steptext::AddItemIfNotEmpty(record, c.tag, CodeLines(value));
        pos = lineBreak == std::string::npos ? 1 : lineBreak + 2;
        if (pos + 1 >= text.size())
            break;
    }
    return true;
}

bool GenePnStep(TagDoc* record, const std::string& /*tag*/, std::string& text, const char* /*arg*/)
{
    if (text.empty())
        return true;
    steptext::AddItemIfNotEmpty(record, "PI", text);
    return false;
}

bool GenePraiStep(TagDoc* record, const std::string& /*tag*/, std::string& text,
                  const char* /*arg*/)
{
    if (text.empty())
        return true;
    steptext::EarliestDate earliest;
    std::string lines;
    for (const std::string& token : steptext::Entries(text, ";", true)) {
        // "2001-05-03 US 2001123456" splits at its first blank and becomes "US 2001123456", TAB,
        // "2001-05-03". An entry without a blank is all number and its line ends with the TAB.
        const std::size_t blank = token.find(' ');
        std::string date = blank == std::string::npos ? std::string() : token.substr(0, blank);
        const std::string number =
            steptext::StripBlanks(blank == std::string::npos ? token : token.substr(blank + 1));
        DateTime parsed;
        // A first word that does not parse as a date stays in the line as written and has no part
        // in PRD.
        if (!date.empty() && parsed.ParseDateText(date)) {
            earliest.Offer(parsed);
            date = steptext::IsoDate(parsed);
        }
        // Entries come without outer blanks, so only an empty one, as after a final ";", has no
        // number; it gets no line.
        if (!number.empty())
            steptext::AppendLine(lines, number + '\t' + date);
    }
    earliest.WriteItem(record, "PRD");
    steptext::AddItemIfNotEmpty(record, "PRAI", lines);
    return true;
}
