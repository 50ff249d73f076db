/*
 * Scanning and extraction are two separate passes over a patent element. The scan notes where the
 * element starts and how long it is, and Extract later returns to that offset and hands each start
 * tag to a method by element name. Those methods share one tokenizer and consume the element they
 * are given, so the caller's loop goes on behind it; an element without a method is walked into
 * instead. Values of a bibliographic section that belong on joint lines gather in a Section and
 * become items when the section ends, while single items go straight into the record.
 */
#include "readers/xmlrecognizers/delphionrecognizer.h"

#include "platform/text.h"
#include "readers/rawtextparalist.h"
#include "readers/readertext.h"
#include "readers/xml/elementreader.h"
#include "readers/xml/xmltokenizer.h"
#include "records/dates/datetime.h"

#include <array>
#include <map>
#include <string_view>

namespace {

// One row sends the texts of every child of that name inside the element to a single item, so a
// further plain list needs a new row and no new code.
struct ChildList {
    const char* element;
    const char* child;
    const char* item;
};

constexpr std::array<ChildList, 5> kChildLists = {{
    {"ipcClassification", "ipc", "IC"},
    {"eclaClassification", "ecla", "EC"},
    {"inventors", "fullName", "IN"},
    {"assignees", "fullName", "PA"},
    {"examiners", "examiner", "EXNAM"},
}};

// These elements are passed over whole because unknown elements are walked into: a "documentId"
// inside a cited reference would otherwise be taken for a publication of this patent.
constexpr std::array<const char*, 7> kSkippedInSection = {
    "embodiments",       "domesticReference",       "domesticForwardReference",
    "domesticBackwardReference", "foreignReference", "foreignForwardReference",
    "foreignBackwardReference"};

bool IsSkippedInSection(const std::string& name)
{
    for (const char* skipped : kSkippedInSection)
        if (name == skipped)
            return true;
    return false;
}

} // namespace

bool DelphionRecognizer::IsRecordStart(const XMLToken& token)
{
    // An empty tag has no content to extract and starts no record. The record's name is compared
    // without regard to case, unlike the section names below, which must match exactly.
    return token.kind == XMLToken::kStartTag && EqualsIgnoringAsciiCase(token.name, "patent");
}

std::unique_ptr<RecordInfo> DelphionRecognizer::MakeRecordInfo(const XMLToken& start,
                                                               XMLTokenizer& tokenizer)
{
    auto info = std::make_unique<RecordInfo>();
    // The tag's name is kept as written in the file; Extract compares it again, ignoring case,
    // before it reads anything.
    info->database = start.name;
    info->system = kSystem;
    info->offset = start.position;
    info->length = ReadElementLength(tokenizer, start);
    return info;
}

std::unique_ptr<RawRecord> DelphionRecognizer::Extract(const RecordInfo& info, XMLTokenizer& t)
{
    if (!EqualsIgnoringAsciiCase(info.database, "patent"))
        return nullptr;
    Begin(t);
    const long end = info.offset + info.length;
    XMLToken start;
    if (ReadRecordStart(info, start)) {
        ElementReader patent(t, start);
        XMLToken token;
        // The position is tested before another token is taken, so reading stops at the end
        // measured by the scan. When the start tag cannot be read again, the record is still
        // returned, without the items of this loop.
        while (t.Tell() < end && patent.Next(token))
            if (token.IsStart())
                Dispatch(token);
    }
    return TakeRecord();
}

void DelphionRecognizer::AddIfNotEmpty(const char* name, const std::string& text)
{
    if (!text.empty())
        record->AddTextItem(name, text.c_str());
}

// The skipped elements need their own branch, since walking into a description would dispatch
// whatever bears a known name inside it.
void DelphionRecognizer::Dispatch(const XMLToken& token)
{
    // Elements not named here are walked into: their children are dispatched the same way.
    if (token.name == "bibliographicInformation")
        ReadBibliographic(token);
    else if (token.name == "abstract")
        ReadAbstract(token);
    else if (token.name == "claims")
        ReadClaims(token);
    else if (token.name == "description" || token.name == "imageInformation")
        SkipElement(token);
}

void DelphionRecognizer::ReadBibliographic(const XMLToken& start)
{
    // The lists live as long as this one element, so several "documentId" entries give one PI item
    // with a line for each numbered one.
    Section section;
    ElementReader bibliographic(*tokenizer, start);
    XMLToken token;
    while (bibliographic.Next(token))
        if (token.IsStart())
            DispatchBibliographic(token, section);
    AddIfNotEmpty("PI", section.publications);
    AddIfNotEmpty("USPN", section.usNumbers);
    // Lists of empty lines alone say nothing.
    const auto hasText = [](const std::string& list) {
        return list.find_first_not_of('\n') != std::string::npos;
    };
    // Three filing entries without dates leave "\n\n" in the date list, which is not empty yet
    // holds nothing, and no ADATE is written. With one date among them the empty lines stay,
    // because they keep the dates beside their applications.
    if (hasText(section.applicationNumbers))
        AddIfNotEmpty("ANUM", section.applicationNumbers);
    if (hasText(section.applicationDates))
        AddIfNotEmpty("ADATE", section.applicationDates);
    AddIfNotEmpty("PRAI", section.priorities);
    AddIfNotEmpty("PRD", section.earliestPriority);
}

void DelphionRecognizer::DispatchBibliographic(const XMLToken& token, Section& section)
{
    if (token.kind == XMLToken::kEmptyTag)
        return; // nothing inside, and nothing after it is taken for its content
    const std::string& name = token.name;
    for (const ChildList& list : kChildLists)
        if (name == list.element)
            return AddChildrenItem(token, list.child, list.item);
    if (name == "title")
        return AddElementItem(token, "TI");
    if (name == "documentId") {
        ReadDocumentId(token, section);
        // Cleared after the call, because ReadDocumentId still needs the flag to know that it is
        // reading the first entry.
        section.firstDocument = false;
        return;
    }
    if (name == "domesticFilingData")
        return ReadFilingData(token, section);
    if (name == "priorityData")
        return ReadPriority(token, section);
    if (name == "domesticClassification")
        return ReadUsClassification(token);
    if (IsSkippedInSection(name))
        return SkipElement(token);
    // "family", "pan", "designatedCountries" and the rest are walked into.
}

namespace {

// The texts of the children of an element, by child name; repeated children are joined by
// LF. Elements inside the children are not looked at apart.
std::map<std::string, std::string> ChildTexts(XMLTokenizer& tokenizer, const XMLToken& start,
                                              std::initializer_list<const char*> wanted)
{
    std::map<std::string, std::string> texts;
    ElementReader element(tokenizer, start);
    XMLToken token;
    while (element.Next(token)) {
        // An empty tag has no text and no end tag to read up to, so it is left out before
        // ElementText could be called on it.
        if (token.kind != XMLToken::kStartTag)
            continue;
        for (const char* name : wanted)
            if (token.name == name) {
                // ElementText reads the child's content, so the loop goes on behind the child; two
                // "country" children "US" and "CA" give "US\nCA".
                XMLRecognizer::AppendLine(texts[name], XMLRecognizer::ElementText(tokenizer, token));
                break;
            }
    }
    return texts;
}

// The first line of a text.
std::string FirstLine(const std::string& text)
{
    // Without an LF, find gives npos and substr returns the whole text.
    return text.substr(0, text.find('\n'));
}

} // namespace

void DelphionRecognizer::ReadDocumentId(const XMLToken& start, Section& section)
{
    auto texts = ChildTexts(*tokenizer, start, {"documentNumber", "documentDate", "country", "kindCode"});
    // Asking the map for a missing child inserts an empty string, so the four names can be used
    // without a test. References into a std::map stay valid while further keys are inserted.
    const std::string& number = texts["documentNumber"];
    const std::string& country = texts["country"];
    const std::string& kind = texts["kindCode"];
    const std::string& date = texts["documentDate"];
    if (!number.empty()) {
        // Country "US", number "6123456", kind "A" and date "2000-09-26" give the PI line "US
        // 6123456", "A", "2000-09-26" with tabs between the three parts; the tabs stay even where
        // kind or date is missing.
        const std::string publication = country + " " + number;
        AppendLine(section.publications, publication + '\t' + kind + '\t' + date);
        if (country.compare(0, 2, "US") == 0)
            AppendLine(section.usNumbers, publication);
        // Each numbered publication gets a PNUM item of its own, whereas PI and USPN collect
        // theirs as lines of one item.
        record->AddTextItem("PNUM", publication.c_str());
    }
    // The link and the accession number come from the first entry alone; the accession number has
    // no blanks, as in "US6123456A".
    if (section.firstDocument) {
        record->AddTextItem("URL", DetailsUrl(country, number, kind).c_str());
        record->accessionNumber = country + number + kind;
    }
}

std::string DelphionRecognizer::DetailsUrl(const std::string& country, const std::string& number,
                                           const std::string& kind)
{
    std::size_t letters = 0;
    while (letters < number.size() && IsAsciiAlpha(number[letters]))
        ++letters;
    // "US", "6123456", "B1" has no leading letters and seven characters, so one zero goes in
    // before the digits: "US06123456B1". The zeros must follow the letters, which is why the
    // number is added in two pieces.
    std::string url = std::string(kDetailsUrl) + country + number.substr(0, letters);
    // The size is tested first because the subtraction is unsigned: for a longer number it would
    // wrap round to a huge count. A number of eight or more characters is used unpadded.
    if (number.size() < 8)
        url.append(8 - number.size(), '0');
    url += number.substr(letters);
    url += kind;
    if (kind.size() < 2)
        url.append(2 - kind.size(), '_');
    return url;
}

void DelphionRecognizer::ReadFilingData(const XMLToken& start, Section& section)
{
    // One line in each list per filing entry, an empty one where the entry has no date (or
    // no number), so that the n-th date stays with the n-th application.
    auto texts = ChildTexts(*tokenizer, start, {"applicationNumber", "filingDate", "country"});
    // The separator depends on the count of entries and not on whether the list is empty, so an
    // empty first line is kept: no date and then "1999-05-01" gives "\n1999-05-01". Both lists
    // must be appended to before the count goes up.
    const auto appendAligned = [&section](std::string& list, std::string_view line) {
        if (section.filings > 0)
            list += '\n';
        list += line;
    };
    // Trimming removes the joining blank when country or number is missing, and leaves an empty
    // line when both are. The joined string is a temporary that lives until the call returns,
    // which is long enough for the string_view.
    appendAligned(section.applicationNumbers,
                  TrimWhiteSpace(texts["country"] + " " + texts["applicationNumber"]));
    appendAligned(section.applicationDates, texts["filingDate"]);
    ++section.filings;
}

void DelphionRecognizer::ReadPriority(const XMLToken& start, Section& section)
{
    // One line per priority with its one date; the record's earliest priority date is PRD.
    auto texts = ChildTexts(*tokenizer, start, {"applicationNumber", "filingDate", "country"});
    const std::string date = FirstLine(texts["filingDate"]);
    const std::string number = FirstLine(texts["applicationNumber"]);
    // Either value alone is enough for a line; an entry with neither gives none, so PRAI needs no
    // test for empty lines.
    if (number.empty() && date.empty())
        return;
    AppendLine(section.priorities, texts["country"] + " " + number + '\t' + date);
    DateTime parsed;
    if (!date.empty() && parsed.ParseDateText(date)) {
        std::string iso;
        parsed.FormatIsoDate(iso);
        // Year, month and day have fixed widths, so comparing the texts compares the dates:
        // "1998-12-31" sorts before "1999-01-05". A date that cannot be parsed still stands in its
        // PRAI line but has no part in PRD.
        if (section.earliestPriority.empty() || iso < section.earliestPriority)
            section.earliestPriority = iso;
    }
}

void DelphionRecognizer::ReadUsClassification(const XMLToken& start)
{
    std::string lines;
    ElementReader classification(*tokenizer, start);
    XMLToken token;
    while (classification.Next(token)) {
        if (token.kind != XMLToken::kStartTag || token.name != "uspc")
            continue;
        auto texts = ChildTexts(*tokenizer, token, {"mainclass", "subclass"});
        // Main class "435" and subclass "6" become "435.6"; without a subclass the line is "435",
        // with no trailing point.
        std::string line = texts["mainclass"];
        if (!texts["subclass"].empty())
            line += "." + texts["subclass"];
        AppendLine(lines, line);
    }
    AddIfNotEmpty("NCL", lines);
}

void DelphionRecognizer::ReadParagraphs(const XMLToken& start, RawTextParaList& all,
                                        RawTextParaList* firstClaim)
{
    // The first claim is the first "PAR" paragraph and the "PA1" paragraphs directly after it. For
    // PAC, PAR, PA1, PA1, PAR the heading leaves the state at NotStarted, the next three are
    // taken, and the last PAR closes the claim for good.
    enum class FirstClaim { NotStarted, Open, Closed };
    FirstClaim state = FirstClaim::NotStarted;
    ElementReader element(*tokenizer, start);
    XMLToken token;
    while (element.Next(token)) {
        if (!token.IsStartOf("paragraph"))
            continue;
        std::string type;
        token.GetAttribute("type", type);
        const std::string text = ElementText(*tokenizer, token);
        // The full list takes every paragraph whatever its type; one without a type attribute
        // leaves type empty and counts as text.
        if (type == "PAC")
            all.AddHeading(text);
        else
            all.AddText(text);
        if (!firstClaim || state == FirstClaim::Closed)
            continue;
        if (state == FirstClaim::NotStarted && type == "PAR") {
            state = FirstClaim::Open;
            firstClaim->AddText(text);
        } else if (state == FirstClaim::Open) {
            // Any other type closes the claim, a heading included, so a later "PA1" belonging to
            // another claim is not added.
            if (type == "PA1")
                firstClaim->AddText(text);
            else
                state = FirstClaim::Closed;
        }
    }
}

void DelphionRecognizer::ReadAbstract(const XMLToken& start)
{
    auto paragraphs = std::make_unique<RawTextParaList>();
    ReadParagraphs(start, *paragraphs, nullptr);
    // A single paragraph is stored as plain text and loses its distinction between heading and
    // text; two or more keep it in a paragraph item, and none gives no item.
    if (paragraphs->Count() == 1)
        record->AddTextItem("AB", (*paragraphs)[0].text.c_str());
    else if (paragraphs->Count() > 1)
        record->AddParagraphItem("AB", std::move(paragraphs));
}

void DelphionRecognizer::ReadClaims(const XMLToken& start)
{
    auto all = std::make_unique<RawTextParaList>();
    auto first = std::make_unique<RawTextParaList>();
    // The first claim is lent as a plain pointer and filled in the same pass as the full list, so
    // the element is read once. Without a "PAR" paragraph it stays empty and no CLM1 is written.
    ReadParagraphs(start, *all, first.get());
    if (!all->IsEmpty())
        record->AddParagraphItem("CLM", std::move(all));
    if (!first->IsEmpty())
        record->AddParagraphItem("CLM1", std::move(first));
}
