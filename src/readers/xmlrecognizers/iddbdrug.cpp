// The Drug records of IDdb and Thomson Pharma exports.
#include "readers/xmlrecognizers/iddbrecognizer.h"

#include "platform/gxapp.h"
#include "platform/text.h"
#include "readers/rawrecorditem.h"
#include "readers/readertext.h"
#include "readers/xml/elementreader.h"
#include "readers/xml/scopedleadingblank.h"
#include "readers/xml/xmltokenizer.h"

#include <array>
#include <vector>

namespace {

// One row stands for a call of AddChildrenItem with the child's name and the record item that
// takes the texts.
struct ChildList {
    const char* element;
    const char* child;
    const char* item;
};

// DispatchDrug searches this table before its own names, so a name added here would hide a handler
// of the same name below.
constexpr std::array<ChildList, 5> kDrugChildLists = {{
    {"ActionList", "ActionName", "AC"},
    {"IndicationList", "IndicationName", "IN"},
    {"TargetList", "TargetName", "TG"},
    {"TechnologyList", "TechnologyName", "TE"},
    {"Summary", "para", "SUM"},
}};

// Clears the fields of a repeated entry at its start tag and collects its children's texts.
struct EntryFields {
    // The order matters: the callbacks of ReadEntries fetch the texts by index, so a new field
    // belongs at the end or the indexes must be changed with it.
    std::vector<std::pair<const char*, std::string>> fields;

    // Empties the texts but keeps the names, so the same object serves for the next entry.
    void Clear()
    {
        for (auto& field : fields)
            field.second.clear();
    }
    // Returns null for a name that is not among the fields. The comparison is by characters, not
    // by pointer, because name is a std::string.
    std::string* Find(const std::string& name)
    {
        for (auto& field : fields)
            if (name == field.first)
                return &field.second;
        return nullptr;
    }
    const std::string& operator[](std::size_t i) const { return fields[i].second; }
};

} // namespace

// The start tag is dispatched by itself first, since the loop sees only what comes after it and
// the accession number is one of its attributes. The link base comes last because it changes the
// URL item that ReadLink adds on the way.
void IDDBRecognizer::ExtractDrug(const XMLToken& start, long end)
{
    DispatchDrug(start);
    ElementReader drug(*tokenizer, start);
    XMLToken token;
    // The position is tested before a token is fetched, so that no further token is taken once the
    // end of the record is reached.
    while (tokenizer->Tell() < end && drug.Next(token))
        if (token.IsStart())
            DispatchDrug(token);
    ApplyLinkBase();
}

// At most one handler runs for a token. Those that read content use up the element, so its
// children are not dispatched again; SetAccessionFrom takes just an attribute and leaves the
// content of the Drug element to the loop.
void IDDBRecognizer::DispatchDrug(const XMLToken& token)
{
    const std::string& name = token.name;
    for (const ChildList& list : kDrugChildLists)
        if (name == list.element)
            return AddChildrenItem(token, list.child, list.item);
    if (name == "Drug")
        return SetAccessionFrom(token, "ID");
    if (name == "DrugName")
        return ReadDrugName(token);
    if (name == "DrugSynonymList")
        return ReadSynonyms(token);
    if (name == "DrugCompanyList")
        return ReadCompanies(token);
    if (name == "HighestDevStatus")
        return AddElementItem(token, "WO");
    if (name == "RecordHistory")
        return ReadHistory(token);
    if (name == "DrugDevelopmentList")
        return ReadDevelopment(token);
    if (name == "URLLink")
        return ReadLink(token);
    if (name == "StructurePNG")
        return ReadStructure(token);
    if (name == "UpdateDate")
        return ReadUpdateDate(token);
    if (name == "Custom")
        return ReadCustom(token);
    // Any other element is walked into: its children are dispatched the same way.
}

// The collected name also serves ReadSynonyms, which leaves out a synonym equal to it. That works
// only for synonym lists that come after the name.
void IDDBRecognizer::ReadDrugName(const XMLToken& start)
{
    // Every further name joins the record's one title item, so that a record of many names
    // holds each name once rather than a growing copy of all of them per name.
    AppendElementText(start, drugName_);
    if (drugName_.empty())
        return;
    // The pointer leads into the current record, which is why Extract sets it to null before the
    // next one.
    if (titleItem_)
        titleItem_->text = drugName_;
    else
        titleItem_ = &record->AddTextItem("TI", drugName_.c_str());
}

namespace {

// Reads the repeated entries of a list element: each entry's start tag clears the fields,
// the fields' start tags collect their texts, and its end tag hands them to done.
template <class Done>
void ReadEntries(XMLTokenizer& tokenizer, const XMLToken& start, const char* entry,
                 EntryFields& fields, Done done)
{
    // The callback gets no arguments and reads the shared fields, which hold an entry's texts only
    // until the next entry's start tag clears them. A field that occurs twice within an entry goes
    // through AppendLine instead of replacing the first text.
    ElementReader list(tokenizer, start);
    XMLToken token;
    while (list.Next(token)) {
        if (token.IsStartOf(entry)) {
            fields.Clear();
        } else if (token.kind == XMLToken::kStartTag) {
            // Elements that are not fields are walked into, so a field may lie deeper inside its
            // entry.
            if (std::string* field = fields.Find(token.name))
                XMLRecognizer::AppendLine(*field, XMLRecognizer::ElementText(tokenizer, token));
        } else if (token.IsEndOf(entry)) {
            done();
        }
    }
}

} // namespace

void IDDBRecognizer::ReadSynonyms(const XMLToken& start)
{
    EntryFields synonym{{{"SynonymName", {}}, {"SynonymType", {}}}};
    std::string synonyms;
    std::string casNumbers;
    ReadEntries(*tokenizer, start, "Synonym", synonym, [&] {
        const std::string& name = synonym[0];
        if (name.empty())
            return;
        // The type is tested before the name, so a registry number is kept whatever the drug is
        // called. Other types, and entries without one, count as plain synonyms.
        if (synonym[1] == "CAS RN")
            AppendLine(casNumbers, name);
        else if (name != drugName_)
            AppendLine(synonyms, name);
    });
    AddIfNotEmpty("SY", synonyms);
    AddIfNotEmpty("RN", casNumbers);
}

// Sorts the company names into originators and licensees, and also writes one line per company.
// Name "A", parent "B" and relationship "Licensee" give "A (B): Licensee" in COMP and "A" in LI.
void IDDBRecognizer::ReadCompanies(const XMLToken& start)
{
    EntryFields company{
        {{"CompanyName", {}}, {"ParentName", {}}, {"DrugCompanyRelationship", {}}}};
    std::string originators;
    std::string licensees;
    std::string lines;
    ReadEntries(*tokenizer, start, "DrugCompany", company, [&] {
        const std::string& name = company[0];
        const std::string& parent = company[1];
        const std::string& relationship = company[2];
        if (name.empty())
            return;
        // A company without a relationship counts as an originator; whatever does not begin with
        // that word goes to the licensees.
        if (relationship.empty() || StartsWithIgnoringCase(relationship, "originator"))
            AppendLine(originators, name);
        else
            AppendLine(licensees, name);
        std::string line = name;
        // A parent that differs from the name only in the case of its letters would just repeat
        // it.
        if (!parent.empty() && !EqualsIgnoringAsciiCase(parent, name))
            line += " (" + parent + ")";
        if (!relationship.empty())
            line += ": " + relationship;
        AppendLine(lines, line);
    });
    AddIfNotEmpty("CO", originators);
    AddIfNotEmpty("LI", licensees);
    AddIfNotEmpty("COMP", lines);
}

// Joins all reasons into one text that carries only the date of the first dated entry, as in
// "date: reason; reason".
void IDDBRecognizer::ReadHistory(const XMLToken& start)
{
    EntryFields description{{{"UpdateDate", {}}, {"Reason", {}}}};
    std::string history;
    bool first = true;
    ReadEntries(*tokenizer, start, "UpdateDescription", description, [&] {
        // An undated entry is dropped before the flag is touched, so the next dated one can still
        // open the text.
        if (description[0].empty())
            return;
        if (first)
            history = NumericDate(description[0]) + ": ";
        else
            history += "; ";
        history += description[1];
        first = false;
    });
    AddIfNotEmpty("LA", history);
}

// Writes the same entries twice with different columns: DS has company, country, status and
// indication, PH has indication, status and country.
void IDDBRecognizer::ReadDevelopment(const XMLToken& start)
{
    EntryFields development{{{"CurrDevCompanyName", {}},
                             {"Country", {}},
                             {"DevelopmentStatus", {}},
                             {"CurrDevIndicationName", {}}}};
    std::string phases;
    std::string states;
    ReadEntries(*tokenizer, start, "DrugDevelopment", development, [&] {
        const std::string& company = development[0];
        const std::string& country = development[1];
        const std::string& status = development[2];
        const std::string& indication = development[3];
        // A company name alone says nothing about a development, so such an entry gives no row.
        if (country.empty() && status.empty() && indication.empty())
            return;
        AppendLine(states, company + '\t' + country + '\t' + status + '\t' + indication);
        AppendLine(phases, indication + '\t' + status + '\t' + country);
    });
    AddIfNotEmpty("PH", phases);
    AddIfNotEmpty("DS", states);
}

void IDDBRecognizer::ReadLink(const XMLToken& start)
{
    // Trimming comes first because Extract keeps leading blanks, and one of them would hide the
    // scheme from the prefix test below.
    std::string url(TrimWhiteSpace(ElementText(*tokenizer, start)));
    if (url.empty())
        return;
    if (!StartsWithIgnoringCase(url, "http://"))
        url = "http://" + url;
    record->AddTextItem("URL", url.c_str());
}

void IDDBRecognizer::ReadStructure(const XMLToken& start)
{
    std::string hex;
    {
        // The inner block limits the changed blank setting to the reading of this one text.
        const ScopedLeadingBlank blanks(*tokenizer, false);
        hex = ElementText(*tokenizer, start);
    }
    // Exports wrap the digits of a large picture over several lines.
    std::erase_if(hex, [](char c) { return IsWhiteSpace(c); });
    // Two digits a byte: the picture is never larger than half its text.
    const std::size_t size = hex.size() / 2;
    // The halving rounds down: seven digits give three bytes and the last digit is not used. With
    // no digit or a single one there is no picture and no item.
    if (size == 0)
        return;
    std::vector<unsigned char> bytes(size);
    const char* cursor = hex.data();
    // The loop does not move the cursor itself; it relies on DecodeHexByte to advance it past the
    // two digits.
    for (unsigned char& byte : bytes)
        byte = DecodeHexByte(cursor);
    auto item = std::make_unique<RawRecordItem>();
    item->name = "STR";
    item->SetPicture(RawRecordItem::kPictureBytes, std::move(bytes));
    item->format = "PNG";
    record->AddItem(std::move(item));
}

// The dates inside RecordHistory do not arrive here, because ReadHistory has already read that
// element. An empty date leaves the record's date as it was.
void IDDBRecognizer::ReadUpdateDate(const XMLToken& start)
{
    const std::string date = ShortDate(start);
    if (date.empty())
        return;
    record->recordDate = NumericDate(date);
    record->AddTextItem("UD", record->recordDate.c_str());
}

void IDDBRecognizer::ApplyLinkBase()
{
    RawRecordItem* url = record->FindItem("URL");
    gxApp* app = gxApp::Instance();
    // Records without a link, and runs without an application object to ask for the profile, keep
    // what they have.
    if (!url || !app)
        return;
    std::vector<char> buffer(1000, '\0');
    // The default is empty, so a site without the setting gets no characters back and its links
    // stay unchanged.
    if (app->GetSiteProfileString("Database", "IDdbLinkBase", "", buffer.data(),
                                  static_cast<int>(buffer.size())) <= 0)
        return;
    // The buffer is turned into a string up to its terminating zero, so its unused rest does not
    // reach the link.
    url->text = RebaseLink(url->text, buffer.data());
}
