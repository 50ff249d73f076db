/*
 * Sorts the fields of a bibliographic record into the strings of its BiblioInt. Both steps first
 * check the intermediate's class, then split off the sub-field label, and then choose the target
 * string: BibSoStep by that label, BibPartStep by its argument. Nothing is written to the record
 * here; that happens when BiblioInt::Finish runs, so the steps must come before it.
 */
#include "analysis/dialog/bibliosteps.h"

#include "analysis/dialog/biblioint.h"
#include "analysis/dialog/extractfieldlabel.h"
#include "analysis/stepargument.h"
#include "platform/text.h"

#include <string>
#include <string_view>

namespace {

// Takes the sub-field label off and the line feeds that open the text after it. False when
// no text is left.
bool PrepareSourceField(std::string& text, std::string& label)
{
    ExtractFieldLabel(text, label);
    // A text of line feeds alone gives npos here, which erases everything, and the field then
    // counts as empty.
    text.erase(0, text.find_first_not_of('\n'));
    return !text.empty();
}

// Works on its own copy, so the caller's field stays unchanged: "12" and "3" on two lines give
// "12,3".
std::string LineFeedsAsCommas(std::string text)
{
    for (char& c : text)
        if (c == '\n')
            c = ',';
    return text;
}

// The lines of a wrapped field as one text: its words, joined by one blank.
std::string WrappedLinesJoined(const std::string& text)
{
    std::string joined;
    // A gap is only noted here and written before the next word, so blanks at either end leave no
    // trace.
    bool gap = false;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            gap = !joined.empty();
            continue;
        }
        if (gap)
            joined += ' ';
        gap = false;
        joined += c;
    }
    return joined;
}

bool Is(std::string_view a, std::string_view b)
{
    return EqualsIgnoringAsciiCase(a, b);
}

} // namespace

bool BibSoStep(TagDoc*, AnalysisIntermediate* intermediate, const std::string&, std::string& text,
               const char*)
{
    // The cast gives null for a null intermediate as well as for one of another class.
    auto* biblio = dynamic_cast<BiblioInt*>(intermediate);
    std::string label;
    if (!biblio || !PrepareSourceField(text, label))
        return true;
    if (Is(label, "JN")) {
        // Only the text before the first TAB is the journal. A field that begins with a TAB leaves
        // an earlier journal in place.
        std::string journal = text.substr(0, text.find('\t'));
        if (!journal.empty())
            biblio->journal = std::move(journal);
    } else if (Is(label, "VO")) {
        biblio->volume = LineFeedsAsCommas(text);
    } else if (Is(label, "PY")) {
        // Goes to pubDate, which Finish prefers to pubYear, so a "PY" field of BibPartStep does
        // not displace it.
        biblio->pubDate = text;
    } else if (Is(label, "I1")) {
        biblio->issue = text;
    } else if (Is(label, "PG")) {
        biblio->pages = text;
    } else if (label.empty()) {
        // The source given whole, as a citation; its wrapped lines are one text.
        biblio->citation = WrappedLinesJoined(text);
    }
    return true;
}

bool BibPartStep(TagDoc*, AnalysisIntermediate* intermediate, const std::string&, std::string& text,
                 const char* arg)
{
    auto* biblio = dynamic_cast<BiblioInt*>(intermediate);
    std::string label;
    if (!biblio || !PrepareSourceField(text, label))
        return true;
    const std::string_view part = ArgumentText(arg);
    if (Is(part, "JN"))
        biblio->journal = text;
    else if (Is(part, "VO"))
        biblio->volume = LineFeedsAsCommas(text);
    else if (Is(part, "PY")) {
        // A year field with any other label is consumed without being stored.
        if (label.empty() || Is(label, "PY1"))
            biblio->pubYear = text;
    } else if (Is(part, "PD"))
        biblio->pubDate = text;
    else if (Is(part, "IS"))
        biblio->issue = text;
    else if (Is(part, "PG"))
        biblio->pages = text;
    else if (Is(part, "NT"))
        biblio->note = text;
    else if (Is(part, "CNAME"))
        biblio->confName = text;
    else if (Is(part, "CLOC"))
        biblio->confLocation = text;
    else if (Is(part, "CDATE")) {
        // The label decides between two dates that Finish prints in different places: the cover
        // date before the publication date, any other with the conference.
        if (Is(label, "COVER DATE"))
            biblio->coverDate = text;
        else
            biblio->confDate = text;
    }
    return true;
}
