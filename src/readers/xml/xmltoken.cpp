#include "readers/xml/xmltoken.h"

#include "platform/text.h"
#include "records/text/htmlentities.h"

#include <cstring>

namespace {

// Reads attributes one at a time from the markup's attribute text.
class AttributeCursor {
public:
    explicit AttributeCursor(std::string_view text) : text_(text) {}

    // The next attribute's name; false when none is left.
    bool NextName(std::string_view& name)
    {
        SkipWhiteSpace();
        const std::size_t start = at_;
        while (at_ < text_.size() && !IsWhiteSpace(text_[at_]) && text_[at_] != '=')
            ++at_;
        name = text_.substr(start, at_ - start);
        return at_ > start;
    }

    // The value after the name just read: true with value when it is written in quotes and
    // not empty. The cursor is left after the value either way.
    bool ReadValue(std::string_view& value)
    {
        SkipWhiteSpace();
        if (at_ >= text_.size() || text_[at_] != '=')
            return false; // a name without value
        ++at_;
        SkipWhiteSpace();
        if (at_ >= text_.size())
            return false;
        const char quote = text_[at_];
        if (quote != '"' && quote != '\'') {
            while (at_ < text_.size() && !IsWhiteSpace(text_[at_]))
                ++at_;
            return false; // unquoted
        }
        ++at_;
        // A value needs a character and its closing quote, or two characters when it is never
        // closed; a lone character after an opening quote at the end of the markup is taken
        // for debris.
        const bool enough = text_.size() - at_ >= 2;
        const std::size_t close = text_.find(quote, at_);
        const std::size_t end = close == std::string_view::npos ? text_.size() : close;
        value = text_.substr(at_, end - at_);
        at_ = close == std::string_view::npos ? text_.size() : close + 1;
        return enough && !value.empty();
    }

private:
    void SkipWhiteSpace()
    {
        while (at_ < text_.size() && IsWhiteSpace(text_[at_]))
            ++at_;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

} // namespace

bool XMLToken::GetAttribute(const char* wanted, std::string& value) const
{
    if (!wanted || !*wanted)
        return false;
    const std::string_view key(wanted, std::strlen(wanted));
    AttributeCursor cursor(attributes);
    std::string_view name;
    while (cursor.NextName(name)) {
        std::string_view found;
        const bool has = cursor.ReadValue(found);
        if (name != key)
            continue;
        if (has) {
            // Keys and file names are read from values: "A&amp;1" is the key "A&1".
            value.assign(found);
            HtmlEntityDecode(value);
        }
        return has;
    }
    return false;
}
