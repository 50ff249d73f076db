// "WPIQO:DS": Questel-Orbit's designated states, one value (ended by a form feed) per
// patent: its number on the first line, then "National: ..." and "Regional: ..." lists,
// continued on further lines. A value that begins with a list names the states of the
// family's first EP or WO publication (else of the basic patent).

#include "analysis/dwpi/dwpitablesteps.h"
#include "analysis/dwpi/dwpitexthelpers.h"
#include "analysis/normalizers/patentnormalizer.h"
#include "records/document/tagdoc.h"
#include "records/document/tagitem.h"
#include "records/text/texthelpers.h"

#include <string>
#include <utility>

#include <vector>

namespace {

bool IsStatesListLine(const std::string& line)
{
    return dwpi::StartsWithIgnoringCase(line, "National") ||
           dwpi::StartsWithIgnoringCase(line, "Regional");
}

// The patent whose states a block names when it names none: the family's first EP or WO
// publication, as the family table wrote it, else the record's basic patent.
std::string StatesPatent(const TagDoc* record)
{
    if (!record)
        return {};
    if (const TagItem* family = record->FindItem("PI"); family && family->GetString()) {
        for (const dwpi::TextLine& line : dwpi::AllLines(family->GetString(), false)) {
            const std::string number = line.text.substr(0, line.text.find('\t'));
            if (dwpi::StartsWithIgnoringCase(number, "EP") ||
                dwpi::StartsWithIgnoringCase(number, "WO"))
                return number;
        }
    }
    const TagItem* basic = record->FindItem("PNUM");
    return basic && basic->GetString() ? basic->GetString() : std::string();
}

class StatesBlock {
public:
    StatesBlock(std::vector<std::string>& out, std::string unnamedPatent)
        : out_(out), unnamedPatent_(std::move(unnamedPatent))
    {
    }

    void Line(const std::string& line)
    {
        if (IsBlank(line))
            return;
        if (!started_) {
            started_ = true;
            // A block may begin with its lists at once, without the patent's number
            // ("DS  - Regional: AT BE CH"): they are the states of the family's patent.
            if (IsStatesListLine(line)) {
                number_ = unnamedPatent_;
            } else {
                number_ = dwpi::StripBlanks(line);
                NormalizePatentNumber(number_);
                return;
            }
        }
        const bool national = dwpi::StartsWithIgnoringCase(line, "National");
        if (national || dwpi::StartsWithIgnoringCase(line, "Regional")) {
            current_ = national ? &national_ : &regional_;
            const std::size_t colon = line.find(':', 8);
            *current_ = colon == std::string::npos
                            ? std::string()
                            : dwpi::StripBlanks(std::string_view(line).substr(colon + 1));
            return;
        }
        if (!current_)
            return;
        const std::string more = dwpi::StripBlanks(line);
        if (more.empty())
            return;
        if (!current_->empty())
            *current_ += ' ';
        *current_ += more;
    }

    void End()
    {
        if (!national_.empty())
            out_.push_back(dwpi::Cells({number_, "NW", national_}));
        if (!regional_.empty()) {
            const char* code = dwpi::StartsWithIgnoringCase(number_, "WO") ? "RW" : "R";
            out_.push_back(dwpi::Cells({number_, code, regional_}));
        }
        number_.clear();
        national_.clear();
        regional_.clear();
        current_ = nullptr;
        started_ = false;
    }

private:
    std::vector<std::string>& out_;
    std::string unnamedPatent_;
    std::string number_;
    std::string national_;
    std::string regional_;
    std::string* current_ = nullptr;
    bool started_ = false;
};

} // namespace

bool WpiqoDsStep(TagDoc* record, const std::string&, std::string& text, const char*)
{
    std::vector<std::string> out;
    StatesBlock block(out, StatesPatent(record));
    for (const dwpi::TextLine& line : dwpi::AllLines(text, true)) {
        block.Line(line.text);
        if (line.endsWithFormFeed)
            block.End();
    }
    block.End();
    // The family table's blocks may have named states already: one DS item holds them all,
    // each patent's number in the one form.
    dwpi::AppendLinesToItem(record, "DS", dwpi::Join(out, "\n"));
    return true;
}
