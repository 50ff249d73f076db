// "WPIDI:FDT": the Dialog patent details table. Each row names a publication with its
// language, pages and main IPC; its last cell holds filing notes ("Based on", "patent", a
// number; "Div ex", "application", a number), whose words stay with the description so that
// the searcher reads what the number is; the main-IPC cell of an EP or WO publication may
// carry its designated states, unless the host gives them on lines of their own
// ("Regional: ...", "National: ...").

#include "analysis/normalizers/applicationnormalizer.h"
#include "analysis/dwpi/dwpidialogsteps.h"
#include "analysis/dwpi/dwpidsdata.h"
#include "analysis/dwpi/dwpiintermediate.h"
#include "analysis/dwpi/dwpitexthelpers.h"
#include "analysis/normalizers/patentnormalizer.h"
#include "platform/text.h"

#include <optional>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kRegionalMark = "Regional):";
constexpr std::string_view kNationalMark = "National):";

// The designation codes of one patent: EP has one kind of designation, WO two.
struct StateCodes {
    const char* regional;
    const char* national;
};

std::optional<StateCodes> CodesFor(const std::string& number)
{
    if (dwpi::StartsWithIgnoringCase(number, "EP"))
        return StateCodes{"R", "R"};
    if (dwpi::StartsWithIgnoringCase(number, "WO"))
        return StateCodes{"RW", "W"};
    return std::nullopt;
}

// What one row's cells and the rows before it leave for the lines written.
struct DetailsOutput {
    std::vector<DSData> states;       // DS entries
    std::vector<std::string> filings; // field text lines
    std::string lastFilingPatent;     // whose number the last filing line named
};

void AddStatesLine(DetailsOutput& out, const std::string& number, const char* code,
                   std::string_view states)
{
    std::string stripped = dwpi::StripBlanks(states);
    if (!stripped.empty())
        out.states.push_back(DSData{number, code, std::move(stripped)});
}

// A "Regional ..." or "National ...: states" line of the last patent.
void ReadStatesLine(const std::string& line, bool regional, const std::string& number,
                    DetailsOutput& out)
{
    const std::optional<StateCodes> codes = CodesFor(number);
    if (!codes)
        return;
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos)
        return;
    AddStatesLine(out, number, regional ? codes->regional : codes->national,
                  std::string_view(line).substr(colon + 1));
}

// A mark counts when some text follows it.
std::size_t FindMark(std::string_view text, std::string_view mark)
{
    const std::size_t at = text.find(mark);
    if (at == std::string_view::npos || at + mark.size() >= text.size())
        return std::string_view::npos;
    return at;
}

// The main-IPC cell "C07D-401/00 (Regional): AT BE (National): US": the code stays in the
// cell, the states after the marks become DS lines.
void ReadInlineStates(std::string& ipc, const std::string& number, DetailsOutput& out)
{
    const std::size_t blank = ipc.find(' ');
    if (blank == std::string::npos)
        return;
    const std::string after = dwpi::StripBlanks(std::string_view(ipc).substr(blank + 1));
    ipc.resize(blank);
    const std::optional<StateCodes> codes = CodesFor(number);
    if (!codes)
        return;
    const std::size_t regional = FindMark(after, kRegionalMark);
    const std::size_t national = FindMark(after, kNationalMark);
    const std::string_view rest(after);
    if (regional != std::string::npos && national != std::string::npos) {
        const bool regionalFirst = regional < national;
        const std::size_t first = regionalFirst ? regional : national;
        const std::size_t second = regionalFirst ? national : regional;
        const std::size_t firstEnd = first + kRegionalMark.size();
        // The parenthesis that opens the second mark ("AT BE (National): US") is not a state.
        const std::size_t firstStop = rest[second - 1] == '(' ? second - 1 : second;
        const std::string_view firstStates =
            firstStop > firstEnd ? rest.substr(firstEnd, firstStop - firstEnd) : std::string_view();
        const std::string_view secondStates = rest.substr(second + kNationalMark.size());
        AddStatesLine(out, number, regionalFirst ? codes->regional : codes->national,
                      firstStates);
        AddStatesLine(out, number, regionalFirst ? codes->national : codes->regional,
                      secondStates);
    } else if (regional != std::string::npos) {
        AddStatesLine(out, number, codes->regional, rest.substr(regional + kRegionalMark.size()));
    } else if (national != std::string::npos) {
        AddStatesLine(out, number, codes->national, rest.substr(national + kNationalMark.size()));
    }
}

// A filing-notes token "US 6123456 Div ex" as number and the rest: the number ends at the
// first blank when that is 4 or more characters in, else at the blank after it (a country
// and a blank lead the number).
std::pair<std::string, std::string> SplitNoteNumber(const std::string& token)
{
    const std::size_t first = token.find(' ');
    std::size_t cut = std::string::npos;
    if (first != std::string::npos) {
        if (first >= 4) {
            cut = first;
        } else {
            const std::size_t next = token.find(' ', first + 1);
            if (next != std::string::npos && next + 1 < token.size())
                cut = next;
        }
    }
    if (cut == std::string::npos)
        return {token, ""};
    return {token.substr(0, cut), dwpi::StripBlanks(std::string_view(token).substr(cut + 1))};
}

void ReadFilingNotes(const std::string& cell, const std::string& number, const std::string& kind,
                     DwpiAppData* applications, DetailsOutput& out)
{
    std::vector<std::string> tokens = dwpi::SplitAt(cell, '\t');
    for (std::string& token : tokens)
        dwpi::StripBlanksInPlace(token);
    std::string description;
    std::size_t i = 0;
    while (i < tokens.size()) {
        if (description.empty()) {
            description = tokens[i++];
            continue;
        }
        const std::string& token = tokens[i];
        if (EqualsIgnoringAsciiCase(token, "patent")) {
            // The keyword and the token after it come before the token that names the patent.
            // The keyword stays with the description ("Based on patent"), which tells the
            // searcher that the number is a patent's, and so does the token after it unless
            // the number repeats it (its country, "WO" before "WO 2004035123").
            std::string note = description + " " + token;
            const std::string between = i + 1 < tokens.size() ? tokens[i + 1] : std::string();
            i += 2;
            if (i >= tokens.size())
                break;
            auto [referenced, rest] = SplitNoteNumber(tokens[i++]);
            if (!between.empty() && !referenced.starts_with(between))
                note += " " + between;
            if (!referenced.empty()) {
                const bool later = out.lastFilingPatent == number && !out.filings.empty();
                out.filings.push_back(later ? dwpi::Cells({" ", " ", note, referenced})
                                            : dwpi::Cells({number, kind, note, referenced}));
                out.lastFilingPatent = number;
            }
            description = rest;
        } else if (EqualsIgnoringAsciiCase(token, "application")) {
            // The keyword stays with the description ("Div ex application"), as the host
            // prints the note.
            const std::string note = description + " " + token;
            ++i;
            if (i >= tokens.size())
                break;
            auto [application, rest] = SplitNoteNumber(tokens[i++]);
            NormalizeApplicationNumber(application);
            if (!application.empty() && applications) {
                std::string n = number;
                std::string k = kind;
                std::string a = note + " " + application;
                std::string date;
                applications->Add(true, n, k, a, date);
            }
            description = rest;
        } else {
            break;
        }
    }
}

} // namespace

bool WpidiFdtStep(TagDoc* record, AnalysisIntermediate* intermediate, const std::string&,
                  std::string& text, const char*)
{
    auto* dwpiIm = dynamic_cast<DwpiIntermediate*>(intermediate);
    DwpiFamilyData* family = dwpiIm ? dwpiIm->GetFamilyData() : nullptr;
    DwpiAppData* applications = dwpiIm ? dwpiIm->GetAppData() : nullptr;
    DetailsOutput out;
    bool inlineStates = true;
    std::string lastNumber;
    std::string lastKind;
    for (const std::string& line : dwpi::NonEmptyLines(text)) {
        std::vector<std::string> cells = dwpi::SplitAt(line, '\t', 6);
        cells.resize(6);
        for (std::string& cell : cells)
            dwpi::StripBlanksInPlace(cell);
        const bool regional = dwpi::StartsWithIgnoringCase(cells[0], "Regional");
        if (regional || dwpi::StartsWithIgnoringCase(cells[0], "National")) {
            ReadStatesLine(line, regional, lastNumber, out);
            inlineStates = false;
            continue;
        }
        std::string number = cells[0];
        std::string kind = cells[1];
        if (number.empty()) {
            // A row without number goes on with the patent of the row before it, rather
            // than making a family member without number.
            number = lastNumber;
            kind = lastKind;
        } else {
            NormalizePatentNumber(number);
        }
        std::string& ipc = cells[4];
        if (inlineStates)
            ReadInlineStates(ipc, number, out);
        if (family && !number.empty())
            family->Add(DwpiFamilyData::kFindOrAppend, number, kind, nullptr, nullptr, &cells[2],
                        &cells[3], &ipc);
        ReadFilingNotes(cells[5], number, kind, applications, out);
        lastNumber = number;
        lastKind = kind;
    }
    // The states go with those of the states field into the record's one DS item, which the
    // intermediate writes; without one they are written at once.
    if (dwpiIm) {
        for (const DSData& entry : out.states)
            dwpiIm->GetDSData()->Add(entry.number, entry.code, entry.states);
    } else {
        std::vector<std::string> lines;
        for (const DSData& entry : out.states)
            lines.push_back(dwpi::Cells({entry.number, entry.code, entry.states}));
        dwpi::AddItemIfNotEmpty(record, "DS", dwpi::Join(lines, "\n"));
    }
    if (out.filings.empty())
        return true;
    text = dwpi::Join(out.filings, "\n");
    return false;
}
