// The helpers every recogniser reads elements with, through a recogniser that hands its
// record's start tag to each of them.
#include "readers/xml/xmlrecognizer.h"

#include "readers/xml/elementreader.h"
#include "readers/xml/xmltokenizer.h"
#include "readers/xmltesthelpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs one helper on every element of a document's root in turn and notes what follows.
class HelperRecognizer : public XMLRecognizer {
public:
    using Helper = std::function<void(HelperRecognizer&, const XMLToken&)>;
    explicit HelperRecognizer(Helper helper) : helper_(std::move(helper)) {}

    // Run calls none of these three overrides, so they answer with nothing: no record start, no
    // info and no record.
    bool IsRecordStart(const XMLToken&) override { return false; }
    std::unique_ptr<RecordInfo> MakeRecordInfo(const XMLToken&, XMLTokenizer&) override
    {
        return nullptr;
    }
    std::unique_ptr<RawRecord> Extract(const RecordInfo&, XMLTokenizer&) override
    {
        return nullptr;
    }

    // The items the helper made of each child of the root, and the names of the tags read
    // after each helper returned.
    std::vector<std::string> Run(const std::string& body)
    {
        std::istringstream in("<r>" + body + "</r>");
        XMLTokenizer t(&in);
        // Begin comes before the first token is read. The helpers take their input from this
        // tokenizer, and the items they add are read back from record below.
        Begin(t);
        XMLToken root;
        // The root's start tag has to be read first, because ElementReader is built on it and then
        // gives what lies inside that element.
        t.NextToken(root, true);
        std::vector<std::string> seen;
        ElementReader element(t, root);
        XMLToken token;
        // The helper and this loop read from the same tokenizer, so whatever the helper consumes
        // is gone for the loop. A helper that reads past its element loses the next "after" entry,
        // and one that stops too soon lets a nested tag add one.
        while (element.Next(token))
            if (token.IsStart()) {
                helper_(*this, token);
                seen.push_back("after " + token.name);
            }
        // Items are listed once the whole body is read, so in an expected list the "after" entries
        // come first and the items follow.
        for (const auto& item : record->Items())
            seen.push_back(xmltest::ItemLine(*item));
        return seen;
    }

    using XMLRecognizer::AddChildrenItem;
    using XMLRecognizer::AddElementItem;
    using XMLRecognizer::AppendElementText;
    using XMLRecognizer::SkipElement;

private:
    Helper helper_;
};

using List = std::vector<std::string>;

List WithElementItem(const std::string& body)
{
    // A new recogniser serves each call, so no item carries over from one case to the next. The
    // item takes the tag's own name.
    return HelperRecognizer([](HelperRecognizer& r, const XMLToken& t) {
        r.AddElementItem(t, t.name.c_str());
    }).Run(body);
}

} // namespace

TEST(XMLRecognizerHelpers, ElementItemIsItsTextLessTrailingWhiteSpace)
{
    // An element without text adds no item but still has its "after" entry. In the mixed case "one
    // " keeps its trailing blank while " two" loses its leading one, which gives "one boldtwo";
    // only the end of the finished item is trimmed.
    const struct {
        const char* body;
        List seen;
    } cases[] = {
        {"<TI>  Title text \r\n</TI>", {"after TI", "TI|0|Title text"}},
        {"<TI/><AB>x</AB>", {"after TI", "after AB", "AB|0|x"}},
        {"<TI> </TI><AB>x</AB>", {"after TI", "after AB", "AB|0|x"}},
        {"<TI>one <b>bold</b> two</TI>", {"after TI", "TI|0|one boldtwo"}},
        // A nested element of the same name does not end its outer one.
        {"<TI>a<TI>b</TI>c</TI><AB>x</AB>", {"after TI", "after AB", "TI|0|abc", "AB|0|x"}},
        {"<TI>a<TI/>c</TI>", {"after TI", "TI|0|ac"}},
        {"<TI>never ended", {"after TI", "TI|0|never ended"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithElementItem(c.body), c.seen) << c.body;
}

TEST(XMLRecognizerHelpers, ChildrenItemHasALinePerChild)
{
    // Empty IN children add no line, not even a blank one, and X is passed over. In the last case
    // the IN inside the nested L counts too, and the inner end tag does not stop the reading
    // before B.
    const auto run = [](const std::string& body) {
        return HelperRecognizer([](HelperRecognizer& r, const XMLToken& t) {
            r.AddChildrenItem(t, "IN", "IN");
        }).Run(body);
    };
    EXPECT_EQ(run("<L><IN>A</IN><IN>B</IN></L>"), (List{"after L", "IN|0|A\nB"}));
    EXPECT_EQ(run("<L><IN/><IN></IN><X>C</X><IN>D</IN></L>"), (List{"after L", "IN|0|D"}));
    EXPECT_EQ(run("<L/><M><IN>E</IN></M>"), (List{"after L", "after M", "IN|0|E"}));
    EXPECT_EQ(run("<L><L><IN>A</IN></L><IN>B</IN></L>"), (List{"after L", "IN|0|A\nB"}));
}

TEST(XMLRecognizerHelpers, SkipAndAppendStopAtTheElementsOwnEnd)
{
    // D never shows up because it lies inside the first C, whose nested C must not end the
    // skipping. The later empty C has no end tag to wait for, so F still follows it.
    HelperRecognizer skip([](HelperRecognizer& r, const XMLToken& t) { r.SkipElement(t); });
    EXPECT_EQ(skip.Run("<C><C>x</C><D/></C><E/><C/><F/>"),
              (List{"after C", "after E", "after C", "after F"}));
    std::string collected;
    // The string is shared by the four calls and grows with each. A line break goes in only
    // between texts: b and c add neither text nor break, so "one" and "two" end up one line apart.
    HelperRecognizer([&](HelperRecognizer& r, const XMLToken& t) {
        r.AppendElementText(t, collected);
    }).Run("<a>one</a><b/><c></c><d>two</d>");
    EXPECT_EQ(collected, "one\ntwo");
}

TEST(XMLRecognizerHelpers, HexadecimalBytes)
{
    // Each call takes two characters and moves the cursor past them, so three calls leave it at
    // the end of the six-character text. The last pair gives 7 * 16 + 0 = 0x70.
    const char text[] = "0aFf7G";
    const char* cursor = text;
    EXPECT_EQ(XMLRecognizer::DecodeHexByte(cursor), 0x0A);
    EXPECT_EQ(XMLRecognizer::DecodeHexByte(cursor), 0xFF);
    EXPECT_EQ(XMLRecognizer::DecodeHexByte(cursor), 0x70); // "G" counts as 0
    EXPECT_EQ(cursor, text + 6);
    EXPECT_EQ(XMLRecognizer::HexDigitValue('9'), 9);
    EXPECT_EQ(XMLRecognizer::HexDigitValue('b'), 11);
    // A character that is no hexadecimal digit gives 0, so the result alone does not tell it from
    // the digit '0'.
    EXPECT_EQ(XMLRecognizer::HexDigitValue('-'), 0);
}
