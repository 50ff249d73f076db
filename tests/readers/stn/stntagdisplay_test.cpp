// STN tag displays ("d all" of WPIDS) whose field texts begin with upper-case words and a
// colon: the tag stays the field's name, the words its text, as in a label display they
// would be a label.

#include "readers/rawrecorditem.h"
#include "readers/stn/stnreader.h"
#include "stntesthelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using stntest::ItemView;
using stntest::RunImport;

namespace {

constexpr int plain = RawRecordItem::kPlainField;
constexpr int label = RawRecordItem::kLabelForm;

const char* const kAnswer = "L6   ANSWER 1 OF 1  WPIDS  COPYRIGHT 2006  THE THOMSON CORP on STN";

} // namespace

TEST(StnTagDisplay, DwpiAbstractTagsKeepTheirNames)
{
    const std::string text = std::string(kAnswer) +
                             "\n"
                             "AN   2005-654321 [67]   WPIDS\n"
                             "AB   US2005200123 A UPAB: 20050915\n"
                             "     NOVELTY - A hinge.\n"
                             "ABEQ JP2006512345 W UPAB: 20060420\n"
                             "     A hinge has a leaf.\n"
                             "TECH UPTX: 20050915\n"
                             "     TECHNOLOGY FOCUS - MECHANICAL ENGINEERING - Steel.\n"
                             "ABEX UPTX: 20050915\n"
                             "     EXAMPLE - A leaf of steel.\n"
                             "\n"
                             "=> \n";
    const auto import = RunImport(text, "/t/wpids.txt");
    ASSERT_EQ(import.records.size(), 1u);
    EXPECT_EQ(import.Items(0),
              (std::vector<ItemView>{
                  {"L6", plain, "ANSWER 1 OF 1  WPIDS  COPYRIGHT 2006  THE THOMSON CORP on STN"},
                  {"AN", plain, "2005-654321 [67]   WPIDS"},
                  {"AB", plain, "US2005200123 A UPAB: 20050915\nNOVELTY - A hinge."},
                  {"ABEQ", plain, "JP2006512345 W UPAB: 20060420\nA hinge has a leaf."},
                  {"TECH", plain,
                   "UPTX: 20050915\nTECHNOLOGY FOCUS - MECHANICAL ENGINEERING - Steel."},
                  {"ABEX", plain, "UPTX: 20050915\nEXAMPLE - A leaf of steel."}}));
}

// A label display keeps its labels with blanks ("FILE SEGMENT:") although the answer line
// taught a tag column whose last position is that blank.
TEST(StnTagDisplay, LabelDisplayKeepsItsLabels)
{
    const std::string text = std::string(kAnswer) +
                             "\n"
                             "ACCESSION NUMBER:        2005-654321 [67]   WPIDS\n"
                             "FILE SEGMENT:            GMPI\n"
                             "TECH UPTX:               20050915\n"
                             "\n"
                             "=> \n";
    const auto import = RunImport(text, "/t/wpids.txt");
    ASSERT_EQ(import.records.size(), 1u);
    const auto items = import.Items(0);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[1], (ItemView{"ACCESSION NUMBER", label, "2005-654321 [67]   WPIDS"}));
    EXPECT_EQ(items[2], (ItemView{"FILE SEGMENT", label, "GMPI"}));
    EXPECT_EQ(items[3], (ItemView{"TECH UPTX", label, "20050915"}));
}

// In a tag display, a label whose first word is longer than the tag column stays a label.
TEST(StnTagDisplay, LongLabelsOfATagDisplayStayLabels)
{
    const std::string text = "L1   ANSWER 1 OF 1  CAPLUS  COPYRIGHT 2006 ACS on STN\n"
                             "AN   2004:345678  CAPLUS\n"
                             "TI   Hinges\n"
                             "REFERENCE COUNT:       45  THERE ARE 45 CITED REFERENCES\n"
                             "\n"
                             "=> \n";
    const auto import = RunImport(text, "/t/caplus.txt");
    ASSERT_EQ(import.records.size(), 1u);
    const auto items = import.Items(0);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[2], (ItemView{"TI", plain, "Hinges"}));
    EXPECT_EQ(items[3], (ItemView{"REFERENCE COUNT", label, "45  THERE ARE 45 CITED REFERENCES"}));
}
