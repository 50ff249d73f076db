/*
 * Looks up attributes in the raw text that follows a tag's name, without a tokenizer. Each case
 * fills a token by hand, calls GetAttribute and checks both the answer and the string it was
 * given.
 */
#include "readers/xml/xmltoken.h"

#include <gtest/gtest.h>

#include <string>

TEST(XMLToken, AttributesAreLookedUpByTheirNames)
{
    // An attribute with an empty or unquoted value counts as not found. References are decoded
    // once only: "&amp;amp;" becomes "&amp;" and not "&", and 8364, the euro sign, becomes the
    // single byte 0x80.
    const struct {
        const char* attributes;
        const char* name;
        bool found;
        const char* value;
    } cases[] = {
        {" version='1.0'", "version", true, "1.0"},
        {" id=''", "id", false, ""},
        {" xid='3'", "id", false, ""},
        {" id=3", "id", false, ""},
        {" id='12", "id", true, "12"},
        {" id='1", "id", false, ""},
        {" id='1'", "id", true, "1"},
        {" id=\"a 'b'\"", "id", true, "a 'b'"},
        {" lang='en'\n id='7'", "id", true, "7"},   // a line break before the name
        {"\tid='7'", "id", true, "7"},
        {" id = \"7\"", "id", true, "7"},          // blanks around "="
        {" title='see id=\"9\"' id='7'", "id", true, "7"}, // not inside another value
        {" title=\"x id='9'\"", "id", false, ""},
        {" ID='1' id='2'", "id", true, "2"},        // names are case-sensitive
        {" id='&amp;'", "id", true, "&"},           // decoded as text is
        {" id='&#8364;&lt;&amp;amp;'", "id", true, "\x80<&amp;"},
        {" id=' 7 '", "id", true, " 7 "},
        {" checked id='4'", "id", true, "4"},       // a name without value
        {" a:id='5' id='6'", "id", true, "6"},      // a prefixed name is another name
        {" id='7'", "", false, ""},
        {"", "id", false, ""},
    };
    for (const auto& c : cases) {
        XMLToken token;
        token.kind = XMLToken::kStartTag;
        token.attributes = c.attributes;
        // A failed lookup must leave the caller's string as it was, and this starting value makes
        // any change visible.
        std::string value = "untouched";
        EXPECT_EQ(token.GetAttribute(c.name, value), c.found) << c.attributes;
        EXPECT_EQ(value, c.found ? c.value : "untouched") << c.attributes;
    }
    XMLToken token;
    token.attributes = " id='7'";
    std::string value;
    EXPECT_FALSE(token.GetAttribute(nullptr, value));
}
