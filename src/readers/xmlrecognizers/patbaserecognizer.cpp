/*
 * Reads patent families in two steps: first a locator with the family's number, offset and length,
 * then, from that locator, the raw record. Extraction hands each child element to Dispatch, which
 * picks one reader for it, and that reader adds the finished items. Repeated data such as
 * priorities and members is gathered into one item with a line for each entry and tabs between its
 * columns. The record being built is shared state: Begin must run before any reader, and
 * TakeRecord hands the result over at the end.
 */
#include "readers/xmlrecognizers/patbaserecognizer.h"

#include "platform/text.h"
#include "readers/readertext.h"
#include "readers/xml/elementreader.h"
#include "readers/xml/xmltokenizer.h"
#include "records/dates/datetime.h"

#include <array>
#include <string_view>

namespace {

// The containers of repeated children: element, child, item.
struct ChildList {
    const char* element;
    const char* child;
    const char* item;
};

// A further container of this shape needs only a new row here. Dispatch compares the element names
// exactly, letter case included.
constexpr std::array<ChildList, 8> kChildLists = {{
    {"PatentApplicants", "PatentApplicant", "PA"},
    {"PatentApplicantsNS", "PatentApplicantNS", "PANS"},
    {"Inventors", "Inventor", "IN"},
    {"InventorsNS", "InventorNS", "INNS"},
    {"IPC8s", "IPC8", "IC"},
    {"EPCs", "EPC", "EC"},
    {"UPCs", "UPC", "NCL"},
    {"Citations", "Citation", "CT"},
}};

// The date in "%04d-%02d-%02d" when it parses; date is left as written otherwise.
bool NormalizeDate(std::string& date, DateTime* parsed = nullptr)
{
    DateTime value;
    // A failure returns before parsed is written, so a caller may use that value only after a true
    // result.
    if (date.empty() || !value.ParseDateText(date))
        return false;
    value.FormatIsoDate(date);
    if (parsed)
        *parsed = value;
    return true;
}

} // namespace

bool PatBaseRecognizer::IsRecordStart(const XMLToken& token)
{
    return token.kind == XMLToken::kStartTag && EqualsIgnoringAsciiCase(token.name, "Family");
}

std::unique_ptr<RecordInfo> PatBaseRecognizer::MakeRecordInfo(const XMLToken& start,
                                                              XMLTokenizer& tokenizer)
{
    auto info = std::make_unique<RecordInfo>();
    info->database = kDatabase;
    info->system = kSystem;
    start.GetAttribute("number", info->accessionNumber);
    info->offset = start.position;
    // Extract adds this length to the offset to get the position where it stops reading.
    info->length = ReadElementLength(tokenizer, start);
    return info;
}

std::unique_ptr<RawRecord> PatBaseRecognizer::Extract(const RecordInfo& info,
                                                      XMLTokenizer& t)
{
    Begin(t);
    record->SetDatabase(info.database);
    record->accessionNumber = info.accessionNumber;
    const long end = info.offset + info.length;
    XMLToken start;
    if (ReadRecordStart(info, start)) {
        ElementReader family(t, start);
        XMLToken token;
        // The loop stops at the locator's end position or when the reader has no more tokens,
        // whichever comes first.
        while (t.Tell() < end && family.Next(token))
            if (token.IsStart())
                Dispatch(token);
    }
    // This comes after the children on purpose: a family number replaces the URL that ReadLink may
    // have set, while a family without a number keeps the linked one.
    if (!record->accessionNumber.empty()) {
        record->AddTextItem("AN", record->accessionNumber.c_str());
        record->url = std::string(kFamilyUrl) + record->accessionNumber;
    }
    return TakeRecord();
}

void PatBaseRecognizer::Dispatch(const XMLToken& token)
{
    const std::string& name = token.name;
    // A match returns at once, so a token goes to one reader only.
    for (const ChildList& list : kChildLists)
        if (name == list.element)
            return AddChildrenItem(token, list.child, list.item);
    if (name == "Title")
        return ReadTitle(token, "TI");
    if (name == "Abstract")
        return ReadTitle(token, "AB");
    if (name == "Priorities")
        return ReadPriorities(token);
    if (name == "FamilyInformation")
        return ReadFamilyMembers(token);
    if (name == "DesignatedStates")
        return ReadDesignatedStates(token);
    if (name == "Image")
        return ReadImage(token);
    if (name == "Link")
        return ReadLink(token);
    // The whole element has to be consumed here, or its inner elements would reach Dispatch as if
    // they were children of the family.
    SkipElement(token); // "Claims" and whatever this recogniser does not know
}

std::string PatBaseRecognizer::TrimTitle(const std::string& text)
{
    std::size_t end = text.size();
    // "Valve ; " shrinks from 8 characters to 5 and gives "Valve", while " ; " shrinks to nothing
    // and is therefore returned unchanged.
    while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == ';'))
        --end;
    return end == 0 ? text : text.substr(0, end);
}

void PatBaseRecognizer::AddIfNotEmpty(const char* name, const std::string& text)
{
    if (!text.empty())
        record->AddTextItem(name, text.c_str());
}

void PatBaseRecognizer::ReadTitle(const XMLToken& start, const char* itemName)
{
    std::string text;
    AppendElementText(start, text);
    AddIfNotEmpty(itemName, TrimTitle(text));
}

void PatBaseRecognizer::ReadPriorities(const XMLToken& start)
{
    std::string lines;
    std::string number;
    std::string date;
    std::string earliestText;
    DateTime earliest;
    bool anyParsed = false;
    ElementReader priorities(*tokenizer, start);
    XMLToken token;
    while (priorities.Next(token)) {
        if (token.IsStartOf("Priority")) {
            // Clearing at each start keeps a priority that lacks a number or date from inheriting
            // the previous one's.
            number.clear();
            date.clear();
        } else if (token.kind == XMLToken::kStartTag && token.name == "PR") {
            AppendElementText(token, number);
        } else if (token.kind == XMLToken::kStartTag && token.name == "PRD") {
            AppendElementText(token, date);
        } else if (token.IsEndOf("Priority")) {
            DateTime parsed;
            // The date is normalised before its line is written below. The anyParsed test keeps
            // the first date from being compared with an unset one. With 2003-05-01, 2001-02-10
            // and 2002-07-03 in turn, earliest ends as 2001-02-10; of two equal dates the first
            // stays.
            if (NormalizeDate(date, &parsed) && (!anyParsed || earliest > parsed)) {
                earliest = parsed;
                earliestText = date;
                anyParsed = true;
            }
            // One of the two values is enough for a line. The tab is written even when the other
            // is empty, so the date stays in the second column.
            if (!number.empty() || !date.empty())
                AppendLine(lines, number + '\t' + date);
        }
    }
    AddIfNotEmpty("PR", lines);
    // A date that did not parse still appears in its PR line as written, but it cannot become the
    // PRD item.
    if (anyParsed)
        AddIfNotEmpty("PRD", earliestText);
}

void PatBaseRecognizer::SplitPublicationNumber(std::string& number, std::string& kind)
{
    kind.clear();
    // Trailing blanks must go first, or the search for the last blank would find one of them and
    // the kind would come out empty.
    number = std::string(TrimTrailingBlanks(number));
    const std::size_t blank = number.rfind(' ');
    if (blank != std::string::npos) {
        kind = std::string(TrimBlanks(std::string_view(number).substr(blank + 1)));
        number.erase(blank);
    }
    // "EP1234567 A1" has by now become "EP1234567" with kind "A1", and the insertion makes it "EP
    // 1234567". A number that already has a blank in third place is left alone, and the size test
    // keeps index 2 within the text.
    if (number.size() > 2 && number[2] != ' ')
        number.insert(2, 1, ' ');
}

void PatBaseRecognizer::ReadFamilyMembers(const XMLToken& start)
{
    std::string members;
    std::string usNumbers;
    std::string applications;
    std::string firstNumber;
    std::string firstDate;
    bool haveFirst = false;
    std::string pn, pd, ap, apd;
    ElementReader family(*tokenizer, start);
    XMLToken token;
    while (family.Next(token)) {
        if (token.IsStartOf("FamilyMember")) {
            pn.clear();
            pd.clear();
            ap.clear();
            apd.clear();
        } else if (token.kind == XMLToken::kStartTag &&
                   (token.name == "PN" || token.name == "PD" || token.name == "AP" ||
                    token.name == "APD")) {
            // The condition above admits just four names, so the last branch can only mean APD.
            std::string& field = token.name == "PN"   ? pn
                                 : token.name == "PD" ? pd
                                 : token.name == "AP" ? ap
                                                      : apd;
            AppendElementText(token, field);
        } else if (token.IsEndOf("FamilyMember")) {
            // The date is normalised first because both the member line and the PDATE value are
            // taken from it.
            NormalizeDate(pd);
            if (!pn.empty()) {
                std::string kind;
                SplitPublicationNumber(pn, kind);
                if (StartsWithIgnoringCase(pn, "US")) {
                    AppendLine(usNumbers, pn);
                    // For US members a two-letter kind such as "AA" is shortened to "A", while
                    // "A1" and "B2" stay as they are. The USPN line holds the number without its
                    // kind.
                    if (kind.size() >= 2 && kind[1] == 'A')
                        kind.resize(1);
                }
                // The first member in document order that has a publication number supplies both
                // PNUM and PDATE, whatever the dates of the others. If it has no date, PDATE is
                // left out and not filled from a later member.
                if (!haveFirst) {
                    firstNumber = pn;
                    firstDate = pd;
                    haveFirst = true;
                }
                AppendLine(members, pn + '\t' + kind + '\t' + pd);
            }
            // Applications are collected apart from publications, so a member without a
            // publication number can still add a line here.
            if (!ap.empty() || !apd.empty())
                AppendLine(applications, ap + '\t' + apd);
        }
    }
    AddIfNotEmpty("PI", members);
    AddIfNotEmpty("USPN", usNumbers);
    AddIfNotEmpty("PNUM", firstNumber);
    AddIfNotEmpty("PDATE", firstDate);
    AddIfNotEmpty("AP", applications);
}

void PatBaseRecognizer::ReadDesignatedStates(const XMLToken& start)
{
    std::string states;
    ElementReader list(*tokenizer, start);
    XMLToken token;
    while (list.Next(token)) {
        if (token.kind != XMLToken::kStartTag || token.name != "DesignatedState")
            continue;
        const std::string state = ElementText(*tokenizer, token);
        // Skipping empty states avoids doubled blanks: "EP", "" and "US" give "EP US".
        if (state.empty())
            continue;
        if (!states.empty())
            states += ' ';
        states += state;
    }
    AddIfNotEmpty("DS", states);
}

std::string PatBaseRecognizer::ImageFileName(const std::string& src)
{
    static constexpr std::string_view kFile = "&file=";
    const std::size_t at = src.find(kFile);
    if (at == std::string::npos)
        return src;
    // From "view?id=7&file=ab.gif&size=2" this takes "ab.gif&size=2", and the cut at the next "&"
    // leaves "ab.gif".
    std::string name = src.substr(at + kFile.size());
    const std::size_t amp = name.find('&');
    if (amp != std::string::npos)
        name.erase(amp);
    return name;
}

void PatBaseRecognizer::ReadImage(const XMLToken& start)
{
    std::string sources;
    ElementReader image(*tokenizer, start);
    XMLToken token;
    while (image.Next(token))
        if (token.kind == XMLToken::kStartTag && token.name == "src")
            AppendElementText(token, sources);
    // Without any src text the name stays empty and no IMG item is added.
    AddIfNotEmpty("IMG", ImageFileName(sources));
}

void PatBaseRecognizer::ReadLink(const XMLToken& start)
{
    std::string url;
    ElementReader link(*tokenizer, start);
    XMLToken token;
    while (link.Next(token))
        if (token.kind == XMLToken::kStartTag && token.name == "src")
            AppendElementText(token, url);
    if (!url.empty())
        record->url = url;
}
