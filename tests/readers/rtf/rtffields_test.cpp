// The RTF texter's fields: hyperlinks, image files and the fields it leaves out.

#include "readers/rtf/rtftexter.h"

#include "platform/text.h"
#include "rtftesthelpers.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace rtftest;
using Items = std::vector<std::string>;

namespace {

// The result carries an underline control word, as links usually do, so the tests also show that
// formatting does not leak into the result text.
std::string Field(const std::string& instruction, const std::string& result)
{
    return "{\\field{\\*\\fldinst{" + instruction + "}}{\\fldrslt{\\ul " + result + "}}}";
}

} // namespace

// In the item list T: is text, LINK: a URL and its shown text, P a paragraph end, IMG: a resolved
// image path and IMG! an image field without a usable file. A dropped field still splits the text
// around it into two items.
TEST(RtfFields, FixtureGivesLinksImageFilesAndDropsOtherFields)
{
    const std::filesystem::path folder = "/data/transcripts";
    const std::string pic = (folder / "images" / "pic.png").string();
    const std::string plain = (folder / "images" / "plain.png").string();
    EXPECT_EQ(ItemsOfDocument(ReadFixture("fields.rtf"), folder),
              (Items{"T:See ", "LINK:http://example.com/a?b=1|Full text", "T: here", "P",
                     "LINK:http://example.com/plain|plain", "P",
                     "T:Page ", "T: end", "P",
                     "IMG:" + pic, "P",
                     // Leading out of the folder: inside it; a drive letter or an absolute
                     // path: the bare name in it; a network path: nothing.
                     "IMG:" + (folder / "secret.png").string(), "P", // ../secret.png
                     "IMG:" + (folder / "x.png").string(), "P",      // C:\pics\x.png
                     "IMG!", "P",                                    // \\server\share\x.png
                     "IMG:" + (folder / "passwd").string(), "P",     // /etc/passwd
                     "IMG:" + plain, "P"}));
}

// A broken quote costs only the URL and the shown text stays, but with no argument both come back
// empty. In the first case the escaped backslash reaches the texter as a switch, \o, which must
// not end up in the URL.
TEST(RtfFields, HyperlinkForms)
{
    const struct {
        std::string instruction;
        std::string result;
        std::string url;
        std::string text;
    } cases[] = {
        {" HYPERLINK \"http://a.org/x\" \\\\o \"tip\" ", "shown", "http://a.org/x", "shown"},
        {"HYPERLINK http://a.org/y", "y", "http://a.org/y", "y"},
        {" hyperlink \"http://a.org/z\"", "z", "http://a.org/z", "z"},
        {" HYPERLINK \"http://open", "open", "", "open"}, // no closing quote
        {" HYPERLINK \"", "q", "", "q"},                  // only the quote
        {" HYPERLINK ", "none", "", ""},                  // no argument at all
        {" HYPERLINK {\\*\\datafield 00ff}\"http://a.org/d\"", "d", "http://a.org/d", "d"},
    };
    for (const auto& c : cases) {
        std::istringstream in(Document(Field(c.instruction, c.result)));
        RTFTexter texter(&in, true);
        // ReadHeader already stands on the first item, so the field is examined without a call to
        // Next.
        ASSERT_TRUE(texter.ReadHeader());
        ASSERT_EQ(texter.Kind(), Texter::kHyperlink) << c.instruction;
        // The preset values show that both strings are written even when there is nothing to
        // return.
        std::string url = "old", text = "old";
        texter.GetHyperlink(url, text);
        EXPECT_EQ(url, c.url) << c.instruction;
        EXPECT_EQ(text, c.text) << c.instruction;
        EXPECT_TRUE(EqualsIgnoringAsciiCase(texter.FieldName(), "HYPERLINK")) << c.instruction;
    }
}

TEST(RtfFields, InstructionSplitsIntoNameAndArgument)
{
    // The spaces around the name and the argument go, but the quotes stay in the argument. The
    // trailing x gives Next an item that is not a field.
    std::istringstream in(Document(Field("  HYPERLINK   \"http://a.org\"   ", "r") + "x"));
    RTFTexter texter(&in, true);
    ASSERT_TRUE(texter.ReadHeader());
    EXPECT_EQ(texter.FieldName(), "HYPERLINK");
    EXPECT_EQ(texter.FieldArgument(), "\"http://a.org\"");
    EXPECT_EQ(texter.FieldResult(), "r");
    // Other items are no links and no image files.
    texter.Next();
    std::string url = "u", text = "t", path = "p";
    texter.GetHyperlink(url, text);
    EXPECT_EQ(url, "");
    EXPECT_EQ(text, "");
    EXPECT_FALSE(texter.GetImageReference(path));
}

TEST(RtfFields, StoredPictureOfAnImageFieldIsNotItsText)
{
    // Word keeps the picture an INCLUDEPICTURE field showed as the field's result.
    const std::string rtf = Document(
        "{\\field{\\*\\fldinst INCLUDEPICTURE \"a.png\"}{\\fldrslt{\\pict\\pngblip " + Hex(Png()) +
        "}}}after\\par");
    // The picture must not appear as an item of its own either; the field yields just its file.
    EXPECT_EQ(ItemsOfDocument(rtf, "/t"), (Items{"IMG:/t/a.png", "T:after", "P"}));
    std::istringstream in(rtf);
    RTFTexter texter(&in, true);
    ASSERT_TRUE(texter.ReadHeader());
    EXPECT_EQ(texter.FieldResult(), "");
}

// Without a folder the relative name a.png cannot be resolved, so the field is reported as IMG!,
// where the test above got /t/a.png from the folder /t.
TEST(RtfFields, ImageFieldsNeedTheTranscriptsFolder)
{
    EXPECT_EQ(ItemsOfDocument(Document(Field("INCLUDEPICTURE \"a.png\"", ""))), (Items{"IMG!"}));
}
