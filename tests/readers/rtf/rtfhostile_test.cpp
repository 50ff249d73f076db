// Hostile RTF: truncated files, huge declared sizes, binary junk, very long runs and a short
// randomized test. None may crash, hang or grow memory beyond the input.

#include "readers/rtf/rtftexter.h"

#include "rtftesthelpers.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace rtftest;
using Items = std::vector<std::string>;

namespace {

// When the header is refused, WalkAll returns at once, so ended stays false and both lists stay
// empty. A test that accepts a refused header must therefore look at header as well as ended.
struct Walk {
    bool header = false;
    bool ended = false; // reached the end of input within the step limit
    Items items;
    std::vector<RTFPicture> pictures;
};

// Reads every item of the input as a transcript reader would, reading each picture and asking
// each link and image field; every item must lie within the input.
Walk WalkAll(const std::string& content, int limit = 200000)
{
    Walk walk;
    std::istringstream in(content);
    RTFTexter texter(&in, true, "/t");
    walk.header = texter.ReadHeader();
    if (!walk.header)
        return walk;
    // Each turn handles one item, so a texter that stops moving forward uses up the limit and
    // leaves ended false. The test then fails instead of hanging.
    for (; limit > 0 && texter.Kind() != Texter::kEnd; --limit) {
        // The three checks together keep 0 <= start <= end <= size. An item may be empty but may
        // not run backwards or past the input.
        EXPECT_LE(0, texter.ItemStart());
        EXPECT_LE(texter.ItemStart(), texter.ItemEnd());
        EXPECT_LE(texter.ItemEnd(), texter.Size());
        switch (texter.Kind()) {
        case Texter::kText:
            walk.items.push_back("T:" + texter.Text());
            break;
        case Texter::kParagraphEnd:
            walk.items.push_back("P");
            break;
        case Texter::kPicture: {
            RTFPicture picture;
            // "PIC!" marks a picture item whose data could not be read. The item still counts, so
            // the expected lists show where it stood.
            walk.items.push_back(texter.ReadPict(picture) ? "PIC" : "PIC!");
            if (picture.kind != RTFPicture::kNone) {
                // Hex data takes two characters per byte and binary data one, so a picture can't
                // hold more bytes than the file. A buffer sized from a declared number would break
                // this.
                EXPECT_LE(picture.data.size(), content.size());
                walk.pictures.push_back(std::move(picture));
            }
            break;
        }
        // Links and image fields share the mark "F". The strings are not checked, as the calls are
        // made only to run that code on damaged input.
        default: {
            std::string a, b;
            texter.GetHyperlink(a, b);
            texter.GetImageReference(a);
            walk.items.push_back("F");
        }
        }
        texter.Next();
    }
    // The kind is tested rather than the limit, so a walk that reaches the end on its very last
    // step still counts as ended.
    walk.ended = texter.Kind() == Texter::kEnd;
    return walk;
}

} // namespace

TEST(RtfHostile, TruncatedFiles)
{
    const Walk pict = WalkAll(ReadFixture("truncated_pict.rtf"));
    EXPECT_TRUE(pict.ended);
    EXPECT_EQ(pict.items, (Items{"T:Start", "P", "PIC!"}));

    const Walk group = WalkAll(ReadFixture("truncated_group.rtf"));
    EXPECT_TRUE(group.ended);
    EXPECT_EQ(group.items, (Items{"T:Start", "P", "PIC", "P", "T:bold "}));

    EXPECT_FALSE(WalkAll(ReadFixture("truncated_header.rtf")).header);

    // Every prefix of a document with all kinds of items.
    const std::string whole = ReadFixture("wordsaved.rtf") ;
    // The cuts fall at 0, 7, 14 and so on, so empty input is covered too. A texter stuck on one
    // item would collect up to 200000 of them and break the bound of 100.
    for (std::size_t cut = 0; cut < whole.size(); cut += 7)
        EXPECT_TRUE(WalkAll(whole.substr(0, cut)).items.size() < 100) << cut;
}

TEST(RtfHostile, HugeDeclaredSizes)
{
    const Walk walk = WalkAll(ReadFixture("hugesizes.rtf"));
    EXPECT_TRUE(walk.ended);
    // The last one declares more binary data than the file holds: the rest of the file is it.
    EXPECT_EQ(walk.items, (Items{"T:Before", "P", "PIC!", "P", "PIC!", "P", "PIC!", "P"}));
    // A refused size must leave no half-filled picture: WalkAll keeps every picture whose kind is
    // set, even when ReadPict failed.
    EXPECT_TRUE(walk.pictures.empty());
}

TEST(RtfHostile, BinaryDataWithBracesAndBackslashes)
{
    const Walk walk = WalkAll(ReadFixture("bin.rtf"));
    EXPECT_TRUE(walk.ended);
    // Text on both sides with nothing between shows that the binary bytes were passed over by
    // count. A brace or backslash taken from them as RTF would disturb these items.
    EXPECT_EQ(walk.items, (Items{"T:Before", "P", "T:After", "P"}));
}

TEST(RtfHostile, VeryLongRuns)
{
    constexpr std::size_t kMegabytes = 4 << 20;
    const std::string longText(kMegabytes, 'x');
    const Walk text = WalkAll(Document(longText + "\\par after\\par"));
    // The four items are the long text, its paragraph end, "after" and its paragraph end.
    ASSERT_EQ(text.items.size(), 4u);
    // The 2 added is the "T:" that WalkAll puts in front, so the whole run must arrive as a single
    // item.
    EXPECT_EQ(text.items[0].size(), kMegabytes + 2);
    EXPECT_EQ(text.items[2], "T:after");

    Bytes bigJpeg = Jpeg();
    // The filler goes in behind the first two bytes, which keeps the JPEG signature in place so
    // that the picture is still accepted.
    bigJpeg.insert(bigJpeg.begin() + 2, 1 << 20, 0x55);
    const Walk picture = WalkAll(Document("{\\pict\\jpegblip " + Hex(bigJpeg) + "}after"));
    ASSERT_EQ(picture.pictures.size(), 1u);
    EXPECT_EQ(picture.pictures[0].data, bigJpeg);

    const struct {
        const char* what;
        std::string body;
    } runs[] = {
        {"control word", "\\" + std::string(kMegabytes, 'a') + " tail"},
        {"parameter", "\\fs" + std::string(kMegabytes, '9') + " tail"},
        {"blanks", std::string(kMegabytes, ' ') + "tail"},
        {"line ends", std::string(kMegabytes, '\n') + "tail"},
        {"group starts", std::string(kMegabytes, '{') + "tail"},
        {"group ends", std::string(kMegabytes, '}') + "tail"},
        {"hex escapes", [] { std::string s; for (int i = 0; i < 200000; ++i) s += "\\'41"; return s; }()},
        {"unicode", [] { std::string s; for (int i = 0; i < 200000; ++i) s += "\\u233?"; return s; }()},
        {"picture without end", "{\\pict\\wmetafile8 " + std::string(kMegabytes, '0')},
        {"field without end", "{\\field{\\*\\fldinst HYPERLINK " + std::string(kMegabytes, 'h')},
    };
    for (const auto& run : runs) {
        const Walk walk = WalkAll(Document(run.body));
        EXPECT_TRUE(walk.ended || !walk.header) << run.what; // groups never closed end the header
        // The check above also passes for a refused header, so this one allows that for the
        // unclosed group starts alone.
        EXPECT_TRUE(walk.header || std::string(run.what) == "group starts") << run.what;
    }
}

TEST(RtfHostile, BinaryJunkAfterAHeader)
{
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(20040512);
    std::string junk;
    for (int i = 0; i < 1 << 16; ++i)
        junk += static_cast<char>(random() & 0xFF);
    const Walk walk = WalkAll("{\\rtf1\\ansi x" + junk);
    // Since ended stays false for a refused header, this also demands that the header was read.
    EXPECT_TRUE(walk.ended);
}

TEST(RtfHostile, RandomlyDamagedDocumentsEndCleanly)
{
    // Damage of every kind to documents holding text, fields and pictures: changed bytes,
    // inserted specials, cut ends, and seeks to any offset.
    const Bytes metafile = MetafileHoldingDib(Dib());
    // In the last seed \bin8 counts exactly the eight signature bytes behind it, so the undamaged
    // document is well formed there.
    const std::vector<std::string> seeds = {
        ReadFixture("wordsaved.rtf"),
        ReadFixture("fields.rtf"),
        ReadFixture("metafile_dib.rtf"),
        Document("a{\\*\\shppict{\\pict\\jpegblip " + Hex(Jpeg()) + "}}{\\nonshppict{\\pict\\wmetafile8 " +
                 Hex(metafile) + "}}b\\par{\\pict\\pngblip\\bin8 \x89PNG\r\n\x1A\n}\\u233?\\par"),
    };
    const char specials[] = "{}\\'*~\r\n0123456789abcdefpictbinu -";
    // One generator serves all the rounds. Adding or removing a draw anywhere changes every later
    // document.
    std::mt19937 random(1901);
    for (int round = 0; round < 300; ++round) {
        std::string doc = seeds[random() % seeds.size()];
        const int changes = 1 + static_cast<int>(random() % 8);
        // An erase or a cut at 0 can empty the document, and the modulo below would then divide by
        // zero.
        for (int i = 0; i < changes && !doc.empty(); ++i) {
            const std::size_t at = random() % doc.size();
            switch (random() % 4) {
            case 0: doc[at] = static_cast<char>(random() & 0xFF); break;
            // The size less one keeps the string's closing zero out of the choice.
            case 1: doc.insert(at, 1, specials[random() % (sizeof specials - 1)]); break;
            case 2: doc.erase(at, 1 + random() % 16); break;
            default: doc.resize(at); break;
            }
        }
        const Walk walk = WalkAll(doc, 100000);
        EXPECT_TRUE(!walk.header || walk.ended) << "round " << round;

        std::istringstream in(doc);
        RTFTexter texter(&in, true, "/t");
        if (!texter.ReadHeader())
            continue;
        for (int seek = 0; seek < 5; ++seek) {
            // Offsets run up to nine past the end, so seeks beyond the input are tried too. The 10
            // also keeps the modulo from being zero for an empty document.
            texter.Seek(static_cast<long>(random() % (doc.size() + 10)));
            for (int steps = 0; steps < 50 && texter.Kind() != Texter::kEnd; ++steps) {
                EXPECT_LE(texter.ItemEnd(), texter.Size());
                RTFPicture picture;
                if (texter.Kind() == Texter::kPicture)
                    texter.ReadPict(picture);
                // ReadParagraph moves on here instead of Next, so this loop tries the other way
                // forward, from offsets that may lie inside a control word or picture.
                texter.ReadParagraph();
            }
        }
    }
}
