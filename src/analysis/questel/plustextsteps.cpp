/*
 * Handles the text fields of a record whose values may recur for several publications. The
 * abstract and designated-state steps keep their state in the record's intermediate and leave the
 * text alone when there is none of the expected type. The assignee and title steps work on the
 * text itself, dropping leading markers in parentheses.
 */
#include "analysis/questel/plustextsteps.h"

#include "analysis/generic/steptext.h"
#include "analysis/questel/designatedstatesim.h"
#include "analysis/questel/pluspatintermediate.h"
#include "records/document/tagdoc.h"
#include "records/document/tagitem.h"

namespace {

constexpr const char* kFormFeed = "\f";

// The text after a leading "(...)" marker, or the whole text when it has none.
std::string WithoutLeadingMarker(const std::string& text)
{
    if (text.empty() || text.front() != '(')
        return text;
    const std::size_t close = text.find(')');
    // A "(" that is never closed is not a marker, so the text is kept whole.
    return close == std::string::npos ? text : text.substr(close + 1);
}

} // namespace

bool PlusAbStep(TagDoc* /*record*/, AnalysisIntermediate* intermediate, const std::string& /*tag*/,
                std::string& text, const char* /*arg*/)
{
    auto* plus = dynamic_cast<PlusPatIntermediate*>(intermediate);
    if (!plus)
        return false;
    if (text.empty() || plus->abstractTaken)
        return true;
    // Set only for a non-empty abstract, so an empty first field does not use up the record's one
    // place.
    plus->abstractTaken = true;
    return false;
}

bool PlusDsStep(TagDoc* /*record*/, AnalysisIntermediate* intermediate, const std::string& /*tag*/,
                std::string& text, const char* /*arg*/)
{
    auto* plus = dynamic_cast<PlusPatIntermediate*>(intermediate);
    if (!plus)
        return false;
    if (text.empty())
        return true;
    DesignatedStatesIM& states = plus->DesignatedStates();
    if (text.front() != '(') {
        states.Add(plus->firstPublication, text);
        return true;
    }
    const std::size_t close = text.find(')');
    // "(EP1000000) DE FR" adds "EP1000000" with " DE FR", the blank included. A text of four
    // characters or fewer, without ")" or with nothing after it, adds no line and is still
    // consumed.
    if (text.size() > 4 && close != std::string::npos && close + 1 < text.size())
        states.Add(text.substr(1, close - 1), text.substr(close + 1));
    return true;
}

bool PlusPaStep(TagDoc* record, const std::string& /*tag*/, std::string& text, const char* arg)
{
    if (text.empty())
        return true;
    TagItem* merged = record && arg && *arg ? record->FindItem(arg) : nullptr;
    std::string lines;
    // SetString below replaces the item's value, so its present lines are loaded first and the new
    // entries follow them.
    if (merged && merged->GetString())
        lines = merged->GetString();
    // The marker is taken off the front of the field once, before splitting; later entries keep
    // any parentheses they begin with.
    for (const std::string& entry : steptext::Entries(WithoutLeadingMarker(text), ";"))
        steptext::AppendLine(lines, entry);
    if (merged) {
        merged->SetString(lines.c_str());
        return true;
    }
    text = lines;
    return false;
}

bool PlusTiStep(TagDoc* /*record*/, const std::string& /*tag*/, std::string& text,
                const char* /*arg*/)
{
    if (text.empty())
        return true;
    std::string titles;
    for (const std::string& line : steptext::Lines(text, kFormFeed)) {
        // The lines "(A1) Pump", "for water" and "(B1) Water pump" give two titles, "Pump for
        // water" and "Water pump".
        if (line.front() == '(') {
            const std::string title = WithoutLeadingMarker(line);
            const std::size_t start = title.find_first_not_of(' ');
            steptext::AppendLine(titles, start == std::string::npos ? "" : title.substr(start));
        } else {
            // Continuation text at the very start has no title to join, so it gets no blank in
            // front.
            if (!titles.empty())
                titles += ' ';
            titles += line;
        }
    }
    text = titles;
    return false;
}
