/*
 * Turns priority lines of three layouts into one table of number, TAB and date, and finds the
 * earliest date on the way. ReadClaimsPriorities sends each line to the reader for its mode,
 * collapses the blanks in both halves and skips a line that yields neither. The readers differ in
 * how they find the border between number and date, but each normalises the number it finds.
 */
#include "analysis/claims/claimspriority.h"

#include "analysis/claims/claimstext.h"
#include "analysis/generic/collapsewhitespace.h"
#include "analysis/generic/steptext.h"
#include "analysis/normalizers/applicationnormalizer.h"

namespace {

using claimstext::TrimRightBlanks;

struct Priority {
    std::string number;
    std::string date;
};

// Number before the line's last blank, date after it; no blank: all number.
Priority SplitAtLastBlank(const std::string& line)
{
    const std::size_t blank = line.rfind(' ');
    if (blank == std::string::npos)
        return {line, {}};
    return {steptext::StripBlanks(line.substr(0, blank)), steptext::StripBlanks(line.substr(blank + 1))};
}

Priority StnPriority(std::string line)
{
    // The parenthesised end is set aside first, so that the date is the last word again, and is
    // put back after normalising, so that the normaliser sees the bare number. "US 1999-123456
    // 19990315 (CIP)" gives the date 19990315 and a number ending in " (CIP)".
    std::string kept;
    const std::size_t open = line.find('(');
    if (!line.empty() && line.back() == ')' && open != std::string::npos) {
        kept = line.substr(open);
        line.erase(open);
        TrimRightBlanks(line);
    }
    Priority priority = SplitAtLastBlank(steptext::StripBlanks(line));
    NormalizeApplicationNumber(priority.number);
    if (!kept.empty())
        priority.number += ' ' + kept;
    return priority;
}

Priority QuestelPriority(const std::string& line)
{
    const std::size_t open = line.rfind('[');
    // At least one character must stand between the brackets: for "[]" open + 2 equals the size,
    // and the line is split at its last blank instead.
    if (!line.empty() && line.back() == ']' && open != std::string::npos && open + 2 < line.size()) {
        Priority priority{line.substr(open + 1, line.size() - open - 2), {}};
        // The date is the last word before the bracket.
        std::string before = line.substr(0, open);
        TrimRightBlanks(before);
        const std::size_t blank = before.rfind(' ');
        if (open > 0 && blank != std::string::npos)
            priority.date = before.substr(blank + 1);
        if (!priority.number.empty())
            NormalizeApplicationNumber(priority.number);
        return priority;
    }
    Priority priority = SplitAtLastBlank(line);
    if (!priority.number.empty())
        NormalizeApplicationNumber(priority.number);
    return priority;
}

Priority DialogPriority(const std::string& line)
{
    const std::size_t tab = line.find('\t');
    // Without a TAB, find returns npos and substr takes the whole line as the number.
    Priority priority{line.substr(0, tab), {}};
    if (tab != std::string::npos && tab + 1 < line.size())
        priority.date = line.substr(tab + 1);
    NormalizeApplicationNumber(priority.number);
    return priority;
}

} // namespace

void ReadClaimsPriorities(TagDoc* record, std::string& text, ClaimsPriorityMode mode)
{
    steptext::EarliestDate earliest;
    std::string lines;
    // A form feed ends a further value in Questel-Orbit's transcripts.
    for (const std::string& line : steptext::Lines(text, "\f")) {
        Priority priority = mode == ClaimsPriorityMode::Stn       ? StnPriority(line)
                            : mode == ClaimsPriorityMode::Questel ? QuestelPriority(line)
                                                                  : DialogPriority(line);
        CollapseWhitespace(priority.number);
        CollapseWhitespace(priority.date);
        if (priority.number.empty() && priority.date.empty())
            continue;
        if (!priority.date.empty())
            earliest.OfferText(priority.date);
        // A missing half becomes one blank, so neither column of a written line is empty.
        steptext::AppendLine(lines, (priority.number.empty() ? " " : priority.number) + '\t' +
                                        (priority.date.empty() ? " " : priority.date));
    }
    text = lines;
    earliest.WriteItem(record, "PRD");
}
