#include "readers/xmlrecognizers/questelrecognizer.h"

#include "platform/text.h"
#include "readers/xml/elementreader.h"
#include "readers/xml/scopedleadingblank.h"
#include "readers/xml/xmltokenizer.h"

#include <string>

bool QuestelRecognizer::IsRecordStart(const XMLToken& token)
{
    return token.kind == XMLToken::kStartTag && EqualsIgnoringAsciiCase(token.name, "QOdocument");
}

std::unique_ptr<RecordInfo> QuestelRecognizer::MakeRecordInfo(const XMLToken& start,
                                                              XMLTokenizer& t)
{
    auto info = std::make_unique<RecordInfo>();
    info->system = kSystem;
    info->offset = start.position;
    ElementReader document(t, start, false);
    XMLToken token;
    while (document.Next(token)) {
        if (token.kind != XMLToken::kStartTag)
            continue;
        if (token.name == "QObase")
            AppendLine(info->database, ElementText(t, token));
        else if (token.name == "QOcopyright")
            AppendLine(info->copyright, ElementText(t, token));
    }
    // The length is set only when the reader knows where the document ended; otherwise it keeps
    // its initial value.
    if (document.EndPosition() >= 0)
        info->length = document.EndPosition() - info->offset;
    return info;
}

std::unique_ptr<RawRecord> QuestelRecognizer::Extract(const RecordInfo& info, XMLTokenizer& t)
{
    Begin(t);
    record->SetDatabase(info.database);
    record->copyright = info.copyright;
    const long end = info.offset + info.length;
    bool imagePending = false;
    XMLToken start;
    if (!ReadRecordStart(info, start))
        return TakeRecord();
    std::string value;
    // Only the exact value "1" announces pictures.
    imagePending = start.GetAttribute("img", value) && value == "1";
    ElementReader document(t, start);
    XMLToken token;
    while (t.Tell() < end && document.Next(token)) {
        // A link without a file name leaves imagePending set, so the search after the document
        // still takes place.
        if (token.kind == XMLToken::kStartTag && token.name == "QOfield")
            ReadField(token);
        else if (token.IsStartOf("QOlinkimage") && AddImage(token))
            imagePending = false;
    }
    if (imagePending)
        ReadTrailingImages();
    return TakeRecord();
}

bool QuestelRecognizer::AddImage(const XMLToken& token)
{
    std::string file;
    if (!token.GetAttribute("nomfich", file))
        return false;
    record->AddTextItem(kImageItem, file.c_str());
    return true;
}

void QuestelRecognizer::ReadTrailingImages()
{
    XMLToken token;
    while (tokenizer->NextToken(token, true)) {
        // The document's own end tag may still be ahead and is passed over. Any token not handled
        // here ends the search, so the start of the next document stops it before that document's
        // pictures could be added to this record.
        if (token.IsEndOf("QOdocument"))
            continue;
        if (token.IsStartOf("QOcpim"))
            SkipElement(token);
        else if (token.IsStartOf("QOlinkimage"))
            AddImage(token);
        else
            return;
    }
}

void QuestelRecognizer::ReadField(const XMLToken& start)
{
    // This object lives until the method returns, so its mode also covers the text that
    // ReadParagraph collects.
    const ScopedLeadingBlank blanks(*tokenizer, true);
    std::string name;
    std::string text;
    ElementReader field(*tokenizer, start);
    XMLToken token;
    while (field.Next(token)) {
        if (token.kind != XMLToken::kStartTag)
            continue;
        if (token.name == "QOfn") {
            AppendElementText(token, name);
        } else if (token.name == "QOpar") {
            const std::string paragraph = ReadParagraph(token);
            // The line break goes only between paragraphs that have text: "A", "" and "B" give "A"
            // and "B" on two adjacent lines.
            if (!text.empty() && !paragraph.empty())
                text += '\n';
            text += paragraph;
        }
    }
    if (!name.empty() && !text.empty())
        record->AddTextItem(name.c_str(), text.c_str());
}

std::string QuestelRecognizer::ReadParagraph(const XMLToken& start)
{
    std::string text;
    ElementReader paragraph(*tokenizer, start);
    XMLToken token;
    while (paragraph.Next(token)) {
        // Two element names stand for white space, a blank and a line break. Other tags add
        // nothing, so text inside nested markup is joined without a gap.
        if (token.kind == XMLToken::kText)
            AppendTextToken(text, token);
        else if (token.name == "QOis4")
            text += ' ';
        else if (token.name == "QOis3")
            text += '\n';
    }
    return text;
}
