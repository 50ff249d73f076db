#include "readers/stn/stnreader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

TEST(StnReaderLines, AnswerLinesGiveDatabaseRecordNumberAndCopyright)
{
    const struct {
        const char* line;
        bool answer;
        const char* database;
        const char* recordNumber;
        const char* copyright;
    } cases[] = {
        {"L3   ANSWER 1 OF 25  HCAPLUS  COPYRIGHT 2004 ACS on STN", true, "HCAPLUS", "L3 1 OF 25",
         "COPYRIGHT 2004 ACS on STN"},
        {"L12 ANSWER 7 OF 120 MEDLINE on STN", true, "MEDLINE", "L12 7 OF 120", ""},
        {"L8   ANSWER 1 OF 1  JAPIO  (C) 2004 JPO on STN", true, "JAPIO", "L8 1 OF 1",
         "(C) 2004 JPO on STN"},
        {"L8 ANSWER 1 OF 1 JAPIO (c) 2004 JPO", true, "JAPIO", "L8 1 OF 1", "(c) 2004 JPO"},
        {"L8 ANSWER 1 OF 1 EMBASE copyright 2004 Elsevier  ", true, "EMBASE", "L8 1 OF 1",
         "copyright 2004 Elsevier"},
        {"L4 ANSWER 1 OF 2  WPIDS  COPYRIGHT 2004  THE THOMSON CORP on STN", true, "WPIDS",
         "L4 1 OF 2", "COPYRIGHT 2004  THE THOMSON CORP on STN"},
        {"L1   ANSWER 1 OF 3 ", true, "", "L1 1 OF 3", ""},
        {"L1 ANSWER   2 OF 3 CA", true, "CA", "L1 2 OF 3", ""},
        // The copyright byte is not a copyright word; it stays out, byte for byte.
        {"L1 ANSWER 1 OF 3 CA \xA9 2004 ACS", true, "CA", "L1 1 OF 3", ""},
        {"L1   ANSWER 1 OF 3", false, "", "", ""},    // no blank after the count
        {" L1 ANSWER 1 OF 3 CA", false, "", "", ""},  // not at the line's start
        {"L ANSWER 1 OF 3 CA", false, "", "", ""},
        {"LX ANSWER 1 OF 3 CA", false, "", "", ""},
        {"L1 ANSWER 1  OF 3 CA", false, "", "", ""},  // one blank each side of OF
        {"L1 ANSWER 1 OF  3 CA", false, "", "", ""},
        {"L1ANSWER 1 OF 3 CA", false, "", "", ""},
        {"L1 ANSWER1 OF 3 CA", false, "", "", ""},
        {"l1 answer 1 of 3 ca", false, "", "", ""},
        {"L1\tANSWER 1 OF 3 CA", false, "", "", ""},
        {"L1 ANSWERS 1 OF 3 CA", false, "", "", ""},
        {"", false, "", "", ""},
    };
    for (const auto& c : cases) {
        const auto answer = STNReader::ParseAnswerLine(c.line);
        ASSERT_EQ(answer.has_value(), c.answer) << c.line;
        if (!answer)
            continue;
        EXPECT_EQ(answer->database, c.database) << c.line;
        EXPECT_EQ(answer->recordNumber, c.recordNumber) << c.line;
        EXPECT_EQ(answer->copyright, c.copyright) << c.line;
    }
}

TEST(StnReaderLines, RecordEnds)
{
    const struct {
        const char* line;
        bool end;
    } cases[] = {
        {"=> d l1 1-3 all", true},
        {"=>", true},
        {"START LOCAL KERMIT RECEIVE", true},
        {"START LOCAL KERMIT RECEIVE aspirin.pdf", true},
        {"L2   ANSWER 2 OF 3  CAPLUS  COPYRIGHT 2004 ACS on STN", true},
        {" =>", false},
        {"=", false},
        {"START LOCAL KERMIT", false},
        {"start local kermit receive", false},
        {"AN   2004:1  CAPLUS", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(STNReader::IsRecordEnd(c.line), c.end) << c.line;
}

TEST(StnReaderLines, AccessionNumbers)
{
    const struct {
        const char* line;
        std::optional<std::string> number;
    } cases[] = {
        {"AN   2004:123456  CAPLUS", "2004:123456"},
        {"AN   2004-289123 [27]   WPIDS", "2004-289123"},
        {"AN     12345", "12345"},
        {"AN   x", "x"},
        {"ACCESSION NUMBER:        2004:111111  HCAPLUS", "2004:111111"},
        {"ACCESSION NUMBER: 7", "7"},
        {"AN   ", std::nullopt},       // shorter than 6
        {"AN      ", std::nullopt},    // no number
        {"AN  2004:1", std::nullopt},  // two blanks only
        {"AN\t2004:1", std::nullopt},
        {"ACCESSION NUMBER:", std::nullopt},
        {"ACCESSION NUMBER:    ", std::nullopt},
        {"Accession Number:  2004:1", std::nullopt},
        {"DN   140:357123", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(STNReader::ParseAccessionNumber(c.line), c.number) << c.line;
}

TEST(StnReaderLines, PatentDocumentTypes)
{
    const struct {
        const char* line;
        bool patent;
    } cases[] = {
        {"DT   Patent", true},
        {"DT Patent", true},
        {"DT   Journal; Patent", true},
        {"DOCUMENT TYPE:           Patent", true},
        {"DOCUMENT TYPE: Patent", true},
        {"DT Paten", false},
        {"DT   patent", false},
        {"DT   Journal", false},
        {"DOCUMENT TYPE:Patent", false},
        {"TYPE: Patent", false},
        {" DT  Patent", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(STNReader::IsPatentDocType(c.line), c.patent) << c.line;
}

TEST(StnReaderLines, CaFamilyDatabasesCompareExactly)
{
    for (const char* name :
         {"CA", "HCA", "LCA", "ZCA", "CAPLUS", "HCAPLUS", "LCAPLUS", "ZCAPLUS", "RAPRA"})
        EXPECT_TRUE(STNReader::IsCaFamilyDatabase(name)) << name;
    for (const char* name : {"caplus", "Caplus", "CAPLUS.p", "CAPLUS ", "BIOSIS", "CAOLD", ""})
        EXPECT_FALSE(STNReader::IsCaFamilyDatabase(name)) << name;
}

TEST(StnReaderLines, LabelColons)
{
    constexpr std::size_t none = std::string::npos;
    const struct {
        const char* line;
        std::size_t colon;
    } cases[] = {
        {"ACCESSION NUMBER:        2004:1  CAPLUS", 16},
        {"TITLE:                   Aspirin", 5},
        {"ABSTRACT:", 8},
        {"ABCDEFGHIJKLMNOPQRSTUV:   x", 22},      // the last position a label may end at
        // Displays other than CAplus "ibib" pad their labels to a shorter column, or a
        // longer label pushes its colon past 22: a label is read by its words.
        {"ABCDEFGHIJKLMNOPQRSTUVW:   x", 23},
        {"TITLE: Aspirin tablets for children", 5},
        {"TITLE:          Aspirin tablets", 5},
        {"FILE SEGMENT:        CPI; GMPI", 12},
        {"DOC. NO. CPI:        C2004-112233", 12},
        {"PRIORITY APPLN. INFO.: DE 2002-10248123   20021016", 21},
        {"INT. PATENT CLASSIF.:", 20},
        {"MAIN IPC 8:  A61K0031-415", 10},
        {"CLMN Number of Claims: 12", none},       // lower case is no label's
        {"ABCDEFGHIJ KLMNOPQRST UVWXYZ ABCDEFGHIJKL: x", none}, // longer than any label
        {"AN:2004", none},                        // not followed by a blank
        {"TI   Aspirin: a review", none},
        {"TI   Aspirin:", none},                  // a tag line's colon after lower case
        {"PY   2004:", none},                     // and after a digit
        {"AN   A B:", 8},
        {"IN:", 2},
        {"no colon here", none},
    };
    for (const auto& c : cases)
        EXPECT_EQ(STNReader::FindLabelColon(c.line), c.colon) << c.line;
}

TEST(StnReaderLines, CleanTextRemovesHitMarksArrowsAndLineBreaks)
{
    const struct {
        const char* text;
        bool keepWhiteSpace;
        const char* cleaned;
    } cases[] = {
        {"", true, ""},
        {"", false, ""},
        {"two\r\nwords", false, "two words"},
        {"a\n\n\rb\r\n", false, "a b"},
        // The arrow marks the record's own row of a table on any row; its step reads it.
        {"end of line<--\r\nnext", true, "end of line<--\r\nnext"},
        {"first row <--\nsecond row\nthird row", true, "first row <--\nsecond row\nthird row"},
        {"end of line<--\r\nnext", false, "end of line<-- next"},
        {"an arrow<-- in the text", true, "an arrow<-- in the text"},
        {"short<--\n", true, "short<--\n"}, // one character after the arrow
        {"***aspirin***", true, "aspirin"},
        {"***aspirin***\nnext", true, "aspirin\nnext"},
        {"line\n***hit***", true, "line\nhit"},
        {"TI   ***aspirin***", true, "TI aspirin"},
        {"Buffered  ***aspirin***  tablets", true, "Buffered aspirin tablets"},
        {"Buffered   ***aspirin***   tablets", true, "Buffered aspirin tablets"},
        {"***one***  and  ***two***", true, "one and two"},
        {"***one***    ***two***", true, "one two"},
        {"  ***one***    ***two***  ", true, "one two"},
        // Inside running text (KWIC displays) one blank stands around a mark.
        {"a ***hit*** b", true, "a hit b"},
        {"of ***aspirin***, ***salicylate*** and (***ASA***).", true,
         "of aspirin, salicylate and (ASA)."},
        {"the ***kinase***\ninhibitor", true, "the kinase\ninhibitor"},
        {"***ab***x and more", true, "***ab***x and more"}, // a closing before a letter
        {"***a***  more text", true, "***a***  more text"}, // the term is too short
        {"x\n***ab", true, "x\n***ab"},                // within the last 6 characters
        {"***bad***x  ***good***", true, "***bad***x  ***good***"}, // the first failure ends
        {"aspirin", false, "aspirin"},
    };
    STNReader reader(nullptr, nullptr);
    for (const auto& c : cases) {
        std::string text = c.text;
        reader.CleanText(text, c.keepWhiteSpace);
        EXPECT_EQ(text, c.cleaned) << '"' << c.text << '"' << (c.keepWhiteSpace ? " keep" : "");
    }
}

TEST(StnReaderLines, FieldLinesSplitIntoLabelAndText)
{
    // Each case starts a record: the reader has learned no column yet, then reads the lines
    // in order; every line's label, text and form are checked, and the column after it.
    struct Line {
        const char* line;
        const char* label;
        std::string text;
        bool labelForm;
        std::size_t column;
    };
    const std::vector<std::vector<Line>> cases = {
        {{"TI   A title", "TI", "A title", false, 5},
         {"     more title", "", "more title", false, 5},
         {"          deep", "", "     deep", false, 5},
         {"PRAI DE 2002-1", "PRAI", "DE 2002-1", false, 5},
         {"DT", "DT", "", false, 5},
         {"ACCESSION NUMBER:        2004:1", "ACCESSION NUMBER", "2004:1", true, 5}},
        {{"ABSTRACT", "ABSTRACT", "", false, 0},
         {"AB    ", "AB", "", false, 0},
         {"AN\t 2004:1", "AN", "2004:1", false, 0},
         {"     a continuation", "", "a continuation", false, 0},
         {"TITLE:                   Aspirin", "TITLE", "Aspirin", true, 0},
         {"ABSTRACT:", "ABSTRACT", "", true, 0},
         {"", "", "", false, 0}},
        // Bytes of 0x80 and above are no letters: such a line continues the field, the
        // non-breaking space and the middle dot kept as they are.
        {{"\xB7 first point", "", "\xB7 first point", false, 0},
         {"\xA0\xA0text", "", "\xA0\xA0text", false, 0},
         {"\x01junk", "", "\x01junk", false, 0}},
    };
    for (const auto& record : cases) {
        STNReader reader(nullptr, nullptr);
        for (const Line& l : record) {
            const STNReader::FieldLine field = reader.ParseFieldLine(l.line);
            EXPECT_EQ(field.label, l.label) << l.line;
            EXPECT_EQ(field.text, l.text) << l.line;
            EXPECT_EQ(field.labelForm, l.labelForm) << l.line;
            EXPECT_EQ(reader.LabelColumn(), l.column) << l.line;
        }
    }
}
