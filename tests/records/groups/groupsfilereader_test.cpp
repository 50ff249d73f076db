#include "records/groups/groupsfilereader.h"

#include "records/groups/dbgroup.h"
#include "platform/text.h"
#include "records/groupstesthelpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>

namespace {

bool ReadText(DBGroup& group, const std::string& text)
{
    std::istringstream in(text, std::ios::binary);
    return GroupsFileReader(group).Read(in);
}

std::vector<std::string> MemberCodes(const DBGroup& group)
{
    std::vector<std::string> codes;
    for (int i = 0; i < group.Members().Count(); ++i)
        codes.push_back(group.Members().At(i));
    return codes;
}

std::string Mapped(const DBGroup& group, const char* database, const char* tag)
{
    std::string result = "unmapped";
    group.MapColumnTag(database, tag, result);
    return result;
}

} // namespace

TEST(GroupsFileReader, MalformedColumnsAreReportedAndSkipped)
{
    RecordedMessages messages;
    DBGroup group;
    ASSERT_TRUE(GroupsFileReader(group).ReadFile(GroupsFixture("badcolumns") + "patent.gdf"));
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{
        "Expecting canonical tag name on line 5",
        "Expecting '=' on line 6", // "()" is no label
        "Expecting '=' on line 7",
        "Expecting '=' on line 8", // a label needs its "=" too
        "Expecting '/' between DB and Tag in token WPIDS on line 9",
        "Expecting Tag after '/' in token INPADOC/ on line 9",
    }));
    for (const HeadlessMessage& message : messages.Messages()) {
        EXPECT_EQ(message.caption, "Groups file warning");
        EXPECT_EQ(message.buttons, MessageButtons::Ok);
        EXPECT_EQ(message.owner, nullptr);
    }
    // The good token of line 9 still counts; the lines around the block are passed over.
    ASSERT_EQ(group.Columns().size(), 1u);
    EXPECT_EQ(Mapped(group, "WPIDS", "PA"), "/BAD/PA");
    EXPECT_EQ(Mapped(group, "WPIDS", "IN"), "%WPIDS/IN");
}

// An empty line used to end the reading as if the file had ended there.
TEST(GroupsFileReader, EmptyLinesDoNotEndTheBlock)
{
    DBGroup group;
    ASSERT_TRUE(GroupsFileReader(group).ReadFile(GroupsFixture("emptyline") + "patent.gdf"));
    EXPECT_TRUE(group.IsLoaded());
    EXPECT_EQ(MemberCodes(group), (std::vector<std::string>{"INPADOC", "WPIDS"}));
    EXPECT_EQ(Mapped(group, "INPADOC", "PN"), "/GAPS/PN");
}

TEST(GroupsFileReader, KeywordsIgnoreCaseAndNeverBecomeMembers)
{
    DBGroup group;
    ASSERT_TRUE(GroupsFileReader(group).ReadFile(GroupsFixture("lowercase") + "patent.gdf"));
    EXPECT_STREQ(group.GetName(), "Mixed Case");
    EXPECT_TRUE(group.IsLoaded());
    // "wpids" is refused as a duplicate ignoring case.
    EXPECT_EQ(MemberCodes(group), (std::vector<std::string>{"INPADOC", "WPIDS"}));
    EXPECT_EQ(Mapped(group, "WPIDS", "PN"), "/Mixed Case/PN");
}

TEST(GroupsFileReader, EveryLineEndEndsOneLine)
{
    const struct {
        const char* name;
        const char* eol;
    } cases[] = {{"CR LF", "\r\n"}, {"LF", "\n"}, {"CR", "\r"}};
    for (const auto& c : cases) {
        RecordedMessages messages;
        const std::string eol = c.eol;
        DBGroup group;
        ASSERT_TRUE(ReadText(group, "GROUP  G  " + eol + "CONTAINS A" + eol + eol
                                        + "COLUMN X" + eol + "COLUMN P = A/P" + eol + "END"))
            << c.name;
        EXPECT_STREQ(group.GetName(), "G") << c.name;
        EXPECT_TRUE(group.IsLoaded()) << c.name; // END on a last line without line end
        EXPECT_EQ(Mapped(group, "A", "P"), "/G/P") << c.name;
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Expecting '=' on line 4"}) << c.name;
    }
}

// Lines are read whole: the tail of a long line is never taken for a line of its own.
TEST(GroupsFileReader, LongLinesAreReadWhole)
{
    RecordedMessages messages;
    std::string column = "COLUMN PN =";
    for (int i = 0; i < 5000; ++i)
        column += " D" + std::to_string(i) + "/PN";
    const std::string padding(300, ' ');
    DBGroup group;
    // Entries and names far beyond the 255th character of a line count.
    ASSERT_TRUE(ReadText(group, "GROUP " + std::string(400, 'N') + "\nCONTAINS" + padding
                                    + "A\n" + column + "\nCOLUMN TI =" + padding + "END/TI\nEND\n"));
    EXPECT_EQ(std::string(group.GetName()), std::string(400, 'N'));
    EXPECT_EQ(MemberCodes(group), std::vector<std::string>{"A"});
    EXPECT_EQ(group.Columns().size(), 5001u);
    EXPECT_EQ(Mapped(group, "D4999", "PN").substr(401), "/PN");
    EXPECT_EQ(Mapped(group, "END", "TI").substr(401), "/TI");
    EXPECT_TRUE(messages.Messages().empty());
}

TEST(GroupsFileReader, EquateNeedsAliasAndCodes)
{
    DBGroup group;
    ASSERT_TRUE(ReadText(group, "GROUP G\nEQUATE\nEQUATE X\nEQUATE Y =\nEQUATE Z : A a B\nEND\n"));
    ASSERT_EQ(group.Equivalents().size(), 1u);
    EXPECT_EQ(group.Equivalents()[0].alias, "Z"); // the third token stands for "=" whatever it is
    EXPECT_EQ(group.Equivalents()[0].codes.Count(), 2); // "a" repeats "A" ignoring case
    EXPECT_TRUE(group.HasDatabase("B"));
    EXPECT_FALSE(group.HasDatabase("Z"));
}

TEST(GroupsFileReader, OnlyTheFirstGroupIsRead)
{
    DBGroup group;
    ASSERT_TRUE(ReadText(group, "GROUP ONE\nCONTAINS A\nEND\nGROUP TWO\nCONTAINS B\nEND\n"));
    EXPECT_STREQ(group.GetName(), "ONE");
    EXPECT_EQ(MemberCodes(group), std::vector<std::string>{"A"});
}

TEST(GroupsFileReader, NoGroupLineLeavesTheGroupAsItWas)
{
    DBGroup group;
    ASSERT_TRUE(ReadText(group, "GROUP KEPT\nCONTAINS A\nEND\n"));
    for (const char* text : {"", "GROUP\nCONTAINS B\nEND\n", "\r\n\r\n", "GROUPIE X\nEND\n"}) {
        EXPECT_FALSE(ReadText(group, text));
        EXPECT_STREQ(group.GetName(), "KEPT");
        EXPECT_TRUE(group.IsLoaded());
        EXPECT_EQ(MemberCodes(group), std::vector<std::string>{"A"});
    }
}

TEST(GroupsFileReader, TruncatedInputEndsQuietly)
{
    RecordedMessages messages;
    const std::string whole = "GROUP T\nCONTAINS A B\nCOLUMN PN (LABEL) = A/PN B/\nEND\n";
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        DBGroup group;
        const bool read = ReadText(group, whole.substr(0, cut));
        EXPECT_EQ(read, cut >= 6) << cut;                        // from "GROUP " on
        EXPECT_EQ(group.IsLoaded(), cut + 1 >= whole.size()) << cut; // from "END" on
    }
    for (const HeadlessMessage& message : messages.Messages())
        EXPECT_EQ(message.caption, "Groups file warning");
}

// Junk bytes, NUL and high bytes included, never crash the reader; whatever it makes of them
// stays bounded by the input.
TEST(GroupsFileReader, BinaryJunkIsReadSafely)
{
    RecordedMessages messages;
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<char>(seed >> 24);
    };
    const char* keywords[] = {"COLUMN ", "CONTAINS ", "EQUATE ", "ADDS ", "(", "=", "/", " "};
    for (int round = 0; round < 200; ++round) {
        std::string text = "GROUP J\n";
        for (int i = 0; i < 400; ++i) {
            const char c = next();
            if ((c & 7) == 0)
                text += keywords[static_cast<unsigned char>(c) % 8];
            else if ((c & 31) == 1)
                text += '\n';
            else
                text += c;
        }
        DBGroup group;
        ASSERT_TRUE(ReadText(group, text));
        EXPECT_STREQ(group.GetName(), "J");
        std::size_t entries = group.Columns().size() + group.Equivalents().size()
                              + static_cast<std::size_t>(group.Members().Count());
        EXPECT_LE(entries, text.size());
    }
    for (const HeadlessMessage& message : messages.Messages())
        EXPECT_EQ(message.caption, "Groups file warning");
}

TEST(GroupsFileReader, NulBytesStayInTokens)
{
    const char text[] = "GROUP G\nCONTAINS A\0B\nEND\n";
    DBGroup group;
    ASSERT_TRUE(ReadText(group, std::string(text, sizeof text - 1)));
    EXPECT_EQ(MemberCodes(group), std::vector<std::string>{std::string("A\0B", 3)});
    EXPECT_FALSE(group.HasDatabase("A"));
}

// Codes in descending order used to move the whole member list at every code; many of them
// must still load in a moment and keep the first spelling of each.
TEST(GroupsFileReader, ManyMembersKeepOrderAndFirstSpelling)
{
    constexpr int kCodes = 100000;
    std::string line = "CONTAINS";
    for (int i = kCodes - 1; i >= 0; --i)
        line += " c" + std::to_string(i);
    DBGroup group;
    ASSERT_TRUE(ReadText(group, "GROUP G\nCONTAINS C7 B\n" + line + "\nADDS A c8\nEND\n"));
    ASSERT_EQ(group.Members().Count(), kCodes + 2);
    EXPECT_EQ(group.Members().At(0), "A");
    EXPECT_EQ(group.Members().At(1), "B");
    EXPECT_TRUE(group.HasDatabase("C7")); // the first spelling of c7
    EXPECT_FALSE(group.HasDatabase("c7"));
    EXPECT_TRUE(group.HasDatabase("c8"));
    for (int i = 1; i < group.Members().Count(); ++i)
        ASSERT_LT(CompareIgnoringAsciiCase(group.Members().At(i - 1), group.Members().At(i)), 0);
}

// Codes of the second file join those of the first; the first file's spelling wins.
TEST(GroupsFileReader, SecondReadAddsToTheMembers)
{
    DBGroup group;
    ASSERT_TRUE(ReadText(group, "GROUP G\nCONTAINS wpids B\nEND\n"));
    ASSERT_TRUE(ReadText(group, "GROUP H\nADDS WPIDS A\nEND\n"));
    EXPECT_EQ(MemberCodes(group), (std::vector<std::string>{"A", "B", "wpids"}));
}
