/*
 * Splits an identifier into a prefix of capital letters and a number part, and orders keys by
 * prefix first. The constructor does the splitting once, so that comparisons in a sort work on
 * stored pieces. Text that does not fit the pattern stays whole as kind 1 and is compared by its
 * full text.
 */
#include "records/patents/patentnumberkey.h"

#include "platform/text.h"
#include "records/text/safecompare.h"

#include <cstddef>

namespace {

// Length of the prefix when text splits as letters, one '-' or blanks, digits, letters.
std::size_t SplitPoint(const std::string& text, std::size_t& numberStart)
{
    std::size_t i = 0;
    while (i < text.size() && IsAsciiUpper(text[i]))
        ++i;
    const std::size_t prefix = i;
    if (prefix == 0)
        return 0;
    // Either one '-' or a run of blanks may separate the parts, not both: "EP- 12" stays unsplit.
    if (i < text.size() && text[i] == '-')
        ++i;
    else
        while (i < text.size() && text[i] == ' ')
            ++i;
    numberStart = i;
    if (i == text.size() || !IsAsciiDigit(text[i]))
        return 0;
    while (i < text.size() && IsAsciiDigit(text[i]))
        ++i;
    while (i < text.size() && IsAsciiUpper(text[i]))
        ++i;
    return i == text.size() ? prefix : 0;
}

} // namespace

PatentNumberKey::PatentNumberKey(const char* text)
{
    if (!text)
        return;
    text_ = text;
    std::size_t numberStart = 0;
    if (const std::size_t prefix = SplitPoint(*text_, numberStart); prefix > 0) {
        kind_ = 2;
        // The number must be copied out before the resize below cuts it off.
        number_ = text_->substr(numberStart);
        text_->resize(prefix);
    }
}

const char* PatentNumberKey::Text() const
{
    return text_ ? text_->c_str() : nullptr;
}

int PatentNumberKey::Compare(const PatentNumberKey& a, const PatentNumberKey& b)
{
    const int byText = SafeStricmp(a.Text(), b.Text());
    // Numbers are compared as text, so "1234" comes before "999".
    if (a.kind_ == 2 && b.kind_ == 2)
        return byText != 0 ? byText : SafeStricmp(a.number_.c_str(), b.number_.c_str());
    if (byText != 0 || a.kind_ == b.kind_)
        return byText;
    // Equal texts, one split: "EP 1234" sorts after the bare "EP".
    return a.kind_ == 2 ? 1 : -1;
}

int PatentNumberKey::Compare(const PatentNumberKey* a, const PatentNumberKey* b)
{
    if (!a || !b)
        return (a ? 1 : 0) - (b ? 1 : 0);
    return Compare(*a, *b);
}
