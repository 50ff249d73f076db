// The STN code steps: IPC and national classes, manual codes and chemical manual codes
// become class lists (shown here as "label=codes" pairs separated by ";").

#include "dwpisteptesthelpers.h"

#include <gtest/gtest.h>

using dwpitest::Lines;
using dwpitest::RunField;

namespace {

struct CodeCase {
    std::string text;
    const char* arg;
    bool consumed;
    std::string rewritten;
    Lines items;
};

// A consumed field's text is no longer read; only a field left to the engine is compared.
void ExpectCodes(const char* step, const std::vector<CodeCase>& cases)
{
    for (const CodeCase& c : cases) {
        const dwpitest::Outcome out = RunField(step, "IC", c.text, c.arg);
        EXPECT_EQ(out.consumed, c.consumed) << step << " on " << c.text;
        if (!c.consumed) {
            EXPECT_EQ(out.text, c.rewritten) << step << " on " << c.text;
        }
        EXPECT_EQ(out.items, c.items) << step << " on " << c.text;
    }
}

} // namespace

TEST(WpidsIpc, MainAndSecondaryCodes)
{
    ExpectCodes("WPIDS:IPC",
                {
                    {"ICM C07D401-04\nICS A61K031-505; A61P029-00", "", true, "",
                     {"IC|3|Main=C07D-401-04;Secondary=A61K-031-505, A61P-029-00"}},
                    {"A01B123 MAIN: C07D401/00 SECONDARY: A61K031/00", "", true, "",
                     {"IC|3|=A01B-123;Main=C07D-401/00;Secondary=A61K-031/00"}},
                    // A label without codes gives no pair.
                    {"ICM: ICS: A61K031/00", "", true, "", {"IC|3|Secondary=A61K-031/00"}},
                    // Codes alone stay as the field text, one list.
                    {"C07D401/00; A61K031/00 x", "", false, "C07D-401/00, A61K-031/00, x", {}},
                    {"ICM ICS", "", false, "", {}},
                    {"", "", true, "", {}},
                    // National classes are not IPC codes and have their own labels.
                    {"NCLM: 514/256 NCLS: 544/333; 544/335", "N", true, "",
                     {"IC|3|Main=514/256;Secondary=544/333, 544/335"}},
                    {"ICM 514/256", "N", false, "ICM, 514/256", {}},
                });
}

TEST(WpidsMc, ManualCodesUnderTheirLabels)
{
    ExpectCodes("WPIDS:MC",
                {
                    {"before CPI: B06-D01; B14-C03\nEMPTY:\nEPI: T01-J05A", "", true, "",
                     {"IC|3|CPI=B06-D01; B14-C03;EPI=T01-J05A"}},
                    {"B06-D01", "", true, "", {}},
                    {"", "", true, "", {}},
                });
}

TEST(WpidsCmc, GroupsNumbersAndRoleCodes)
{
    ExpectCodes(
        "WPIDS:CMC",
        {
            {"UPB 20040428\n"
             " M2 *01* D011 D601 F012 M280 M320 M710 M904 M905\n"
             " M3 *02* D012 m710 M720\n"
             " DCN: R01234-K; R01234-U\n"
             " RIN: 123456 M1 extra\n"
             " DCN: R09999-Z",
             "", true, "",
             {"CMCUP|0|20040428", "DCN|0|R01234-K; R01234-U; R09999-Z", "RIN|0|123456",
              "IC|3|M2/01=D011, D601, F012, M280, M320, M904, M905;M3/02=D012",
              "DE|0|M710: New compound\nM720: Known cpd. is produced"}},
            // A group code without its mark is a code of the open group, as at the end.
            {"M2 *01* D011 M3 D012 M4", "", true, "", {"IC|3|M2/01=D011, M3, D012, M4"}},
            {"M2 *1* D011 UPB", "", true, "", {}},
            {"", "", true, "", {}},
        });
}

TEST(WpidsCodeLists, ManualCodeStepsLeaveNoFieldText)
{
    for (const char* step : {"WPIDS:MC", "WPIDS:CMC"}) {
        const dwpitest::Outcome out = RunField(step, "MC", "CPI: B06-D01 M2 *01* D011");
        EXPECT_TRUE(out.consumed) << step;
        EXPECT_EQ(out.text, "") << step;
        EXPECT_EQ(out.items.size(), 1u) << step;
    }
}
