/*
 * Checks the script that writes "Y" into the user's select column for rows whose patent family
 * text meets its rule. The rule is tried on plain strings first, then Run on whole charts. Run
 * needs both a family column and a target column; it changes cells of visible rows and returns how
 * many it newly marked, or reports an error and returns 0.
 */
#include "view/scripts/selectcolumnscript.h"

#include "chart/rows/row.h"
#include "viewcharttest.h"

#include <gtest/gtest.h>

namespace {

// The first line that starts with "US" decides. In these cases it matches with kind B1 and a date
// in 2002, with the fields parted by tabs; spaces or a lower-case "us" do not match. Lines may end
// in any mix of carriage returns and line feeds, and null is no match.
TEST(SelectColumnScriptRule, ReadsTheFirstUsLineOfTheFamily)
{
    const struct {
        const char* text;
        bool matches;
    } cases[] = {
        {"US 6000000\tB1\t20021105", true},
        {"EP 1000000\tA1\t20020101\r\nUS 6000000\tB1\t20020312", true},
        {"EP 1\tA1\t2002\n\n\rUS 6000000\tB1\t20021105\n", true},
        {"US 6000000\tB2\t20021105", false},
        {"US 6000000\tB1\t20011105", false},
        {"us 6000000\tB1\t20021105", false},
        // The first US line decides, even when a later one would match.
        {"US 5000000\tA\t19990101\nUS 6000000\tB1\t20021105", false},
        {"US 6000000 B1 20021105", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SelectColumnScript::MatchesRule(c.text), c.matches) << c.text;
    EXPECT_FALSE(SelectColumnScript::MatchesRule(nullptr));
}

class SelectColumnScriptTest : public ViewChartTest {};

TEST_F(SelectColumnScriptTest, MarksMatchingVisibleRowsAndKeepsThemInTheFile)
{
    ChartDoc& chart = OpenChart({{"TI", "Title"}, {"PI", "Patent Family"}, {"^1", "select"}},
                                {{"one", "US 6000000\tB1\t20021105", ""},
                                 {"two", "US 6000001\tB2\t20021105", ""},
                                 {"three", "US 6000002\tB1\t20020101", "Y"},
                                 {"four", "US 6000003\tB1\t20020202", ""}});
    chart.GetRows().GetRow(3)->SetVisible(false);
    // A row already marked that no longer matches keeps its mark.
    chart.GetRows().GetRow(1)->GetCellEntry(2, 0)->SetText("Y");

    // Only row one counts. Row two does not match but keeps its mark, row three matches but was
    // marked already, and row four matches but is hidden and stays empty.
    EXPECT_EQ(SelectColumnScript(chart).Run(), 1);
    EXPECT_EQ(ColumnTexts(chart, 2), (std::vector<std::string>{"Y", "Y", "Y", ""}));
    EXPECT_TRUE(ui_->Messages().empty());
    // The change is in the working copy, so a save keeps it.
    const auto copy = ReadBack(chart);
    EXPECT_EQ(ColumnTexts(*copy, 2)[0], "Y");
}

TEST_F(SelectColumnScriptTest, MissingColumnsAreReportedAndNothingChanges)
{
    // The second chart's family column is titled just "Family" and is still found through its PI
    // tag, so the search gets as far as the target column.
    const struct {
        std::vector<ViewColumn> columns;
        const char* message;
    } cases[] = {
        {{{"TI", "Title"}, {"PN", "Patent"}, {"^1", "Select"}}, "Unable to find Patent Family column"},
        // A "Select" column of a database field is not the user's column.
        {{{"TI", "Title"}, {"PI", "Family"}, {"SE", "Select"}}, "Unable to find target column"},
    };
    int n = 0;
    for (const auto& c : cases) {
        ChartDoc& chart = OpenChart(c.columns, {{"one", "US 6000000\tB1\t20021105", ""}},
                                    "chart" + std::to_string(n++) + ".chp");
        EXPECT_EQ(SelectColumnScript(chart).Run(), 0);
        ASSERT_FALSE(ui_->Messages().empty());
        // Messages pile up over the cases, so back() picks the one from the latest run.
        EXPECT_EQ(ui_->Messages().back().caption, "Error - Stopping");
        EXPECT_EQ(ui_->Messages().back().icon, MessageIcon::Stop);
        // With position 0, rfind can match only at the very start, so the text has to begin with
        // the message and may go on after it.
        EXPECT_EQ(ui_->Messages().back().text.rfind(c.message, 0), 0u) << ui_->Messages().back().text;
        EXPECT_EQ(ColumnTexts(chart, 2), (std::vector<std::string>{""}));
    }
}

} // namespace
