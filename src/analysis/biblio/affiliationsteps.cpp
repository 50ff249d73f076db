/*
 * Splits author fields that carry affiliations in parentheses into two line lists: the
 * affiliations are added to the record as "CS", and the authors replace the field's text. Both
 * steps return true for an empty field, which consumes it, and false otherwise, leaving the
 * rewritten text to the caller.
 */
#include "analysis/biblio/affiliationsteps.h"

#include "analysis/generic/steptext.h"

namespace {

// The text inside a parenthesis that began before it: blanks and one closing ")" removed,
// which a lone ")" keeps only when minLength is 2.
std::string Affiliation(const std::string& afterOpening, std::size_t minLength)
{
    std::string affiliation = steptext::StripBlanks(afterOpening);
    // Only one ")" goes, so a nested one survives: "Univ. A (Dept. B))" becomes "Univ. A (Dept.
    // B)".
    if (affiliation.size() >= minLength && !affiliation.empty() && affiliation.back() == ')')
        affiliation.pop_back();
    return steptext::StripBlanks(affiliation);
}

std::string EntryLines(const std::string& text)
{
    return steptext::JoinLines(steptext::Entries(text, ";"));
}

} // namespace

bool CompendexAuStep(TagDoc* record, const std::string& /*tag*/, std::string& text,
                     const char* /*arg*/)
{
    if (text.empty())
        return true;
    std::string authors;
    std::string affiliations;
    for (const std::string& token : steptext::Entries(text, ";")) {
        const std::size_t open = token.find('(');
        if (open == std::string::npos) {
            steptext::AppendLine(authors, token);
            continue;
        }
        // Cut at the first "(": "Smith, J. (Univ. A)" gives the author "Smith, J." and the
        // affiliation "Univ. A".
        const std::string name = steptext::StripBlanks(token.substr(0, open));
        if (!name.empty())
            steptext::AppendLine(authors, name);
        const std::string affiliation = Affiliation(token.substr(open + 1), 2);
        if (!affiliation.empty())
            steptext::AppendLine(affiliations, affiliation);
    }
    steptext::AddItemIfNotEmpty(record, "CS", affiliations);
    text = authors;
    return false;
}

bool RapraAuStep(TagDoc* record, const std::string& /*tag*/, std::string& text,
                 const char* /*arg*/)
{
    if (text.empty())
        return true;
    std::string affiliations;
    const std::size_t open = text.find('(');
    if (open != std::string::npos) {
        affiliations = EntryLines(Affiliation(text.substr(open + 1), 1));
        // Everything from the "(" on leaves the author text, so the affiliations have to be copied
        // out first.
        text.erase(open);
    }
    steptext::AddItemIfNotEmpty(record, "CS", affiliations);
    text = EntryLines(text);
    return false;
}
