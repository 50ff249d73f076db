// "WPIDS:IPC", "WPIDS:MC" and "WPIDS:CMC": STN's code lists under their labels, turned into
// class lists (label, codes) so that the chart can show and link each group of codes.
//
//   IC   ICM C07D401-04
//        ICS A61K031-505; A61P029-00
//   MC   CPI: B06-D01; B14-C03
//   CMC  UPB 20040428
//        M2 *01* D011 D601 M710 M904
//        DCN: R01234-K; R01234-U

#include "analysis/dwpi/dwpitablehelpers.h"
#include "analysis/dwpi/dwpitablesteps.h"
#include "analysis/dwpi/dwpitexthelpers.h"
#include "analysis/normalizers/ipcnormalizer.h"
#include "analysis/stepargument.h"
#include "platform/text.h"
#include "records/document/tagdoc.h"
#include "records/document/tagitemclasslist.h"
#include "records/text/uniquestringlist.h"

#include <memory>
#include <vector>

namespace {

struct ClassEntry {
    std::string label;
    std::string codes;
};

void AppendCode(std::string& codes, const std::string& code, const char* sep)
{
    if (!codes.empty())
        codes += sep;
    codes += code;
}

// The entries with codes as a class list item under tag; false when none has codes.
bool AddClassList(TagDoc* record, const std::string& tag, const std::vector<ClassEntry>& entries,
                  const std::string* unlabelled = nullptr)
{
    auto list = std::make_unique<TagItemClassList>();
    for (const ClassEntry& entry : entries)
        if (!entry.codes.empty())
            list->Add(TagItemClassItem{entry.label, entry.codes});
    if (list->Pairs().empty())
        return false;
    if (unlabelled && !unlabelled->empty())
        list->AddFirst(TagItemClassItem{"", *unlabelled});
    if (record)
        record->AddItem(std::make_unique<TagItem>(tag.c_str(), std::move(list)));
    return true;
}

bool IsMainLabel(const std::string& word, bool national)
{
    if (national)
        return word == "NCLM:";
    return word == "ICM" || word == "ICM:" || word == "MAIN:";
}

bool IsSecondaryLabel(const std::string& word, bool national)
{
    if (national)
        return word == "NCLS:";
    return word == "ICS" || word == "ICS:" || word == "SECONDARY:";
}

// All words, ";" among them, in order.
std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::size_t pos = 0;
    std::string word;
    while (dwpi::NextWordAt(text, pos, ";", word))
        words.push_back(word);
    return words;
}

// The next word from i that is not ";", or words.size().
std::size_t NextCode(const std::vector<std::string>& words, std::size_t i)
{
    while (i < words.size() && words[i] == ";")
        ++i;
    return i;
}

bool IsGroupMark(const std::string& word)
{
    return word.size() == 4 && word[0] == '*' && IsAsciiDigit(word[1]) && IsAsciiDigit(word[2]) &&
           word[3] == '*';
}

bool IsGroupCode(const std::string& word)
{
    return word.size() == 2 && word[0] == 'M' && IsAsciiDigit(word[1]);
}

// The DCN and RIN lists of one field, gathered into their items: an item of that tag made
// by an earlier field gets the new numbers appended; otherwise the item is made where the
// list first appears. The texts are set once, at the end, however many lists there are.
class NumberLists {
public:
    explicit NumberLists(TagDoc* record) : record_(record) {}

    // "DCN: R01234-K; R01234-U R05678": the list ends with the first word that no ";"
    // follows. Returns the index after it.
    std::size_t Read(const char* tag, const std::vector<std::string>& words, std::size_t i)
    {
        std::vector<std::string> list;
        while (i < words.size()) {
            if (words[i] == ";") {
                ++i;
                continue;
            }
            list.push_back(words[i++]);
            if (i >= words.size() || words[i] != ";")
                break;
        }
        if (list.empty() || !record_)
            return i;
        Pending& pending = tag[0] == 'D' ? dcn_ : rin_;
        if (!pending.item) {
            pending.item = record_->FindItem(tag);
            if (pending.item && pending.item->GetString())
                pending.value = pending.item->GetString();
            else if (!pending.item)
                pending.item = record_->AddItem(std::make_unique<TagItem>(tag, ""));
        }
        AppendCode(pending.value, dwpi::Join(list, "; "), "; ");
        return i;
    }

    void Write()
    {
        for (Pending* pending : {&dcn_, &rin_})
            if (pending->item)
                pending->item->SetString(pending->value.c_str());
    }

private:
    struct Pending {
        TagItem* item = nullptr;
        std::string value;
    };

    TagDoc* record_;
    Pending dcn_;
    Pending rin_;
};

} // namespace

bool WpidsIpcStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg)
{
    if (text.empty())
        return true;
    const bool national = ArgumentBeginsWith(arg, "N");
    std::vector<ClassEntry> entries;
    std::string unlabelled;
    for (const std::string& word : Words(text)) {
        if (word == ";")
            continue;
        if (IsMainLabel(word, national)) {
            entries.push_back(ClassEntry{"Main", ""});
        } else if (IsSecondaryLabel(word, national)) {
            entries.push_back(ClassEntry{"Secondary", ""});
        } else {
            std::string code = word;
            if (!national)
                NormalizeIpcCode(code);
            AppendCode(entries.empty() ? unlabelled : entries.back().codes, code, ", ");
        }
    }
    if (AddClassList(record, tag, entries, &unlabelled))
        return true;
    text = unlabelled;
    return false;
}

bool WpidsMcStep(TagDoc* record, const std::string& tag, std::string& text, const char*)
{
    if (text.empty())
        return true;
    std::vector<ClassEntry> entries;
    for (const std::string& word : Words(text)) {
        if (word == ";")
            continue;
        if (word.back() == ':') {
            entries.push_back(ClassEntry{word.substr(0, word.size() - 1), ""});
        } else if (!entries.empty()) {
            std::string code = word;
            NormalizeIpcCode(code);
            AppendCode(entries.back().codes, code, "; ");
        }
    }
    AddClassList(record, tag, entries);
    text.clear();
    return true;
}

bool WpidsCmcStep(TagDoc* record, const std::string& tag, std::string& text, const char*)
{
    if (text.empty())
        return true;
    const std::vector<std::string> words = Words(text);
    std::vector<ClassEntry> entries;
    bool entryOpen = false;
    UniqueStringList expanded(true);
    NumberLists numberLists(record);
    const auto addCode = [&](const std::string& code) {
        if (entryOpen)
            AppendCode(entries.back().codes, code, ", ");
    };
    std::size_t i = NextCode(words, 0);
    while (i < words.size()) {
        const std::string& word = words[i];
        if (IsGroupCode(word)) {
            const std::size_t next = NextCode(words, i + 1);
            if (next < words.size() && IsGroupMark(words[next])) {
                entries.push_back(ClassEntry{word + "/" + words[next].substr(1, 2), ""});
                entryOpen = true;
                i = NextCode(words, next + 1);
            } else {
                addCode(word);
                i = next;
            }
            continue;
        }
        if (word == "UPB") {
            entryOpen = false;
            const std::size_t next = NextCode(words, i + 1);
            if (next < words.size()) {
                dwpi::AddItemIfNotEmpty(record, "CMCUP", words[next]);
                i = NextCode(words, next + 1);
            } else {
                i = next;
            }
            continue;
        }
        if (word == "DCN:" || word == "RIN:") {
            entryOpen = false;
            i = NextCode(words, numberLists.Read(word == "DCN:" ? "DCN" : "RIN", words, i + 1));
            continue;
        }
        std::string code = word;
        if (dwpi::ExpandManualCode(code))
            expanded.Add(code);
        else
            addCode(word);
        i = NextCode(words, i + 1);
    }
    numberLists.Write();
    AddClassList(record, tag, entries);
    std::string roles;
    expanded.Join(roles, "\n");
    dwpi::AddItemIfNotEmpty(record, "DE", roles);
    text.clear();
    return true;
}
