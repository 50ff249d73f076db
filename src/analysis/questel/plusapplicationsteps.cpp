/*
 * Turns application and priority fields into lines of number, TAB and date. One step first sorts
 * out single numbers and semicolon lists and treats the rest as a table, while the other reads a
 * table of words directly. Both share the helpers that swap in a bracketed number and append a
 * line. On request the dates also go to the collector held by the record's intermediate, which
 * outlives the single field.
 */
#include "analysis/questel/plusapplicationsteps.h"

#include "analysis/generic/steptext.h"
#include "analysis/questel/pluspatintermediate.h"
#include "analysis/questel/prioritydateimdata.h"
#include "records/text/stringeditor.h"
#include "records/text/stringtokenizer.h"

#include <array>

namespace {

constexpr const char* kFormFeed = "\f";

// The intermediate's priority dates when the step is to gather them, else null.
PriorityDateIMData* PriorityDatesFor(AnalysisIntermediate* intermediate, bool gather)
{
    // The cast gives null for a missing intermediate or one of another type. The collector is made
    // on first access, so testing gather first avoids creating it for a step that offers no dates.
    auto* plus = dynamic_cast<PlusPatIntermediate*>(intermediate);
    return gather && plus ? &plus->PriorityDates() : nullptr;
}

// The text after the first character of bracketed, up to its first "]".
void TakeBracketedNumber(std::string& number, const std::string& bracketed)
{
    // The caller must pass a non-empty string, since substr(1) throws on an empty one. The first
    // character is dropped whatever it is, which the "X" option relies on. "[2003FR-0001234]"
    // gives "2003FR-0001234", while "[]" leaves number unchanged.
    std::string inner = bracketed.substr(1);
    inner = inner.substr(0, inner.find(']'));
    if (!inner.empty())
        number = inner;
}

void AddApplicationLine(std::string& lines, const std::string& number, const std::string& date,
                        PriorityDateIMData* dates)
{
    // A line without a number is dropped whole: its date is neither written nor offered to the
    // collector.
    if (number.empty())
        return;
    steptext::AppendLine(lines, number + '\t' + date);
    if (dates && !date.empty())
        dates->AddDate(date.c_str());
}

bool IsList(const std::string& text)
{
    // Only the end of the first word decides. In "US1; US2" the first blank is at 4 and the
    // character before it is ";", so the text is a list. The test end > 0 keeps the index from
    // wrapping when the text starts with a blank.
    const std::size_t end = text.find_first_of(" \r\n");
    return end != std::string::npos && end > 0 && text[end - 1] == ';';
}

std::string ListLines(const std::string& text)
{
    std::string lines;
    for (const std::string& line : steptext::Lines(text, kFormFeed))
        for (const std::string& entry : steptext::Entries(line, ";"))
            steptext::AppendLine(lines, entry);
    return lines;
}

std::string TwoBlankTable(const std::string& text, PriorityDateIMData* dates)
{
    std::string lines;
    for (std::string line : steptext::Lines(text, kFormFeed)) {
        std::array<std::string, 3> parts;
        StringEditor(line).SplitIntoParts("  ", parts);
        if (!parts[2].empty() && parts[2].front() == '[')
            TakeBracketedNumber(parts[0], parts[2]);
        AddApplicationLine(lines, parts[0], parts[1], dates);
    }
    return lines;
}

} // namespace

bool PlusApStep(TagDoc* /*record*/, AnalysisIntermediate* intermediate, const std::string& /*tag*/,
                std::string& text, const char* arg)
{
    if (text.empty())
        return true;
    if (text.find_first_of(" \r\n") == std::string::npos)
        return false;
    if (IsList(text)) {
        text = ListLines(text);
        return false;
    }
    // Only the first character of the argument counts here.
    const bool gather = arg && arg[0] == 'P';
    text = TwoBlankTable(text, PriorityDatesFor(intermediate, gather));
    return false;
}

bool FamApStep(TagDoc* /*record*/, AnalysisIntermediate* intermediate, const std::string& /*tag*/,
               std::string& text, const char* arg)
{
    if (text.empty())
        return true;
    std::string_view options = arg ? arg : "";
    // "X" is removed before "P" is looked for, so "XP" turns on both options, while "PX" only
    // gathers dates.
    const bool forcedBracket = !options.empty() && options.front() == 'X';
    if (forcedBracket)
        options.remove_prefix(1);
    const bool gather = !options.empty() && options.front() == 'P';
    PriorityDateIMData* dates = PriorityDatesFor(intermediate, gather);
    std::string lines;
    for (const std::string& line : steptext::Lines(text, kFormFeed)) {
        std::array<std::string, 3> words;
        SplitWords(line, words.data(), static_cast<int>(words.size()));
        if (!words[2].empty() && (forcedBracket || words[2].front() == '['))
            TakeBracketedNumber(words[0], words[2]);
        AddApplicationLine(lines, words[0], words[1], dates);
    }
    text = lines;
    return false;
}
