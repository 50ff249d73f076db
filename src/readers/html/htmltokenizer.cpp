/*
 * Cuts a page into tokens without remembering earlier tags, so nesting is left to the caller.
 * ReadToken skips white space, then either passes character data to ReadText or has ReadTagText
 * collect a whole tag, which LookUpTag classifies to decide how much of it is returned. Calls
 * share the input's position, each continuing where the last one stopped.
 */
#include "readers/html/htmltokenizer.h"

#include "platform/text.h"
#include "readers/html/htmltoken.h"
#include "readers/readertext.h"

#include <array>
#include <string_view>

namespace {

struct KnownTag {
    std::string_view name;
    int token;
    bool keepsAttributes;
};

// Searched in this order: "BR" before "BR/", the marker with and without a blank.
constexpr std::array<KnownTag, 15> kTags = {{
    {"FONT", htmltoken::kFont, false},
    {"TABLE", htmltoken::kTable, true},
    {"TD", htmltoken::kTd, false},
    {"TH", htmltoken::kTh, false},
    {"TR", htmltoken::kTr, false},
    {"A", htmltoken::kA, true},
    {"IMG", htmltoken::kImg, true},
    {"TITLE", htmltoken::kTitle, false},
    {"SCRIPT", htmltoken::kScript, false},
    {"FORM", htmltoken::kForm, true},
    {"BODY", htmltoken::kBody, false},
    {"BR", htmltoken::kBr, false},
    {"BR/", htmltoken::kBr, false},
    {"!--VORLIN", htmltoken::kMarker, true},
    {"!-- VORLIN", htmltoken::kMarker, true},
}};

constexpr std::string_view kScriptEnd = "</script>";
constexpr std::string_view kNbsp = "&nbsp;";

bool IsSpace(int c)
{
    // The end value is tested before the cast, which would turn it into an ordinary character.
    return c != StreamWindow::kEnd && IsWhiteSpace(static_cast<char>(c));
}

bool IsAsciiLetterByte(int c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

int HTMLTokenizer::LookUpTag(const std::string& tag, std::size_t& nameLength,
                             bool& keepsAttributes)
{
    for (const KnownTag& known : kTags) {
        // A prefix match alone would take "TRACK" for "TR". The character after the name settles
        // it, so "BR/" fails the "BR" entry and matches its own.
        if (!StartsWithIgnoringCase(tag, known.name))
            continue;
        // Pages break a tag's attributes over lines, so any white space ends the name.
        if (tag.size() > known.name.size() && !IsWhiteSpace(tag[known.name.size()]))
            continue;
        nameLength = known.name.size();
        keepsAttributes = known.keepsAttributes;
        return known.token;
    }
    nameLength = 0;
    keepsAttributes = true;
    return htmltoken::kOther;
}

int HTMLTokenizer::ReadToken(std::string& text, bool& isEnd, bool keepText)
{
    text.clear();
    isEnd = false;
    tokenStart_ = input_.Position();
    while (IsSpace(input_.Peek()))
        input_.Get();
    const int c = input_.Peek();
    if (c == StreamWindow::kEnd)
        return htmltoken::kEnd;
    if (c != '<') {
        ReadText(text, keepText);
        return htmltoken::kText;
    }
    const int next = input_.PeekAt(1);
    // A "<" that cannot open a tag is text: with keepText "p < 0.05" gives the tokens "p", "<" and
    // "0.05". The "<" is returned even without keepText.
    if (next != '/' && next != '!' && !IsAsciiLetterByte(next)) {
        input_.Get();
        text.push_back('<');
        return htmltoken::kText;
    }
    input_.Get();
    std::string tag;
    // A tag cut off by the end of input counts as the end, and its partial text is dropped.
    if (!ReadTagText(tag))
        return htmltoken::kEnd;
    if (!tag.empty() && tag.front() == '/') {
        isEnd = true;
        tag.erase(0, 1);
    }
    std::size_t nameLength = 0;
    bool keepsAttributes = false;
    const int token = LookUpTag(tag, nameLength, keepsAttributes);
    if (token == htmltoken::kOther)
        text = std::move(tag);
    else if (keepText || keepsAttributes)
        text = tag.substr(nameLength);
    // The end tag is consumed together with the code, so a caller sees no end token to pair with
    // this one.
    if (token == htmltoken::kScript && !isEnd)
        SkipScript();
    return token;
}

bool HTMLTokenizer::ReadTagText(std::string& tag)
{
    for (;;) {
        const int c = input_.Get();
        if (c == StreamWindow::kEnd)
            return false;
        if (c == '>')
            return true;
        tag += static_cast<char>(c);
    }
}

void HTMLTokenizer::ReadText(std::string& text, bool keepText)
{
    bool inSpace = false;
    for (int c = input_.Peek(); c != StreamWindow::kEnd && c != '<'; c = input_.Peek()) {
        input_.Get();
        if (!keepText)
            continue;
        if (IsSpace(c)) {
            inSpace = true;
            continue;
        }
        // The blank is written only once another visible character follows, which is how trailing
        // white space disappears.
        if (inSpace && !text.empty())
            text += ' ';
        inSpace = false;
        text += static_cast<char>(c);
    }
    if (keepText && std::string_view(text).starts_with(kNbsp))
        text.erase(0, kNbsp.size());
}

void HTMLTokenizer::SkipScript()
{
    std::size_t matched = 0;
    for (int c = input_.Get(); c != StreamWindow::kEnd; c = input_.Get()) {
        const char lower = ToAsciiLower(static_cast<char>(c));
        if (lower == kScriptEnd[matched]) {
            if (++matched == kScriptEnd.size())
                return;
        } else {
            // "<" occurs only at the front of the end tag, so a failed match can restart at 1 or 0
            // without rereading: in "<</script>" the second "<" sets 1 and the match still
            // completes.
            matched = lower == kScriptEnd[0] ? 1 : 0;
        }
    }
}
