/*
 * Sorts labelled Dialog fields into record items or into the record's CLAIMSIntermediate. Nearly
 * all steps first take the label off, then choose a target by it; the title and abstract steps
 * look for version markers instead. A step returns true when the field is finished with and false
 * when its text should still be added by the engine. Assignees and PCT facts are only stored here,
 * since they arrive in separate fields.
 */
#include "analysis/claims/claimsdialogsteps.h"

#include "analysis/claims/claimsintermediate.h"
#include "analysis/claims/claimspriority.h"
#include "analysis/claims/claimsquestelsteps.h"
#include "analysis/claims/claimstext.h"
#include "analysis/dialog/extractfieldlabel.h"
#include "analysis/generic/steptext.h"
#include "platform/text.h"
#include "records/text/stringeditor.h"

#include <array>

namespace {

// Shortens the caller's text as well as returning the label, so tests on the text's content belong
// after this call.
std::string TakeLabel(std::string& text)
{
    std::string label;
    ExtractFieldLabel(text, label);
    return label;
}

// The A and B versions of a field, and its plain text.
struct Versions {
    std::string a;
    std::string b;
    std::string plain;
    // An empty B version does not hide an A version.
    std::string Preferred() const { return !b.empty() ? b : a; }
};

// Where the "(" of a version marker lies: after an optional "\" (in lines of two or more
// characters); npos when the line is no marker.
std::size_t MarkerOpen(const std::string& line, std::size_t minLength)
{
    // The length test guarantees that a character follows the "(", so callers may read line[open +
    // 1]. With minLength 2, "(A)" and "\(A)" both pass, giving 0 and 1; with minLength 3 the
    // marker must have something after it.
    const std::size_t at = line.size() >= 2 && line[0] == '\\' ? 1 : 0;
    if (line.size() <= minLength + at || line[at] != '(')
        return std::string::npos;
    return at;
}

// The record's CLAIMSIntermediate, or null for any other intermediate.
CLAIMSIntermediate* Claims(AnalysisIntermediate* intermediate)
{
    return dynamic_cast<CLAIMSIntermediate*>(intermediate);
}

// Works on its own copy, so the caller's text keeps its line breaks.
std::string LinesAsList(std::string text)
{
    StringEditor(text).ReplaceAll("\n", "; ");
    return text;
}

} // namespace

bool IfidPaStep(TagDoc* record, AnalysisIntermediate* intermediate, const std::string& /*tag*/,
                std::string& text, const char* /*arg*/)
{
    CLAIMSIntermediate* claims = Claims(intermediate);
    if (!claims)
        return true;
    const std::string label = TakeLabel(text);
    if (text.empty())
        return true;
    // This text is stored whole, without a search for A and B versions.
    if (label == "PROBABLE ASSIGNEE") {
        claims->probableAssignee = text;
        return true;
    }
    Versions names;
    for (const std::string& line : steptext::Lines(text)) {
        const std::size_t open = MarkerOpen(line, 3);
        if (open != std::string::npos && (line[open + 1] == 'A' || line[open + 1] == 'B')) {
            const std::size_t tab = line.find('\t');
            // A marker with nothing after its tab leaves the version as it was, so the other
            // version or a plain line can still supply the name.
            if (tab != std::string::npos && tab + 1 < line.size())
                (line[open + 1] == 'A' ? names.a : names.b) = line.substr(tab + 1);
            continue;
        }
        // Of several unmarked lines the last one stays; it is used only when neither version has a
        // name.
        names.plain = line;
    }
    const std::string result = !names.Preferred().empty() ? names.Preferred() : names.plain;
    if (result.empty())
        return true;
    // Only an unlabelled field or a "PA FOR DT" label sets the assignee. "CODE" goes straight to
    // the record as PAX, and other labels are consumed without effect.
    if (label.empty() || claimstext::BeginsIgnoringCase(label, "PA FOR DT"))
        claims->assignee = result;
    else if (label == "CODE")
        steptext::AddItemIfNotEmpty(record, "PAX", result);
    return true;
}

bool IfidPrStep(TagDoc* record, AnalysisIntermediate* intermediate, const std::string& /*tag*/,
                std::string& text, const char* /*arg*/)
{
    const std::string label = TakeLabel(text);
    // A PCT field is consumed even when there is no CLAIMSIntermediate to take it, so it never
    // reaches the priority reader.
    if (label == "PCT") {
        if (CLAIMSIntermediate* claims = Claims(intermediate))
            claims->PctData().Set(nullptr, nullptr, &text, nullptr, nullptr, nullptr);
        return true;
    }
    ReadClaimsPriorities(record, text, ClaimsPriorityMode::Dialog);
    return false;
}

bool IfidPdStep(TagDoc* /*record*/, AnalysisIntermediate* intermediate, const std::string& /*tag*/,
                std::string& text, const char* /*arg*/)
{
    const std::string label = TakeLabel(text);
    CLAIMSIntermediate* claims = Claims(intermediate);
    // Fields without the PCT label are dropped; PDATE is written by IfidPnStep from the
    // publication lines.
    if (claims && label == "PCT")
        claims->PctData().Set(nullptr, &text, nullptr, nullptr, nullptr, nullptr);
    return true;
}

bool IfidAdStep(TagDoc* /*record*/, AnalysisIntermediate* intermediate, const std::string& /*tag*/,
                std::string& text, const char* /*arg*/)
{
    const std::string label = TakeLabel(text);
    CLAIMSIntermediate* claims = Claims(intermediate);
    if (!claims)
        return true;
    // The position of the one non-null argument tells Set which fact it gets: the first comes from
    // IfidPnStep, the second from IfidPdStep, the third from IfidPrStep, and the last three from
    // the labels here.
    if (label == "PCT")
        claims->PctData().Set(nullptr, nullptr, nullptr, &text, nullptr, nullptr);
    else if (label == "SECTION 137" || label == "SECTION 371")
        claims->PctData().Set(nullptr, nullptr, nullptr, nullptr, &text, nullptr);
    else if (label == "SECTION 102(e)")
        claims->PctData().Set(nullptr, nullptr, nullptr, nullptr, nullptr, &text);
    return true;
}

bool IfidPnStep(TagDoc* record, AnalysisIntermediate* intermediate, const std::string& /*tag*/,
                std::string& text, const char* /*arg*/)
{
    const std::string label = TakeLabel(text);
    if (label == "PCT") {
        if (CLAIMSIntermediate* claims = Claims(intermediate))
            claims->PctData().Set(&text, nullptr, nullptr, nullptr, nullptr, nullptr);
        return true;
    }
    std::string pnum, uspn, pdate, anum, adate, pi;
    for (std::string line : steptext::Lines(text)) {
        std::array<std::string, 5> parts;
        StringEditor(line).SplitIntoParts("\t", parts);
        // A second part of more than 2 characters cannot be a kind such as "B1", so it is the date
        // and every later part moves one place left. In "US 5123456", "19920616", "US 1991-1" the
        // date is parts[1] and the application parts[2].
        const bool noKind = parts[1].size() > 2;
        const std::string& number = parts[0];
        const std::string kind = noKind ? std::string() : parts[1];
        const std::string date = steptext::IsoDateOrText(noKind ? parts[1] : parts[2]);
        const std::string& application = noKind ? parts[2] : parts[3];
        const std::string applicationDate = steptext::IsoDateOrText(noKind ? parts[3] : parts[4]);
        // A line of kind "A1" is left out of PNUM, USPN and PDATE but still gets its PI line
        // below; "B2" or no kind enters both.
        if (kind.empty() || kind[0] == 'B') {
            steptext::AppendLine(pnum, number);
            if (number.compare(0, 2, "US") == 0)
                steptext::AppendLine(uspn, number);
            steptext::AppendLine(pdate, date);
        }
        if (!application.empty() && application != anum)
            steptext::AppendLine(anum, application);
        if (!applicationDate.empty() && applicationDate != adate)
            steptext::AppendLine(adate, applicationDate);
        if (!number.empty())
            steptext::AppendLine(pi, number + '\t' + kind + '\t' + date);
    }
    steptext::AddItemIfNotEmpty(record, "PNUM", pnum);
    steptext::AddItemIfNotEmpty(record, "USPN", uspn);
    steptext::AddItemIfNotEmpty(record, "PDATE", pdate);
    // Application dates are written only beside application numbers; without a number they are
    // dropped.
    if (!anum.empty()) {
        steptext::AddItemIfNotEmpty(record, "ANUM", anum);
        steptext::AddItemIfNotEmpty(record, "ADATE", adate);
    }
    steptext::AddItemIfNotEmpty(record, "PI", pi);
    return true;
}

bool IfidUtStep(TagDoc* record, const std::string& /*tag*/, std::string& text, const char* /*arg*/)
{
    const std::string label = TakeLabel(text);
    const char* target = label == "GENERAL"    ? "GTER"
                         : label == "FRAGMENT" ? "FTER"
                         : label == "COMPOUND" ? "CTER"
                                               : nullptr;
    // An unknown label selects no tag, and the field is consumed without an item.
    if (target)
        steptext::AddItemIfNotEmpty(record, target, text);
    return true;
}

bool IfidEdStep(TagDoc* record, const std::string& /*tag*/, std::string& text, const char* /*arg*/)
{
    const std::string label = TakeLabel(text);
    if (label == "CALCULATED EXPIR." && !text.empty())
        steptext::AddItemIfNotEmpty(record, "XPD", steptext::IsoDateOrText(text));
    return true;
}

bool IfidDtStep(TagDoc* record, const std::string& /*tag*/, std::string& text, const char* /*arg*/)
{
    // The length is tested before the label comes off, so it counts the label's characters too.
    if (text.size() <= 3)
        return true;
    const std::string label = TakeLabel(text);
    if (label.empty())
        return true;
    StringEditor(text).ReplaceAll("\t", ", ");
    // Text labelled "DT" goes back to the engine for the rule's own tag; any other label sends it
    // to ACT.
    if (label == "DT")
        return false;
    steptext::AddItemIfNotEmpty(record, "ACT", text);
    return true;
}

bool IfidIcStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg)
{
    const std::string label = TakeLabel(text);
    const bool main = label == "ORIG";
    // Two lines "A" and "B" become the single value "A; B".
    const std::string value = LinesAsList(text);
    // Without an argument the codes go under the rule's own tag.
    const std::string target = arg && *arg ? std::string(arg) : tag;
    if (!value.empty())
        AddClassEntry(record, target, main ? "Main" : "Secondary", value, main);
    return true;
}

bool IfidTiStep(TagDoc* /*record*/, const std::string& /*tag*/, std::string& text,
                const char* /*arg*/)
{
    Versions titles;
    // Lines before any marker count as the B version, so a title without markers is found too.
    std::string* selected = &titles.b;
    for (const std::string& line : steptext::Lines(text)) {
        const std::size_t open = MarkerOpen(line, 2);
        if (open != std::string::npos) {
            if (line[open + 1] == 'A')
                selected = &titles.a;
            else if (line[open + 1] == 'B')
                selected = &titles.b;
            // A marker with another letter leaves the current selection in force.
            continue;
        }
        *selected = line;
    }
    text = titles.Preferred();
    // With no title left the field is consumed, so no empty item is added.
    return text.empty();
}

bool IfidAbStep(TagDoc* /*record*/, const std::string& /*tag*/, std::string& text,
                const char* /*arg*/)
{
    Versions abstracts;
    for (std::string line : steptext::Lines(text)) {
        if (line.size() > 3 && line[0] == '\\')
            line.erase(0, 1);
        // A line opening with "(" counts only when a tab ends its marker; the tab becomes a blank
        // and the marker stays in the text.
        if (line.size() > 2 && line[0] == '(') {
            const std::size_t tab = line.find('\t');
            if (tab == std::string::npos)
                continue;
            line[tab] = ' ';
            // Steps back from the tab over a ")" and one digit to the version letter: in "(US
            // 5123456 B2)" it passes ")" and "2" and finds "B". Markers without a digit, such as
            // "(A)", work as well.
            std::size_t at = tab;
            if (at > 0 && line[at - 1] == ')')
                --at;
            if (at > 0 && IsAsciiDigit(line[at - 1]))
                --at;
            const char version = at > 0 ? line[at - 1] : '\0';
            if (version == 'A')
                abstracts.a = line;
            else if (version == 'B')
                abstracts.b = line;
            continue;
        }
        // An unmarked line is taken as the B version and replaces any earlier one.
        abstracts.b = line;
    }
    text = abstracts.Preferred();
    return text.empty();
}
