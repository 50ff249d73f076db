// The RTF texter's tokenizer: groups, control words and symbols, escapes, text and white
// space, Unicode characters and binary data.

#include "readers/rtf/rtftexter.h"

#include "platform/text.h"

#include <algorithm>
#include <array>
#include <climits>
#include <string_view>

namespace {

constexpr int kEndOfInput = RTFInputBuffer::kEnd;
constexpr std::size_t kLongestControlWord = 32;
constexpr int kLongestParameter = 10; // digits

// The bytes that end a run of text: the RTF specials, the source's line ends and NUL.
const std::array<bool, 256> kTextStops = [] {
    std::array<bool, 256> stops{};
    for (const unsigned char c : std::string_view("\\{}\r\n", 5))
        stops[c] = true;
    stops[0] = true;
    return stops;
}();

// Blank, tab, VT, FF, and the no-break space that the RTF source holds as a raw byte.
bool IsSpaceByte(int c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == 0xA0;
}

bool IsLineEnd(int c)
{
    return c == '\r' || c == '\n';
}

struct SymbolWord {
    std::string_view word;
    char byte; // ' ' for the space words
};

// Typographic characters that word processors and rich-text controls write as control words;
// each is one byte of the Windows code page.
constexpr std::array<SymbolWord, 10> kSymbolWords{{
    {"lquote", '\x91'},
    {"rquote", '\x92'},
    {"ldblquote", '\x93'},
    {"rdblquote", '\x94'},
    {"bullet", '\x95'},
    {"endash", '\x96'},
    {"emdash", '\x97'},
    {"emspace", ' '},
    {"enspace", ' '},
    {"qmspace", ' '},
}};

} // namespace

int RTFTexter::HexValue(int c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool RTFTexter::ReadToken(bool keepText, bool keepBinary)
{
    if (pending_) {
        pending_ = false;
        return true;
    }
    for (;;) {
        token_.type = RTFToken::kNone;
        token_.text.clear();
        token_.name.clear();
        token_.hasNumber = false;
        token_.number = 0;

        const int c = buffer_.Peek();
        if (c == kEndOfInput)
            return false;
        if (c == '{' || c == '}') {
            buffer_.Get();
            token_.type = c == '{' ? RTFToken::kGroupStart : RTFToken::kGroupEnd;
            fallbackLeft_ = 0;
            return true;
        }
        if (IsLineEnd(c) || c == 0) {
            // The source's own line ends carry no text in RTF; a NUL byte is never text.
            buffer_.Get();
            continue;
        }
        if (c == '\\') {
            buffer_.Get();
            ReadEscape(keepBinary);
        } else if (IsSpaceByte(c)) {
            ReadSpaceRun();
        } else {
            ReadTextRun(keepText);
        }
        if (token_.type == RTFToken::kNone)
            continue;
        // The characters after a \uN (not those that control words stand for) are its
        // fallback for readers without Unicode.
        if ((token_.type == RTFToken::kText || token_.type == RTFToken::kSpace) &&
            token_.name.empty()) {
            if (!keepText)
                fallbackLeft_ = 0;
            else if (fallbackLeft_ > 0 && DropUnicodeFallback())
                continue;
        }
        return true;
    }
}

void RTFTexter::ReadEscape(bool keepBinary)
{
    const int c = buffer_.Peek();
    if (c == kEndOfInput)
        return;
    if (c == '\\' || c == '{' || c == '}') {
        buffer_.Get();
        token_.type = RTFToken::kText;
        token_.text.assign(1, static_cast<char>(c));
        return;
    }
    if (c == '\'') {
        buffer_.Get();
        while (IsSpaceByte(buffer_.Peek()) || IsLineEnd(buffer_.Peek()))
            buffer_.Get();
        int value = -1;
        for (int digits = 0; digits < 2; ++digits) {
            const int digit = HexValue(buffer_.Peek());
            if (digit < 0)
                break;
            buffer_.Get();
            value = value < 0 ? digit : value * 16 + digit;
        }
        if (value < 0)
            return; // no hex digits: nothing
        token_.type = RTFToken::kText;
        token_.text.assign(1, value == 0xA0 ? ' ' : static_cast<char>(value));
        return;
    }
    if (IsLineEnd(c)) {
        // A backslash before a line end is a paragraph break in RTF.
        while (IsLineEnd(buffer_.Peek()))
            buffer_.Get();
        token_.type = RTFToken::kParagraphBreak;
        token_.name = token_.text = "par";
        return;
    }
    if (c == '~') {
        buffer_.Get();
        token_.type = RTFToken::kSpace;
        token_.text = " ";
        return;
    }
    if (IsAsciiAlpha(static_cast<char>(c))) {
        ReadControlWord(keepBinary);
        return;
    }
    // A control symbol: the backslash and one character.
    buffer_.Get();
    fallbackLeft_ = 0;
    token_.type = RTFToken::kControlWord;
    token_.name = token_.text = std::string(1, static_cast<char>(c));
}

void RTFTexter::ReadControlWord(bool keepBinary)
{
    // Letters, then an optional signed number; overlong words and numbers are read whole but
    // kept short, so hostile input cannot grow them.
    while (IsAsciiAlpha(static_cast<char>(buffer_.Peek()))) {
        const int c = buffer_.Get();
        if (token_.name.size() < kLongestControlWord)
            token_.name += static_cast<char>(c);
    }
    bool negative = false;
    if (buffer_.Peek() == '-') {
        buffer_.Get();
        negative = true;
    }
    long number = 0;
    int digits = 0;
    while (IsAsciiDigit(static_cast<char>(buffer_.Peek()))) {
        const int c = buffer_.Get();
        if (digits++ < kLongestParameter)
            number = std::min<long>(number * 10 + (c - '0'), INT_MAX);
    }
    token_.hasNumber = digits > 0;
    token_.number = negative ? -number : number;
    token_.text = token_.name;
    if (token_.hasNumber)
        token_.text += std::to_string(token_.number);
    // The word's delimiter: one white-space byte.
    const int delimiter = buffer_.Peek();
    if (delimiter == ' ' || delimiter == '\t' || IsLineEnd(delimiter))
        buffer_.Get();

    if (token_.name == "par" || token_.name == "line" || token_.name == "row") {
        token_.type = RTFToken::kParagraphBreak;
        fallbackLeft_ = 0;
        return;
    }
    token_.type = RTFToken::kControlWord;
    if (token_.name == "bin" && token_.number > 0 && !keepBinary) {
        // Binary data may hold any byte, braces and backslashes included.
        buffer_.Skip(token_.number);
        fallbackLeft_ = 0;
        return;
    }
    if (!TranslateControlWord())
        fallbackLeft_ = 0;
}

bool RTFTexter::TranslateControlWord()
{
    if (token_.name == "uc" && token_.hasNumber) {
        unicodeSkip_ = static_cast<int>(std::clamp<long>(token_.number, 0, 8));
        return false;
    }
    if (token_.name == "u" && token_.hasNumber) {
        // A Unicode character, written as a signed 16-bit number and followed by fallback
        // characters for readers that do not know \u. A character the code page holds
        // replaces its fallback; one it does not hold leaves the fallback as the text.
        const long codePoint = token_.number < 0 ? token_.number + 65536 : token_.number;
        unsigned char byte = 0;
        if (codePoint < 0 || !UnicodeToCp1252(static_cast<char32_t>(codePoint), byte))
            return false;
        fallbackLeft_ = unicodeSkip_;
        if (byte == '\t') {
            token_.type = RTFToken::kSpace;
            token_.text = " ";
        } else if (byte < 0x20) {
            token_.type = RTFToken::kNone; // a control character is no text
        } else {
            token_.type = RTFToken::kText;
            token_.text.assign(1, byte == 0xA0 ? ' ' : static_cast<char>(byte));
        }
        return true;
    }
    for (const SymbolWord& symbol : kSymbolWords) {
        if (token_.name == symbol.word) {
            token_.type = symbol.byte == ' ' ? RTFToken::kSpace : RTFToken::kText;
            token_.text.assign(1, symbol.byte);
            return false;
        }
    }
    return false;
}

bool RTFTexter::DropUnicodeFallback()
{
    const std::size_t dropped =
        std::min<std::size_t>(static_cast<std::size_t>(fallbackLeft_), token_.text.size());
    token_.text.erase(0, dropped);
    fallbackLeft_ -= static_cast<int>(dropped);
    return token_.text.empty();
}

void RTFTexter::ReadTextRun(bool keepText)
{
    token_.type = RTFToken::kText;
    if (!keepText) {
        buffer_.ReadUpTo(kTextStops, nullptr);
        return;
    }
    buffer_.ReadUpTo(kTextStops, &token_.text);
    std::replace(token_.text.begin(), token_.text.end(), '\xA0', ' ');
}

void RTFTexter::ReadSpaceRun()
{
    token_.type = RTFToken::kSpace;
    for (int c = buffer_.Peek(); IsSpaceByte(c) || IsLineEnd(c); c = buffer_.Peek()) {
        buffer_.Get();
        if (!IsLineEnd(c))
            token_.text += ' ';
    }
}

void RTFTexter::Reposition(long offset)
{
    buffer_.Reposition(std::clamp(offset, 0L, size_));
    pending_ = false;
    fallbackLeft_ = 0;
}
