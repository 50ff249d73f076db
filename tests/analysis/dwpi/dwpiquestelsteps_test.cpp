// The Questel-Orbit DWPI steps: the family table of the raw field with its blocks of filing
// details, applications and designated states, and the designated-states field.

#include "dwpisteptesthelpers.h"

#include "analysis/dwpi/dwpitexthelpers.h"
#include "records/document/tagdoc.h"
#include "records/document/tagitem.h"

#include <gtest/gtest.h>

using dwpitest::Lines;
using dwpitest::RunField;
using dwpitest::RunRaw;

TEST(WpiqoPi, RowsAndBlocksBecomeTheFamilyItems)
{
    const dwpitest::Outcome out =
        RunRaw("WPIQO:PI", "PI",
               "US2004001234 A1 20040101 DW200412  G02F-001/13 EN 15p\f"
               "JP2004012345 A  20040115 DW200412  G02F-001/13 JA 12p *\n"
               "FD: Based on WO2003012345; Div ex EP1234567\n"
               "AP: 2002JP-0123456 20020610, 2003US-0456789 Provisional 20030101;"
               " 2001JP-0999 Provisional\n"
               "DSR: AT BE; DSW: US\f"
               "EP1234567    A1 20050105 DW200503  C07D-401/04 DE *");
    // The step writes everything the field holds, so the engine adds nothing for it.
    EXPECT_TRUE(out.consumed);
    EXPECT_EQ(out.items,
              (Lines{"PI|0|US 2004001234\tA1\t20040101\t200412\tEN\t15p\tG02F-001/13\n"
                     "JP 2004012345\tA\t20040115\t200412\tJA\t12p\tG02F-001/13\n"
                     "EP 1234567\tA1\t20050105\t200503\tDE\t\tC07D-401/04",
                     "DS|0|JP 2004012345\tR\tAT BE\nJP 2004012345\tW\tUS",
                     "ADT|0|JP 2004012345\tA\tJP 2002-123456\t20020610\n"
                     " \t \tUS 2003-456789 (Provisional)\t20030101\n"
                     " \t \tJP 2001-999 (Provisional)\t ",
                     "FDT|0|JP 2004012345\tA\tBased on\tWO 2003012345\n"
                     " \t \tDiv ex\tEP 1234567",
                     "PNUM|0|JP 2004012345", "PDATE|0|2004-01-15", "USPN|0|US 2004001234"}));
}

// A table that marks no row basic lists the basic patent first: its first row gives the
// record's publication, as STN's table does.
TEST(WpiqoPi, TableWithoutBasicRowGivesTheFirstRowsPublication)
{
    const dwpitest::Outcome out = RunRaw(
        "WPIQO:PI", "PI",
        "DE10234567 A1 20040212 DW2004-12 H01M-002/10 8p\f\fUS6543210 B1 20050301 DW200515 H01M002/10\f\f");
    EXPECT_TRUE(out.consumed);
    EXPECT_EQ(out.items, (Lines{"PI|0|DE 10234567\tA1\t20040212\t2004-12\t\t8p\tH01M-002/10\n"
                                "US 6543210\tB1\t20050301\t200515\t\t\tH01M-002/10",
                                "PNUM|0|DE 10234567", "PDATE|0|2004-02-12", "USPN|0|US 6543210"}));
}

TEST(WpiqoPi, BlockDetails)
{
    const struct {
        const char* block;
        Lines items;
    } cases[] = {
        // Applications: a pair ended early by "," or ";" gets a blank date.
        {"AP: 2002JP-0123456, 2003JP-0222222 20030303",
         {"ADT|0|EP 1234567\tA1\tJP 2002-123456\t \n \t \tJP 2003-222222\t20030303"}},
        // Filings: a last entry needs a description and a number.
        {"FD: WO2003012345", {}},
        {"FD: WO2003012345;", {"FDT|0|EP 1234567\tA1\t\tWO 2003012345"}},
        // States: the code is the label without "DS" and ":"; no states, no line.
        {"DSEP: AT BE\nDS: FR\nDSW:", {"DS|0|EP 1234567\tEP\tAT BE\nEP 1234567\t\tFR"}},
        // Words before any label, and under an unknown one, are passed over.
        {"loose words XX: more", {}},
    };
    for (const auto& c : cases) {
        const dwpitest::Outcome out =
            RunRaw("WPIQO:PI", "PI",
                   std::string("EP1234567    A1 20050105 DW200503  C07D-401/04 *\n") + c.block);
        // PI, then the block's items, then PNUM and PDATE.
        ASSERT_GE(out.items.size(), 3u) << c.block;
        const Lines details(out.items.begin() + 1, out.items.end() - 2);
        EXPECT_EQ(details, c.items) << c.block;
    }
}

TEST(WpiqoPi, NumberWidthFromTheWeekOrTheRowsLength)
{
    const struct {
        const char* row;
        const char* line;
    } cases[] = {
        // Without a "DW" week the number is 13 wide, or 14 when the host put it so.
        {"JP200401234567 A1 20040115", "JP 200401234567\tA1\t20040115\t\t\t\t"},
        {"JP2004012345 A  20040115", "JP 2004012345\tA\t20040115\t\t\t\t"},
        // A short row is cut at the 13 characters that hold the number.
        {"JP2004012345 A", "JP 2004012345\tA\t\t\t\t\t"},
    };
    for (const auto& c : cases) {
        const dwpitest::Outcome out = RunRaw("WPIQO:PI", "PI", std::string(c.row) + " *");
        ASSERT_FALSE(out.items.empty()) << c.row;
        EXPECT_EQ(out.items[0], std::string("PI|0|") + c.line) << c.row;
    }
}

TEST(WpiqoPi, WithoutFormFeedsTheLinesAfterARowAreItsBlock)
{
    const dwpitest::Outcome out = RunRaw("WPIQO:PI", "PI",
                                         "US2004001111 A1 20040101 DW2004-12 G02F-001/13 8p *\n"
                                         "US2004001234 A1 20040101 DW2004-12 G02F-001/13\n"
                                         "\n"
                                         "US2004009999 A1 20040101 DW2004-12 G02F-001/13",
                                         false);
    EXPECT_EQ(out.items,
              (Lines{"PI|0|US 2004001111\tA1\t20040101\t2004-12\t\t8p\tG02F-001/13\n"
                     "US 2004009999\tA1\t20040101\t2004-12\t\t\tG02F-001/13",
                     "PNUM|0|US 2004001111", "PDATE|0|2004-01-01",
                     "USPN|0|US 2004001111\nUS 2004009999"}));
}

TEST(WpiqoDs, StatesPerPatentBlock)
{
    const dwpitest::Outcome out =
        RunField("WPIQO:DS", "DS",
                 "EP1234567\nNational: AT BE\n  CH\nRegional: DE FR\f"
                 "WO2004035123\nRegional: AT\nNATIONAL: US JP\f"
                 "US 6789012\nRegionalist\n\f"
                 "WO 1\nregional: BR");
    // The step writes the DS item itself, the numbers in the form the family table's are.
    EXPECT_TRUE(out.consumed);
    EXPECT_EQ(out.items, (Lines{"DS|0|EP 1234567\tNW\tAT BE CH\nEP 1234567\tR\tDE FR\n"
                                "WO 2004035123\tNW\tUS JP\nWO 2004035123\tRW\tAT\n"
                                "WO 1\tRW\tBR"}));
}

// The states of the family table's blocks and those of the DS field make one item.
TEST(WpiqoDs, StatesJoinTheFamilyTablesStates)
{
    TagDoc record;
    dwpi::AppendLinesToItem(&record, "DS", "JP 2005012345\tR\tAT BE");
    dwpi::AppendLinesToItem(&record, "DS", "");
    dwpi::AppendLinesToItem(&record, "DS", "EP 1234567\tR\tFR");
    ASSERT_EQ(record.Items().size(), 1u);
    EXPECT_STREQ(record.Items().front()->GetString(),
                 "JP 2005012345\tR\tAT BE\nEP 1234567\tR\tFR");
}

// The host pads its columns to the numbers and codes of the family: each row is read by its
// fields, so no number, kind, date or code is cut, whatever the widths.
TEST(WpiqoPi, RowsAreReadByTheirFieldsWhateverTheirWidths)
{
    const struct {
        const char* row;
        const char* pi;
    } cases[] = {
        {"US2005001234 A1 20050101 DW200512  G02F-001/13 EN 15p",
         "US 2005001234\tA1\t20050101\t200512\tEN\t15p\tG02F-001/13"},
        {"US20050012345 A1 20050101 DW200512 G02F-001/1335 EN 15p",
         "US 20050012345\tA1\t20050101\t200512\tEN\t15p\tG02F-001/1335"},
        {"EP1234567    A1 20050105 DW200503  A61K-031/4155 DE",
         "EP 1234567\tA1\t20050105\t200503\tDE\t\tA61K-031/4155"},
        {"JP2005012345 A  20050115 DW200512  G02F-001/13 12p JA",
         "JP 2005012345\tA\t20050115\t200512\tJA\t12p\tG02F-001/13"},
        {"WO2005001234 A2 20050106 DW2005-03 C07D-401/04 EN 120p",
         "WO 2005001234\tA2\t20050106\t2005-03\tEN\t120p\tC07D-401/04"},
        {"DE10234567 20040212 DW200412", "DE 10234567\t\t20040212\t200412\t\t\t"},
    };
    for (const auto& c : cases) {
        const dwpitest::Outcome out = RunRaw("WPIQO:PI", "PI", std::string(c.row) + "\f");
        ASSERT_FALSE(out.items.empty()) << c.row;
        EXPECT_EQ(out.items.front(), std::string("PI|0|") + c.pi) << c.row;
    }
}
