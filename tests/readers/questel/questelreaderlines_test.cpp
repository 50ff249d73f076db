// The line grammar of Questel-Orbit transcripts: record headers, copyright lines, layout
// learning, field lines, record ends and the clean-up of field texts.

#include "readers/questel/questelreader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

QuestelReader NewReader()
{
    return QuestelReader(nullptr, nullptr);
}

} // namespace

TEST(QuestelRecordHeader, AcceptsTheHostsHeaderForms)
{
    const struct {
        const char* line;
        const char* database; // null: not a header
        const char* recordNumber;
    } cases[] = {
        {"3/25 - PLUSPAT(C) QUESTEL-ORBIT", "PLUSPAT", "3/25"},
        {"3/25 - PLUSPAT(c) QUESTEL-ORBIT", "PLUSPAT", "3/25"},
        {"1 / 3 WPIL (1/3) - \xA9Thomson Derwent", "WPIL", "1 / 3"},
        {"  1/2 WPIL - \xA9Thomson Derwent", "WPIL", "1/2"},
        {" 12/250 FAMPAT - \xA9QUESTEL-ORBIT", "FAMPAT", "12/250"},
        {"1/3\xA0WPIL - \xA9Thomson Derwent", "WPIL", "1/3"},       // no-break space
        {"1/3 \xA0 WPIL - \xA9Thomson", "WPIL", "1/3"},
        {" 2 / 2 FAMPAT (2/2) <<marked>> - x", "FAMPAT", "2 / 2"},
        {"1/3 WPIL <<a>> (1/3) - image", "WPIL", "1/3"},
        {"1/3 PLUS2 - x", "PLUS2", "1/3"},
        {"3 /25 PLUSPAT - QUESTEL", "PLUSPAT", "3 /25"}, // the blank after "/" is optional
        // Not headers.
        {"3/ - PLUSPAT(C) QUESTEL", nullptr, nullptr},    // no second number
        {"3/25- PLUSPAT(C) QUESTEL", nullptr, nullptr},   // no blank after the number
        {"3/25 - 1PLUS(C) QUESTEL", nullptr, nullptr},    // a name starts with a letter
        {"3/25 PLUSPAT QUESTEL-ORBIT", nullptr, nullptr}, // no dash
        {"3/25 PLUSPAT (1/2)- x", nullptr, nullptr},      // a group needs white space after it
        {"3/25 PLUSPAT <<a b>> - x", nullptr, nullptr},   // a mark holds no white space
        {"3/ 25 PLUSPAT - QUESTEL", nullptr, nullptr},    // a blank after "/" needs one before
        {"   3/25 PLUSPAT - x", nullptr, nullptr},        // three leading blanks
        {"3/25\xA1PLUSPAT - x", nullptr, nullptr},        // only 0xA0 stands for a blank
        {"3/25 \xC9TUDES - x", nullptr, nullptr},         // an accented letter is no letter
        {"1/5 PLUS", nullptr, nullptr},                   // shorter than 12
        {"L3   ANSWER 1 OF 2  CAPLUS", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        const auto header = QuestelReader::ParseRecordHeader(c.line);
        if (!c.database) {
            EXPECT_FALSE(header) << c.line;
            continue;
        }
        ASSERT_TRUE(header) << c.line;
        EXPECT_EQ(header->database, c.database) << c.line;
        EXPECT_EQ(header->recordNumber, c.recordNumber) << c.line;
    }
}

TEST(QuestelRecordHeader, DatabaseNameHasAtMostFifteenCharacters)
{
    EXPECT_TRUE(QuestelReader::ParseRecordHeader("1/3 ABCDEFGHIJKLMNO - x"));
    EXPECT_FALSE(QuestelReader::ParseRecordHeader("1/3 ABCDEFGHIJKLMNOP - x"));
    const auto header = QuestelReader::ParseRecordHeader("1/3 ABCDEFGHIJKLMNO(C) x");
    ASSERT_TRUE(header);
    EXPECT_EQ(header->database, "ABCDEFGHIJKLMNO");
}

TEST(QuestelCopyrightLine, KnowsCpimAndCopyrightMarks)
{
    const struct {
        const char* line;
        bool copyright;
    } cases[] = {
        {"CPIM \xA9Thomson Derwent", true},
        {"  CPIM (C) Thomson", true},
        {"CPIM", true},
        {"  CPIM", true},
        {"CPIM   ", false}, // CPIM and blanks only
        {"CPIMX", false},
        {"Copyright \xA9 2004 Questel", true},
        {"Copyright (c) 2004 Questel", true},
        {"Questel\xA9", true},
        {"Copyright \x29 2004", false}, // 0xA9 without its high bit is ')'
        {"Copyright 2004 (C)", false},  // a word, then directly the mark
        {"\xA9Thomson Derwent", false}, // a word must come first
        {"AN  - 2004-123456", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuestelReader::IsCopyrightLine(c.line), c.copyright) << c.line;
}

TEST(QuestelLayout, LearnsTheColumnsFromTheFirstFieldLine)
{
    const struct {
        const char* line;
        bool known;
        bool dash;
        bool plain;
        std::size_t label, dashColumn, text;
    } cases[] = {
        {"  AN  - 2004-123456", true, true, false, 2, 6, 8},
        {"PN  - FR2851234", true, true, false, 0, 4, 6},
        {"  FAN - 20040512345", true, true, false, 2, 6, 8},
        {"  PN      JP2004", true, false, true, 2, 6, 10},  // plain: the dash keeps its default
        {"  CPIM \xA9Thomson", true, false, true, 2, 6, 7},
        {"PN -- FR2851234", true, false, true, 0, 3, 6},    // two dashes: not the dash layout
        {"  ---------------", false, false, true, 2, 6, 8}, // starts with a dash
        {"", false, false, true, 2, 6, 8},
        {"    AB  -   ", false, false, true, 4, 6, 8},      // nothing after the run
        {"\xA9QUESTEL", true, false, true, 0, 6, 0},         // a mark first: text from column 0
    };
    for (const auto& c : cases) {
        QuestelReader reader = NewReader();
        EXPECT_EQ(reader.DetectLayout(c.line), c.known) << c.line;
        const auto& l = reader.CurrentLayout();
        EXPECT_EQ(l.known, c.known) << c.line;
        EXPECT_EQ(l.dash, c.dash) << c.line;
        EXPECT_EQ(l.plain, c.plain) << c.line;
        EXPECT_EQ(l.fixed, c.dash) << c.line;
        EXPECT_EQ(l.labelColumn, c.label) << c.line;
        EXPECT_EQ(l.dashColumn, c.dashColumn) << c.line;
        EXPECT_EQ(l.textColumn, c.text) << c.line;
    }
}

TEST(QuestelLayout, PlainFirstLineLearnsTheDashFromALaterLine)
{
    QuestelReader reader = NewReader();
    reader.DetectLayout("  CPIM \xA9Thomson Derwent");
    EXPECT_FALSE(reader.CurrentLayout().dash);
    reader.DetectLayout("  AN"); // does not reach the text column: nothing learned
    EXPECT_FALSE(reader.CurrentLayout().dash);
    reader.DetectLayout("  AN  - 2004-123457 [12]");
    const auto& l = reader.CurrentLayout();
    EXPECT_TRUE(l.dash);
    EXPECT_TRUE(l.fixed);
    EXPECT_EQ(l.dashColumn, 6u);
    EXPECT_EQ(l.textColumn, 7u); // the text column stays as first learned

    // Fixed: later lines change nothing.
    reader.DetectLayout("PN   -  x");
    EXPECT_EQ(reader.CurrentLayout().dashColumn, 6u);

    reader.ResetLayout();
    EXPECT_FALSE(reader.CurrentLayout().known);
    EXPECT_TRUE(reader.CurrentLayout().plain);
}

TEST(QuestelFieldLine, SplitsLabelsContinuationsAndFurtherValues)
{
    const struct {
        const char* first; // the line that teaches the layout
        const char* line;
        const char* label;
        const char* text;
        bool field;
    } cases[] = {
        {"  PN  - JP1", "  PN  - JP2004012345 A  ", "PN", "JP2004012345 A", true},
        {"  PN  - JP1", "      - US2004001234 A1", "", "US2004001234 A1", true},
        {"  PN  - JP1", "        AP: 2002JP-0123456", "", "AP: 2002JP-0123456", false},
        {"  PN  - JP1", "IMG  - FR2851234.gif", "IMG", "FR2851234.gif", true},
        {"  PN  - JP1", "  PN", "", "", false},               // not longer than the dash column
        {"  PN  - JP1", "  XX      text", "", "text", false}, // no dash: a continuation
        {"  PN  - JP1", "Processing image fig.gif", "%IMAGE", "fig.gif", true},
        {"  PN  - JP1", "Processing imag", "", "", false},
        {"  PN      JP1", "  TI      LIQUID CRYSTAL", "TI", "LIQUID CRYSTAL", false},
        {"  PN      JP1", "          SOLUTION: A layer", "", "SOLUTION: A layer", false},
        {"PN  - FR1", "PA  - (A1) SOCIETE", "PA", "(A1) SOCIETE", true},
        {"\xA9QUESTEL", "\xA9QUESTEL-ORBIT 2004", "", "\xA9QUESTEL-ORBIT 2004", false},
    };
    for (const auto& c : cases) {
        QuestelReader reader = NewReader();
        reader.ParseFieldLine(c.first);
        const auto field = reader.ParseFieldLine(c.line);
        EXPECT_EQ(field.label, c.label) << c.line;
        EXPECT_EQ(field.text, c.text) << c.line;
        EXPECT_EQ(field.field, c.field) << c.line;
    }
}

TEST(QuestelFieldLine, UnknownLayoutYieldsNothingAndOnlyDashLabelsAreRemembered)
{
    QuestelReader reader = NewReader();
    const auto nothing = reader.ParseFieldLine("-------------");
    EXPECT_TRUE(nothing.label.empty());
    EXPECT_TRUE(nothing.text.empty());
    EXPECT_FALSE(reader.CurrentLayout().known);

    reader.ParseFieldLine("  PN      JP1");
    EXPECT_FALSE(reader.DashLabelsSeen());
    reader.ResetLayout();
    reader.ParseFieldLine("  PN  - JP1");
    reader.ParseFieldLine("      - JP2");
    EXPECT_TRUE(reader.DashLabelsSeen());
    reader.ResetLayout();
    EXPECT_TRUE(reader.DashLabelsSeen()); // kept for the reader's life
}

TEST(QuestelRecordEnd, LinesThatBreakTheColumnsEndTheRecord)
{
    const struct {
        const char* first;
        const char* line;
        bool end;
    } cases[] = {
        {"  AN  - 1", "  TI  - Title", false},
        {"  AN  - 1", "        continued", false},
        {"  AN  - 1", "      - further value", false},
        {"  AN  - 1", "", false},
        {"  AN  - 1", "      \t ", false},
        {"  AN  - 1", "?..logoff", true},                   // before the label column
        {"  AN  - 1", "  2/2 WPIL - \xA9Thomson", true},     // at the dash column
        {"  AN  - 1", "  TI  :  x", true},                  // at the dash column
        {"  AN  - 1", "  TI  -:x", true},                   // between dash and text column
        {"  AN  - 1", "  1I  - x", true},                   // a digit at the label column
        {"  AN  - 1", "IMG  - fig.gif", true},              // before the label column first
        {"PN  - 1", "IMG  - fig.gif", false},
        {"PN  - 1", "** SS 2: Results 5", true},
        {"PN  - 1", "2/2 - PLUSPAT(C) QUESTEL-ORBIT", true}, // a header
        {"PN  - 1", "Processing image fig.gif", true},
        {"  PN      1", "  TI      Title", false},
        {"  PN      1", "          continued", false},
        {"  PN      1", " 2 / 2 PAJ (2/2) - (C) JPO", true},
    };
    for (const auto& c : cases) {
        QuestelReader reader = NewReader();
        reader.DetectLayout(c.first);
        EXPECT_EQ(reader.IsRecordEnd(c.line), c.end) << c.first << " | " << c.line;
    }
}

TEST(QuestelAccessionNumber, TakenFromTheAnFieldLine)
{
    QuestelReader reader = NewReader();
    EXPECT_FALSE(reader.ParseAccessionNumber("  AN  - 2004-123456 [12]")); // layout unknown
    reader.DetectLayout("  XA  - C2004-045678");
    EXPECT_EQ(reader.ParseAccessionNumber("  AN  - 2004-123456 [12]"), "2004-123456 [12]");
    EXPECT_FALSE(reader.ParseAccessionNumber("  ANX - 2004"));
    EXPECT_FALSE(reader.ParseAccessionNumber("  an  - 2004"));
    EXPECT_FALSE(reader.ParseAccessionNumber("  AN  -")); // short of the text column
    EXPECT_FALSE(reader.DashLabelsSeen());                // the scan's look leaves no trace
}

TEST(QuestelCleanText, FormFeedsBecomeLineFeedsAndLineBreaksBlanks)
{
    const struct {
        const char* text;
        bool keep;
        const char* cleaned;
    } cases[] = {
        {"FR2851234 A1\fWO2004071234 A1", false, "FR2851234 A1\nWO2004071234 A1"},
        {"first line\r\nsecond\nthird", false, "first line second third"},
        {"text\r\n\r\n", false, "text"},
        {"a\n\fb", false, "a \nb"},
        {"a\r\n\fb", true, "a\r\n\fb"},
        {"", false, ""},
        {"\n", false, ""},
    };
    QuestelReader reader = NewReader();
    for (const auto& c : cases) {
        std::string text = c.text;
        reader.CleanText(text, c.keep);
        EXPECT_EQ(text, c.cleaned) << c.text;
    }
}
