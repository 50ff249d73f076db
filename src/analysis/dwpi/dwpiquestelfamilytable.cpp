// "WPIQO:PI": Questel-Orbit's DWPI family table. Each publication is a row of fields (number,
// kind, date, "DW" week, main IPC, then the pages and language), padded to widths that vary
// with the numbers, a basic publication ending with "*". The reader ends each value with a
// form feed; a row's continuation lines are its block of filing details, applications and
// designated states:
//
//   JP2004012345 A  20040115 DW200412  G02F-001/13 12p JA *
//   FD: Based on WO2003012345; AP: 2002JP-0123456 20020610; DSR: AT BE
//
// The step writes the rows and blocks as items of their own and so consumes the field.

#include "analysis/normalizers/applicationnormalizer.h"
#include "analysis/dwpi/dwpitablehelpers.h"
#include "analysis/dwpi/dwpitablesteps.h"
#include "analysis/dwpi/dwpitexthelpers.h"
#include "analysis/normalizers/ipcnormalizer.h"
#include "analysis/normalizers/patentnormalizer.h"
#include "platform/text.h"
#include "readers/rawrecorditem.h"
#include "records/text/stringeditor.h"
#include "records/text/texthelpers.h"
#include "records/text/wordscanner.h"

#include <algorithm>
#include <vector>

namespace {

// The lines the rows and blocks of one field give.
struct FamilyOutput {
    std::vector<std::string> publications; // PI
    std::vector<std::string> states;       // DS
    std::vector<std::string> applications; // ADT
    std::vector<std::string> filings;      // FDT
    std::vector<std::string> usNumbers;    // USPN
    std::string basicNumber;
    std::string basicDate;
    bool basicSeen = false;
};

// The number of the row and whether the block has named it in each table yet.
struct BlockPatent {
    const std::string& number;
    const std::string& kind;
    bool filingNamed = false;
    bool applicationNamed = false;
};

void AddFiling(FamilyOutput& out, BlockPatent& patent, const std::vector<std::string>& words)
{
    std::string referenced = words.back();
    NormalizePatentNumber(referenced);
    std::string description;
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        if (!description.empty())
            description += ' ';
        description += words[i];
    }
    out.filings.push_back(patent.filingNamed
                              ? dwpi::Cells({" ", " ", description, referenced})
                              : dwpi::Cells({patent.number, patent.kind, description, referenced}));
    patent.filingNamed = true;
}

void AddApplication(FamilyOutput& out, BlockPatent& patent, const std::string& application,
                    bool provisional, const std::string& date)
{
    const std::string cell = provisional ? application + " (Provisional)" : application;
    out.applications.push_back(patent.applicationNamed
                                   ? dwpi::Cells({" ", " ", cell, date})
                                   : dwpi::Cells({patent.number, patent.kind, cell, date}));
    patent.applicationNamed = true;
}

// One labelled part of a block, from its label word to the next one.
class BlockPart {
public:
    enum class Kind { None, Filing, Application, States };

    BlockPart(FamilyOutput& out, BlockPatent& patent) : out_(out), patent_(patent) {}

    const char* Punctuation() const { return kind_ == Kind::Application ? ";," : ";"; }

    void Start(const std::string& label)
    {
        Finish();
        if (label == "FD:") {
            kind_ = Kind::Filing;
        } else if (label == "AP:") {
            kind_ = Kind::Application;
        } else if (label.starts_with("DS")) {
            kind_ = Kind::States;
            code_ = label.size() > 3 ? label.substr(2, label.size() - 3) : std::string();
        } else {
            kind_ = Kind::None;
        }
    }

    void Word(const std::string& word)
    {
        switch (kind_) {
        case Kind::Filing:
            FilingWord(word);
            break;
        case Kind::Application:
            ApplicationWord(word);
            break;
        case Kind::States:
            if (word != ";")
                words_.push_back(word);
            break;
        case Kind::None:
            break;
        }
    }

    void Finish()
    {
        switch (kind_) {
        case Kind::Filing:
            // A description and a number are both needed for a last entry without ";".
            if (words_.size() >= 2)
                AddFiling(out_, patent_, words_);
            break;
        case Kind::Application:
            // The provisional mark is kept here too, as it is for the pairs before.
            if (!application_.empty())
                AddApplication(out_, patent_, application_, provisional_, " ");
            break;
        case Kind::States: {
            const std::string states = dwpi::Join(words_, " ");
            if (!states.empty())
                out_.states.push_back(dwpi::Cells({patent_.number, code_, states}));
            break;
        }
        case Kind::None:
            break;
        }
        kind_ = Kind::None;
        words_.clear();
        application_.clear();
        provisional_ = false;
        code_.clear();
    }

private:
    void FilingWord(const std::string& word)
    {
        if (word != ";") {
            words_.push_back(word);
            return;
        }
        if (!words_.empty())
            AddFiling(out_, patent_, words_);
        words_.clear();
    }

    void ApplicationWord(const std::string& word)
    {
        if (word == "Provisional") {
            provisional_ = true;
        } else if (word == ";" || word == ",") {
            if (!application_.empty())
                AddApplication(out_, patent_, application_, provisional_, " ");
            application_.clear();
            provisional_ = false;
        } else if (application_.empty()) {
            application_ = word;
            NormalizeApplicationNumber(application_);
        } else {
            AddApplication(out_, patent_, application_, provisional_, word);
            application_.clear();
            provisional_ = false;
        }
    }

    FamilyOutput& out_;
    BlockPatent& patent_;
    Kind kind_ = Kind::None;
    std::vector<std::string> words_;
    std::string application_;
    bool provisional_ = false;
    std::string code_;
};

void ReadBlock(const std::string& block, const std::string& number, const std::string& kind,
               FamilyOutput& out)
{
    BlockPatent patent{number, kind};
    BlockPart part(out, patent);
    std::size_t pos = 0;
    std::string word;
    while (dwpi::NextWordAt(block, pos, part.Punctuation(), word)) {
        if (word.back() == ':')
            part.Start(word);
        else
            part.Word(word);
    }
    part.Finish();
}

bool IsKindWord(const std::string& word)
{
    return (word.size() == 1 && IsAsciiUpper(word[0])) ||
           (word.size() == 2 && IsAsciiUpper(word[0]) && IsAsciiDigit(word[1]));
}

bool IsDateWord(const std::string& word)
{
    return word.size() == 8 && std::all_of(word.begin(), word.end(), IsAsciiDigit);
}

// "G02F-001/13", "A61K-031/415", "C07D213/00": a subclass (a letter, two digits, a letter),
// then the group, after a dash or at once, with its subgroup after "/".
bool IsIpcWord(const std::string& word)
{
    if (word.size() < 6 || !IsAsciiUpper(word[0]) || !IsAsciiDigit(word[1]) ||
        !IsAsciiDigit(word[2]) || !IsAsciiUpper(word[3]))
        return false;
    const std::size_t group = word[4] == '-' ? 5 : 4;
    return group < word.size() && IsAsciiDigit(word[group]) &&
           (word[4] == '-' || word.find('/', group) != std::string::npos);
}

// A publication's language: "EN", "JA", or as a word ("Eng", "Ger"), led by a capital and
// without digits.
bool IsLanguageWord(const std::string& word)
{
    return word.size() >= 2 && word.size() <= 3 && IsAsciiUpper(word[0]) &&
           std::all_of(word.begin(), word.end(), IsAsciiAlpha);
}

// The row without the basic mark "*" and the blanks before it; true for a basic row. The
// columns count from the row's own start, so only its end is trimmed.
bool TakeBasicMark(std::string& row)
{
    row.resize(row.find_last_not_of(" \t\r") + 1);
    if (row.empty() || row.back() != '*')
        return false;
    row.pop_back();
    StringEditor(row).TrimRight(" \t");
    return true;
}

// A row is read by its fields, whatever widths the host gave them: the number (its words up to
// the kind or the date), the kind, the date, the "DW" week, the main IPC, then the pages and
// the language in either order.
void ReadRow(std::string row, bool basic, FamilyOutput& out, std::string& number,
             std::string& kind)
{
    std::string date, week, ipc, pages, language;
    WordScanner words(row);
    bool inNumber = true;
    while (words.HasWord()) {
        const std::string word = words.TakeWord();
        if (word == "*")
            continue;
        if (inNumber && !number.empty() && (IsKindWord(word) || IsDateWord(word)))
            inNumber = false;
        if (inNumber) {
            number += number.empty() ? word : " " + word;
        } else if (kind.empty() && date.empty() && IsKindWord(word)) {
            kind = word;
        } else if (date.empty() && IsDateWord(word)) {
            date = word;
        } else if (week.empty() && word.size() > 2 && word.starts_with("DW")) {
            week = word.substr(2);
        } else if (ipc.empty() && IsIpcWord(word)) {
            ipc = word;
        } else if (IsAsciiDigit(word.front()) && word.back() == 'p' && pages.empty()) {
            pages = word;
        } else if (language.empty() && IsLanguageWord(word)) {
            language = word;
        }
    }
    NormalizePatentNumber(number);
    NormalizeIpcCode(ipc);
    if (basic && !out.basicSeen) {
        out.basicNumber = number;
        out.basicDate = dwpi::IsoDateOrAsIs(date);
        out.basicSeen = true;
    } else if (out.publications.empty()) {
        // Tables that mark no row basic list the basic patent first: it stands until a
        // marked row names another.
        out.basicNumber = number;
        out.basicDate = dwpi::IsoDateOrAsIs(date);
    }
    if (number.starts_with("US"))
        out.usNumbers.push_back(number);
    out.publications.push_back(dwpi::Cells({number, kind, date, week, language, pages, ipc}));
}

} // namespace

bool WpiqoPiStep(TagDoc* record, const std::string&, RawRecordItem* field)
{
    if (!field)
        return false;
    const std::vector<dwpi::TextLine> lines = dwpi::AllLines(field->text, field->formFeedLines);
    FamilyOutput out;
    for (std::size_t i = 0; i < lines.size();) {
        const dwpi::TextLine& rowLine = lines[i++];
        if (IsBlank(rowLine.text))
            continue;
        std::string row = rowLine.text;
        const bool basic = TakeBasicMark(row);
        std::string number, kind;
        ReadRow(std::move(row), basic, out, number, kind);
        if (rowLine.endsWithFormFeed)
            continue;
        std::vector<std::string> block;
        while (i < lines.size()) {
            const dwpi::TextLine& line = lines[i++];
            if (IsBlank(line.text))
                break;
            block.push_back(line.text);
            if (line.endsWithFormFeed)
                break;
        }
        ReadBlock(dwpi::Join(block, "\n"), number, kind, out);
    }
    dwpi::AddItemIfNotEmpty(record, "PI", dwpi::Join(out.publications, "\n"));
    dwpi::AppendLinesToItem(record, "DS", dwpi::Join(out.states, "\n"));
    dwpi::AddItemIfNotEmpty(record, "ADT", dwpi::Join(out.applications, "\n"));
    dwpi::AddItemIfNotEmpty(record, "FDT", dwpi::Join(out.filings, "\n"));
    dwpi::AddItemIfNotEmpty(record, "PNUM", out.basicNumber);
    dwpi::AddItemIfNotEmpty(record, "PDATE", out.basicDate);
    dwpi::AddItemIfNotEmpty(record, "USPN", dwpi::Join(out.usNumbers, "\n"));
    // The rows and blocks are written above; the engine's copy of the raw text would only
    // repeat PI in another form.
    return true;
}
