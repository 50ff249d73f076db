/*
 * Gives the recognisers their shared helpers for turning elements into raw items. The static ones
 * keep no state; the others work on the tokenizer and record that Begin stored, so Begin has to
 * come first. An element is read by an ElementReader made from its start tag and run to its end
 * tag, which leaves the tokenizer just after the element for the caller's next token.
 */
#include "readers/xml/xmlrecognizer.h"

#include "readers/readertext.h"
#include "readers/xml/elementreader.h"
#include "readers/xml/xmltokenizer.h"

#include <string_view>

XMLRecognizer::~XMLRecognizer() = default;

int XMLRecognizer::HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 0;
}

unsigned char XMLRecognizer::DecodeHexByte(const char*& cursor)
{
    // The digits "4F" give 4 * 16 + 15 = 79. Two characters must be left at cursor: with only one,
    // the cursor would move past the string's terminator.
    const int high = HexDigitValue(cursor[0]);
    const int low = HexDigitValue(cursor[1]);
    cursor += 2;
    return static_cast<unsigned char>(high * 16 + low);
}

std::string XMLRecognizer::ElementText(XMLTokenizer& tokenizer, const XMLToken& start)
{
    std::string text;
    ElementReader element(tokenizer, start);
    XMLToken token;
    while (element.Next(token))
        if (token.kind == XMLToken::kText)
            AppendTextToken(text, token);
    return text;
}

void XMLRecognizer::AppendTextToken(std::string& text, const XMLToken& token)
{
    // The mode's blank is the first character of name, so copying from index 1 drops it. The test
    // for an empty name is needed because append throws when the start lies beyond the end.
    if (text.empty() && token.leadingBlank && !token.name.empty())
        text.append(token.name, 1);
    else
        text += token.name;
}

void XMLRecognizer::SkipElement(XMLTokenizer& tokenizer, const XMLToken& start)
{
    ElementReader element(tokenizer, start, false);
    element.SkipRest();
}

long XMLRecognizer::ReadElementLength(XMLTokenizer& tokenizer, const XMLToken& start)
{
    ElementReader element(tokenizer, start, false);
    element.SkipRest();
    // A start tag at 100 with its end tag at 180 gives 80, so the end tag itself is not counted.
    return element.EndPosition() >= 0 ? element.EndPosition() - start.position : 0;
}

bool XMLRecognizer::ReadRecordStart(const RecordInfo& info, XMLToken& start)
{
    // Nothing is read when the length is not positive or Begin has not run. NextToken skips white
    // space, so the position test is what rejects a start tag that stands later than the locator
    // says.
    return info.length > 0 && tokenizer && tokenizer->NextToken(start, true) &&
           start.kind == XMLToken::kStartTag && start.position == info.offset;
}

void XMLRecognizer::AppendLine(std::string& target, const std::string& text)
{
    if (text.empty())
        return;
    if (!target.empty())
        target += '\n';
    target += text;
}

void XMLRecognizer::Begin(XMLTokenizer& t)
{
    tokenizer = &t;
    // A record left over from an unfinished extraction is dropped here.
    record = std::make_unique<RawRecord>();
}

void XMLRecognizer::AddElementItem(const XMLToken& start, const char* itemName)
{
    const std::string text = ElementText(*tokenizer, start);
    const std::string_view kept = TrimTrailingWhiteSpace(text);
    if (!kept.empty() && record)
        record->AddTextItem(itemName, std::string(kept).c_str());
}

void XMLRecognizer::AppendElementText(const XMLToken& start, std::string& target)
{
    AppendLine(target, ElementText(*tokenizer, start));
}

void XMLRecognizer::AddChildrenItem(const XMLToken& start, const char* childName,
                                    const char* itemName)
{
    std::string lines;
    ElementReader element(*tokenizer, start);
    XMLToken token;
    // Next hands out tokens from deeper levels too, so a childName element matches at whatever
    // depth it stands. A match is read to its end tag at once, so one nested inside it adds to the
    // same line.
    while (element.Next(token))
        if (token.kind == XMLToken::kStartTag && token.name == childName)
            AppendElementText(token, lines);
    if (!lines.empty() && record)
        record->AddTextItem(itemName, lines.c_str());
}

void XMLRecognizer::SkipElement(const XMLToken& start)
{
    SkipElement(*tokenizer, start);
}
