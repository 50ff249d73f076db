// The Patent records of IDdb and Thomson Pharma exports.
#include "readers/xmlrecognizers/iddbrecognizer.h"

#include "readers/rawtextparalist.h"
#include "readers/readertext.h"
#include "readers/xml/elementreader.h"
#include "readers/xml/xmltokenizer.h"
#include "records/dates/datetime.h"
#include "records/text/texthelpers.h"

#include <array>

namespace {

// The drug reader has a type of the same name; the unnamed namespaces keep the two apart.
struct ChildList {
    const char* element;
    const char* child;
    const char* item;
};

constexpr std::array<ChildList, 4> kCitationChildLists = {{
    {"ActionList", "ActionName", "AC"},
    {"IndicationList", "IndicationName", "IN"},
    {"TechnologyList", "TechnologyName", "TE"},
    {"ClassList", "ClassName", "CL"},
}};

// A section is stored twice: its joined text under item, and its paragraphs under heading within
// the whole abstract.
struct Section {
    const char* element;
    const char* item;
    const char* heading;
};

// The order of the rows has no effect on the abstract, whose sections follow the export.
constexpr std::array<Section, 6> kAbstractSections = {{
    {"CompoundName", "DR", "Compound Name"},
    {"Novelty", "NOV", "Novelty"},
    {"Advantage", "ADV", "Advantage"},
    {"Biology", "BIO", "Biology"},
    {"Example", "EX", "Example"},
    {"Chemistry", "CHEM", "Chemistry"},
}};

// This text is kept out of the DR item but still appears under its heading in the abstract.
constexpr const char* kNoCompoundName = "None Given";

} // namespace

// The walk only collects the publication and application data in members. The items are written
// afterwards, because country and number come from separate elements that may arrive in either
// order.
void IDDBRecognizer::ExtractPatent(const XMLToken& start, long end)
{
    DispatchPatent(start);
    ElementReader patent(*tokenizer, start);
    XMLToken token;
    while (tokenizer->Tell() < end && patent.Next(token))
        if (token.IsStart())
            DispatchPatent(token);
    // The number comes from the citation's publication, so this text is built only after the
    // citation has been read.
    if (!publicationNumber_.empty())
        record->AddTextItem("DR", ("Compound from patent " + publicationNumber_).c_str());
    if (!applicationNumber_.empty()) {
        // Country "US" and number "123" give "US 123"; without a country the number stands alone,
        // with no blank before it.
        const std::string number = applicationCountry_.empty()
                                       ? applicationNumber_
                                       : applicationCountry_ + " " + applicationNumber_;
        record->AddTextItem("ANUM", number.c_str());
    }
    AddIfNotEmpty("ADATE", applicationDate_);
}

// Unlike the drug dispatcher, this one skips elements it does not know, with everything inside
// them. A new wrapper must therefore be listed here, as PatentDetail is, before its children can
// be seen.
void IDDBRecognizer::DispatchPatent(const XMLToken& token)
{
    const std::string& name = token.name;
    if (name == "Patent")
        return SetAccessionFrom(token, "ID"); // and its content is walked into
    if (name == "PatentDetail")
        return; // walked into
    if (name == "PatentCitation")
        return ReadCitation(token);
    if (name == "ApplicationCountry")
        return AppendElementText(token, applicationCountry_);
    if (name == "ApplicationNumber")
        return AppendElementText(token, applicationNumber_);
    if (name == "ApplicationDate") {
        const std::string date = ShortDate(token);
        // An empty date does not wipe out one read earlier; otherwise the last one read wins.
        if (!date.empty())
            applicationDate_ = NumericDate(date);
        return;
    }
    if (name == "AssigneeList")
        return ReadSplitList(token, "PA");
    if (name == "InventorsList")
        return ReadSplitList(token, "INV");
    if (name == "InventorsAbstract")
        return ReadInventorsAbstract(token);
    if (name == "PublicationList")
        return ReadPublications(token);
    if (name == "PFA")
        return ReadAbstractSections(token);
    if (name == "PriorityList")
        return ReadPriorities(token);
    if (name == "URLLink")
        return AddElementItem(token, "URL");
    SkipElement(token); // "Generic" and whatever else
}

// Gathers the title and the dates over the whole citation and writes them at its end, since a
// better title or a later date may still follow. The lists and the publication number are added as
// they are met.
void IDDBRecognizer::ReadCitation(const XMLToken& start)
{
    std::string title;
    bool enhanced = false;
    DateTime latest;
    bool dated = false;
    ElementReader citation(*tokenizer, start);
    XMLToken token;
    while (citation.Next(token)) {
        if (token.kind != XMLToken::kStartTag)
            continue;
        const std::string& name = token.name;
        // The flag is needed because a continue inside the table loop would only go on to the next
        // row, not to the next token.
        bool listed = false;
        for (const ChildList& list : kCitationChildLists)
            if (name == list.element) {
                AddChildrenItem(token, list.child, list.item);
                listed = true;
            }
        if (listed)
            continue;
        // The title comes from the first Title with text, unless an EnhancedTitle has been read.
        // Once there is a title, further Title elements fall through to the skip at the end.
        if (name == "Publication") {
            ReadCitationPublication(token);
        } else if (name == "Title" && title.empty()) {
            AppendElementText(token, title);
        } else if (name == "EnhancedTitle") {
            const std::string text = ElementText(*tokenizer, token);
            // The first enhanced title with text replaces a plain one, wherever it stands; later
            // enhanced titles change nothing.
            if (!text.empty() && !enhanced) {
                title = text;
                enhanced = true;
            }
        } else if (name == "AddedDate" || name == "UpdateDate") {
            DateTime date;
            // Both kinds of date compete and the latest is kept. The dated flag is tested first,
            // because before the first parsed date there is nothing to compare with. Texts that
            // cannot be parsed are ignored.
            if (date.ParseDateText(ShortDate(token)) && (!dated || date > latest)) {
                latest = date;
                dated = true;
            }
        } else {
            SkipElement(token);
        }
    }
    AddIfNotEmpty("TI", title);
    // Without a parsed date the record's date stays untouched and there is no UD item.
    if (dated) {
        latest.FormatIsoDate(record->recordDate);
        record->AddTextItem("UD", record->recordDate.c_str());
    }
}

void IDDBRecognizer::ReadCitationPublication(const XMLToken& start)
{
    // A CDLID replaces the accession number taken earlier from the ID of the Patent element; when
    // the attribute is missing, that number stays.
    SetAccessionFrom(start, "CDLID");
    std::string country;
    std::string number;
    ElementReader publication(*tokenizer, start);
    XMLToken token;
    while (publication.Next(token)) {
        if (token.kind != XMLToken::kStartTag)
            continue;
        if (token.name == "PublicationCountry")
            AppendElementText(token, country);
        else if (token.name == "PublicationNumber")
            AppendElementText(token, number);
        else
            SkipElement(token);
    }
    // Clearing the member keeps the number of an earlier publication from being named in the DR
    // text that ExtractPatent writes.
    if (country.empty() && number.empty()) {
        publicationNumber_.clear();
        return;
    }
    publicationNumber_ = country + " " + number;
    record->AddTextItem("PN", publicationNumber_.c_str());
}

// Splits the text at semicolons and trims the blanks around the parts: "A; B;C" gives the parts
// "A", "B" and "C".
void IDDBRecognizer::ReadSplitList(const XMLToken& start, const char* itemName)
{
    std::string rest = ElementText(*tokenizer, start);
    std::string lines;
    for (;;) {
        const std::size_t semicolon = rest.find(';');
        // Without a semicolon the position is npos and substr takes all that is left, so the last
        // part is handled before the loop ends. The copy into a string is made while rest still
        // holds the characters.
        AppendLine(lines, std::string(TrimBlanks(std::string_view(rest).substr(0, semicolon))));
        if (semicolon == std::string::npos)
            break;
        rest.erase(0, semicolon + 1);
    }
    AddIfNotEmpty(itemName, lines);
}

// A single paragraph becomes a plain text item without its kind, several stay a paragraph list,
// and none gives no item.
void IDDBRecognizer::ReadInventorsAbstract(const XMLToken& start)
{
    auto paragraphs = std::make_unique<RawTextParaList>();
    ReadParagraphs(start, *paragraphs);
    if (paragraphs->Count() == 1)
        record->AddTextItem("ABIN", (*paragraphs)[0].text.c_str());
    else if (paragraphs->Count() > 1)
        record->AddParagraphItem("ABIN", std::move(paragraphs));
}

// Collects one publication between its start and end tags and writes it at the end tag. PI gets
// number, status and date, USPN repeats the American numbers, and DS lists the designated states.
void IDDBRecognizer::ReadPublications(const XMLToken& start)
{
    std::string country, number, date, status, states;
    std::string publications, usNumbers, designated;
    ElementReader list(*tokenizer, start);
    XMLToken token;
    while (list.Next(token)) {
        // Status, date and states are often tied to a single publication, so all fields are
        // emptied here lest they pass to the next one.
        if (token.IsStartOf("Publication")) {
            country.clear();
            number.clear();
            date.clear();
            status.clear();
            states.clear();
        } else if (token.kind == XMLToken::kStartTag) {
            const std::string& name = token.name;
            if (name == "PublicationCountry")
                country = StrippedText(token);
            else if (name == "PublicationNumber")
                number = StrippedText(token);
            else if (name == "PublicationStatusCode")
                status = StrippedText(token);
            else if (name == "DesignatedStates")
                states = StrippedText(token);
            else if (name == "PublicationDate")
                date = NumericDate(ShortDate(token));
            else
                SkipElement(token);
        } else if (token.IsEndOf("Publication")) {
            std::string text = country;
            // The blank is set only between two parts, so a lone number or country stands without
            // one. "US" and "123" give "US 123".
            if (!country.empty() && !number.empty())
                text += ' ';
            text += number;
            // A publication with neither country nor number has nothing to be listed by, and its
            // status, date and states are dropped with it.
            if (text.empty())
                continue;
            if (country == "US")
                AppendLine(usNumbers, text);
            AppendLine(publications, text + '\t' + status + '\t' + date);
            if (!states.empty())
                AppendLine(designated, text + "\t-\t" + states);
        }
    }
    AddIfNotEmpty("PI", publications);
    AddIfNotEmpty("USPN", usNumbers);
    AddIfNotEmpty("DS", designated);
}

// Builds the AB item from the known sections in the order of the export, while ReadSection also
// gives each its own item. Classifications are set aside and end up last, wherever they stood.
void IDDBRecognizer::ReadAbstractSections(const XMLToken& start)
{
    auto abstract = std::make_unique<RawTextParaList>();
    std::string classification;
    ElementReader pfa(*tokenizer, start);
    XMLToken token;
    while (pfa.Next(token)) {
        if (token.kind != XMLToken::kStartTag || token.name == "Abstract")
            continue; // the abstract's content is walked into
        if (token.name == "Classification") {
            AppendLine(classification, StrippedText(token));
            continue;
        }
        // The pointer leads into the constant table. Null after the search means an unknown
        // element, which is skipped with its content.
        const Section* section = nullptr;
        for (const Section& s : kAbstractSections)
            if (token.name == s.element)
                section = &s;
        if (section)
            ReadSection(token, section->item, section->heading, *abstract);
        else
            SkipElement(token);
    }
    // The heading is added only when there is text to put under it.
    if (!classification.empty()) {
        abstract->AddHeading("Classification");
        abstract->AddText(classification);
    }
    if (!abstract->IsEmpty())
        record->AddParagraphItem("AB", std::move(abstract));
}

void IDDBRecognizer::ReadSection(const XMLToken& start, const char* itemName,
                                 const char* heading, RawTextParaList& abstract)
{
    RawTextParaList paragraphs;
    ReadParagraphs(start, paragraphs);
    // Returning here keeps a heading without paragraphs out of the abstract.
    if (paragraphs.IsEmpty())
        return;
    std::string joined;
    // The text is joined before TakeAll hands the paragraphs over to the abstract.
    paragraphs.JoinText(joined);
    const std::string text(TrimBlanks(joined));
    if (!(std::string_view(itemName) == "DR" && text == kNoCompoundName))
        AddIfNotEmpty(itemName, text);
    abstract.AddHeading(heading);
    abstract.TakeAll(paragraphs);
}

// Writes one row per priority and finds the earliest date among them on the way. Dates of
// 1999-03-02 and 1998-07-01 give a PRD of 1998-07-01.
void IDDBRecognizer::ReadPriorities(const XMLToken& start)
{
    std::string country, number, date;
    std::string lines;
    DateTime earliest;
    bool dated = false;
    ElementReader list(*tokenizer, start);
    XMLToken token;
    while (list.Next(token)) {
        if (token.IsStartOf("Priority")) {
            country.clear();
            number.clear();
            date.clear();
        } else if (token.kind == XMLToken::kStartTag) {
            if (token.name == "PriorityCountry") {
                country = StrippedText(token);
            } else if (token.name == "PriorityNumber") {
                number = StrippedText(token);
            } else if (token.name == "PriorityDate") {
                date = ShortDate(token);
                DateTime parsed;
                // Only a parsed date is rewritten and takes part in the comparison; other text
                // goes into the row as it was read.
                if (!date.empty() && parsed.ParseDateText(date)) {
                    if (!dated || earliest > parsed)
                        earliest = parsed;
                    dated = true;
                    parsed.FormatIsoDate(date);
                }
            } else {
                SkipElement(token);
            }
        } else if (token.IsEndOf("Priority")) {
            AppendLine(lines, country + " " + number + '\t' + date);
        }
    }
    AddIfNotEmpty("PRAI", lines);
    // PRD depends on a parsed date, not on the rows: priorities with unreadable dates still give
    // PRAI.
    if (dated) {
        std::string text;
        earliest.FormatIsoDate(text);
        record->AddTextItem("PRD", text.c_str());
    }
}
