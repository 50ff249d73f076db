// STN answers as the host prints them across page breaks and in its other displays: the
// answer line repeated with "(Continued)", label columns of every display, labels with blanks,
// dots and digits, tags longer than the tag column.

#include "readers/rawrecorditem.h"
#include "readers/stn/stnreader.h"
#include "scriptedtexter.h"
#include "stntesthelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using stntest::ItemView;
using stntest::RunImport;

namespace {

constexpr int plain = RawRecordItem::kPlainField;
constexpr int label = RawRecordItem::kLabelForm;

const char* const kAnswer1 = "L1   ANSWER 1 OF 2  CAPLUS  COPYRIGHT 2004 ACS on STN";

} // namespace

// The page break falls inside the patent table: the table goes on after the repeated answer
// line, and the answer stays one record.
TEST(StnPageBreak, ContinuedAnswerGoesOnInTheSameRecordAndField)
{
    const std::string text = std::string(kAnswer1) +
                             "\n"
                             "AN   2004:345678  CAPLUS\n"
                             "PI   WO 2004035123       A1     20040429\n"
                             "\n" +
                             kAnswer1 +
                             "  (Continued)\n"
                             "     US 2004087601       A1     20040506\n"
                             "AB   Pyrazoles.\n"
                             "\n"
                             "L1   ANSWER 2 OF 2  CAPLUS  COPYRIGHT 2004 ACS on STN\n"
                             "AN   2003:912345  CAPLUS\n";
    const auto import = RunImport(text, "/t/page.txt");
    ASSERT_EQ(import.records.size(), 2u);
    EXPECT_EQ(import.Items(0),
              (std::vector<ItemView>{
                  {"L1", plain, "ANSWER 1 OF 2  CAPLUS  COPYRIGHT 2004 ACS on STN"},
                  {"AN", plain, "2004:345678  CAPLUS"},
                  {"PI", plain, "WO 2004035123       A1     20040429\n\nUS 2004087601       A1     20040506"},
                  {"AB", plain, "Pyrazoles."}}));
    EXPECT_EQ(import.Items(1).size(), 2u);
}

// Only the answer's own number continues it: another answer's line, or the same line without
// "(Continued)", starts a record.
TEST(StnPageBreak, ContinuedLinesOfOtherAnswersStartRecords)
{
    const struct {
        const char* line;
        bool continues;
    } cases[] = {
        {"L1   ANSWER 1 OF 2  CAPLUS  COPYRIGHT 2004 ACS on STN  (Continued)", true},
        {"L1   ANSWER 1 OF 2  CAPLUS  COPYRIGHT 2004 ACS on STN  (Continued)  \r", true},
        {"L1   ANSWER 2 OF 2  CAPLUS  COPYRIGHT 2004 ACS on STN  (Continued)", false},
        {"L2   ANSWER 1 OF 2  CAPLUS  COPYRIGHT 2004 ACS on STN  (Continued)", false},
        {"L1   ANSWER 1 OF 2  CAPLUS  COPYRIGHT 2004 ACS on STN", false},
        {"     (Continued)", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(STNReader::IsContinuedAnswer(c.line, "L1 1 OF 2"), c.continues) << c.line;
}

// Labels of the label-form displays are read at whatever column the display pads them to,
// although the answer line taught a tag column of 5; a tag longer than the column is a tag.
TEST(StnPageBreak, LabelsAndTagsOfEveryDisplay)
{
    STNReader reader(nullptr, nullptr);
    reader.ParseFieldLine("L3   ANSWER 1 OF 3  WPIDS  COPYRIGHT 2004  THE THOMSON CORP on STN");
    ASSERT_EQ(reader.LabelColumn(), 5u);
    const struct {
        const char* line;
        const char* label;
        const char* text;
        bool labelForm;
    } cases[] = {
        {"FILE SEGMENT:            CPI", "FILE SEGMENT", "CPI", true},
        {"DOC. NO. CPI:            C2004-112233 [27]", "DOC. NO. CPI", "C2004-112233 [27]", true},
        {"PRIORITY APPLN. INFO.:   DE 2002-10248123     20021016", "PRIORITY APPLN. INFO.",
         "DE 2002-10248123     20021016", true},
        {"PUB. COUNTRY:      England: United Kingdom", "PUB. COUNTRY",
         "England: United Kingdom", true},
        {"TITLE:             Aspirin", "TITLE", "Aspirin", true},
        {"LN.CNT 214", "LN.CNT", "214", false},
        {"EXNAM Primary Examiner: Redman, Jerry", "EXNAM", "Primary Examiner: Redman, Jerry",
         false},
        {"FAN.CNT 1", "FAN.CNT", "1", false},
        {"TI   HIV: a review", "TI", "HIV: a review", false},
        {"CLMN Number of Claims: 2", "CLMN", "Number of Claims: 2", false},
        {"AN   2004:1  CAPLUS", "AN", "2004:1  CAPLUS", false},
    };
    for (const auto& c : cases) {
        const STNReader::FieldLine field = reader.ParseFieldLine(c.line);
        EXPECT_EQ(field.label, c.label) << c.line;
        EXPECT_EQ(field.text, c.text) << c.line;
        EXPECT_EQ(field.labelForm, c.labelForm) << c.line;
    }
}

// A bib display of WPIDS: every label is one field of its own.
TEST(StnPageBreak, WpidsBibDisplayGivesOneFieldPerLabel)
{
    const auto import = stntest::RunFixture("hosts/dup_bib_continued.txt");
    ASSERT_EQ(import.records.size(), 3u);
    std::vector<std::string> names;
    for (const ItemView& item : import.Items(0))
        names.push_back(item.name);
    EXPECT_EQ(names, (std::vector<std::string>{"L3", "ACCESSION NUMBER", "DOC. NO. CPI", "TITLE",
                                               "DERWENT CLASS", "INVENTOR(S)",
                                               "PATENT ASSIGNEE(S)", "COUNTRY COUNT",
                                               "PRIORITY APPLN. INFO.", "FILE SEGMENT",
                                               "ABSTRACT"}));
    for (const ItemView& item : import.Items(0)) {
        if (item.name != "L3") {
            EXPECT_EQ(item.kind, label) << item.name;
        }
    }
}

// An RTF transcript may show a patent number as a link: its shown text stays in the field,
// also where the link is the line's last item or the record's last line.
TEST(StnPageBreak, TheShownTextOfALinkStaysInItsField)
{
    ScriptedTexter texter;
    texter.Line(kAnswer1);
    texter.Line("AN   2004:345678  CAPLUS");
    texter.Text("PI   ").Hyperlink("http://example.com/WO2004035123", "WO 2004035123").Text(
        "       A1     20040429").ParagraphEnd();
    texter.Text("     ").Hyperlink("http://example.com/US2004087601", "US 2004087601")
        .ParagraphEnd();
    STNReader reader(nullptr, "/t/x.rtf");
    ASSERT_TRUE(reader.SetTexter(&texter));
    RecordInfoList list;
    ASSERT_EQ(reader.Scan(list, nullptr), 1);
    const auto record = reader.Extract(std::move(list[0]));
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->ItemCount(), 3);
    EXPECT_EQ(record->Items()[2]->name, "PI");
    EXPECT_EQ(record->Items()[2]->text, "WO 2004035123       A1     20040429\nUS 2004087601");
}
