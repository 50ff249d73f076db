/*
 * Finds the Drug and Patent elements of an export, measures them, and later turns a measured
 * element into a record. Extract resets the members that collect data during a walk and hands over
 * to the drug or the patent reader, which fill the shared record. The rest are helpers for both
 * readers, for dates, paragraphs, links and items that are left out when empty.
 */
#include "readers/xmlrecognizers/iddbrecognizer.h"

#include "platform/text.h"
#include "readers/rawtextparalist.h"
#include "readers/xml/elementreader.h"
#include "readers/xml/scopedleadingblank.h"
#include "readers/xml/xmltokenizer.h"
#include "records/dates/datetime.h"

// Extract accepts the same two names, also without regard to case; the two tests must be changed
// together.
bool IDDBRecognizer::IsRecordStart(const XMLToken& token)
{
    return token.kind == XMLToken::kStartTag && (EqualsIgnoringAsciiCase(token.name, "Drug") ||
                                                 EqualsIgnoringAsciiCase(token.name, "Patent"));
}

std::unique_ptr<RecordInfo> IDDBRecognizer::MakeRecordInfo(const XMLToken& start,
                                                           XMLTokenizer& tokenizer)
{
    auto info = std::make_unique<RecordInfo>();
    info->database = start.name;
    info->system = rootName_.find("Custom") != std::string::npos ? rootName_ : kSystem;
    info->offset = start.position;
    tokenizer.SetKeepLeadingBlank(false);
    // Offset and length together give Extract the position at which its walk has to stop.
    info->length = ReadElementLength(tokenizer, start);
    return info;
}

std::unique_ptr<RawRecord> IDDBRecognizer::Extract(const RecordInfo& info, XMLTokenizer& t)
{
    const bool drug = EqualsIgnoringAsciiCase(info.database, "Drug");
    if (!drug && !EqualsIgnoringAsciiCase(info.database, "Patent"))
        return nullptr;
    Begin(t);
    const ScopedLeadingBlank blanks(t, true);
    // These members outlive a record, so values left from the last one would leak into this one,
    // and titleItem_ would point into a record already handed out.
    drugName_.clear();
    titleItem_ = nullptr;
    publicationNumber_.clear();
    applicationCountry_.clear();
    applicationNumber_.clear();
    applicationDate_.clear();
    XMLToken start;
    if (ReadRecordStart(info, start)) {
        const long end = info.offset + info.length;
        if (drug)
            ExtractDrug(start, end);
        else
            ExtractPatent(start, end);
    }
    return TakeRecord();
}

// A run at either end is shortened too, not removed: " a \n b" becomes " a b" with its leading
// blank.
std::string IDDBRecognizer::CollapseBlankRuns(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    bool inRun = false;
    for (const char c : text) {
        const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
        if (blank && inRun)
            continue;
        out += blank ? ' ' : c;
        inRun = blank;
    }
    return out;
}

// Text that cannot be parsed comes back cut to eight characters rather than empty, so callers get
// something to show.
std::string IDDBRecognizer::NumericDate(const std::string& text)
{
    std::string date = text.substr(0, 8);
    DateTime parsed;
    if (!date.empty() && parsed.ParseDateText(date))
        parsed.FormatIsoDate(date);
    return date;
}

// Keeps only the last part of the link: "x/y/12" with the base "b/" gives "b/12". The base loses
// its closing slash because the kept part brings its own; a link without a slash is returned
// unchanged.
std::string IDDBRecognizer::RebaseLink(const std::string& url, std::string base)
{
    if (!base.empty() && base.back() == '/')
        base.pop_back();
    const std::size_t slash = url.rfind('/');
    if (slash == std::string::npos)
        return url;
    return base + url.substr(slash);
}

// Adds to the list without clearing it, so ReadLicensing can gather several summaries. Text
// outside para and subtitle is ignored, while text in elements nested inside them is kept.
void IDDBRecognizer::ReadParagraphs(const XMLToken& start, RawTextParaList& list)
{
    bool open = false;
    int kind = RawTextPara::kText;
    std::string text;
    ElementReader element(*tokenizer, start);
    XMLToken token;
    while (element.Next(token)) {
        if (token.kind == XMLToken::kStartTag && (token.name == "para" || token.name == "subtitle")) {
            open = true;
            kind = token.name == "para" ? RawTextPara::kText : RawTextPara::kHeading;
            text.clear();
        } else if (token.kind == XMLToken::kText && open) {
            AppendTextToken(text, token);
        } else if (token.kind == XMLToken::kEndTag && open &&
                   (token.name == "para" || token.name == "subtitle")) {
            list.Add(CollapseBlankRuns(text), kind);
            open = false;
        }
    }
}

std::string IDDBRecognizer::ShortDate(const XMLToken& start)
{
    // Leading blanks would use up some of the eight characters that are kept.
    const ScopedLeadingBlank blanks(*tokenizer, false);
    return ElementText(*tokenizer, start).substr(0, 8);
}

std::string IDDBRecognizer::StrippedText(const XMLToken& start)
{
    const std::string text = ElementText(*tokenizer, start);
    return std::string(TrimWhiteSpace(text));
}

void IDDBRecognizer::AddIfNotEmpty(const char* name, const std::string& text)
{
    if (!text.empty())
        record->AddTextItem(name, text.c_str());
}

void IDDBRecognizer::SetAccessionFrom(const XMLToken& token, const char* attribute)
{
    std::string id;
    if (!token.GetAttribute(attribute, id))
        return;
    record->accessionNumber = id;
    record->AddTextItem("AN", id.c_str());
}
