/*
 * Checks how applying a template rearranges a chart's columns. Each test writes a sample chart to
 * disk, opens it as a document, applies a template built by hand or made from another document,
 * then compares column order, visibility and titles. Columns the template leaves out stay in the
 * chart, hidden, so the expected orders list them too. Two tests also copy the working file and
 * reopen it, which shows that the new layout was stored and not just held in memory.
 */
#include "chart/templates/charttemplate.h"
#include "chart/templates/templatelibrary.h"
#include "chartdoctesting.h"

namespace {

class ChartDocTemplateTest : public ChartDocTest {
protected:
    void SetUp() override
    {
        // Overriding replaces the base fixture's set-up, so it has to be called here.
        ChartDocTest::SetUp();
        RegisterChartTemplateStreamable();
    }

    // Hidden columns are included, so the result also shows where the columns left out of a
    // template ended up.
    std::vector<std::string> Tags(ChartDoc& doc)
    {
        std::vector<std::string> tags;
        for (int i = 0; i < doc.GetColumns().Count(); ++i)
            tags.push_back(doc.GetColumns().GetColumn(i)->GetTag());
        return tags;
    }
};

// A missing title is kept apart from an empty one by the optional. Tests that care only about
// order pass just the tag and get a visible entry.
TemplateColumn Entry(const char* tag, std::optional<std::string> title = std::nullopt, int width = -1,
                     bool visible = true)
{
    TemplateColumn entry;
    entry.tag = tag;
    entry.title = std::move(title);
    entry.width = width;
    entry.visible = visible;
    return entry;
}

struct Layout {
    std::string tag;
    std::string title;
    int width;
    int sortType;
    int sortRank;
    bool visible;
    bool operator==(const Layout&) const = default;
};

// Hidden columns count as well when they have a sort rank, because they still affect the row
// order. A hidden column with rank 0 is skipped, so two charts can compare equal while differing
// in such columns.
std::vector<Layout> VisibleLayout(ChartDoc& doc)
{
    std::vector<Layout> layout;
    for (int i = 0; i < doc.GetColumns().Count(); ++i) {
        const Column& c = *doc.GetColumns().GetColumn(i);
        if (c.IsVisible() || c.GetSortRank() > 0)
            layout.push_back({c.GetTag(), c.GetTitle(), c.GetWidth(), c.GetSortType(), c.GetSortRank(), c.IsVisible()});
    }
    return layout;
}

TEST_F(ChartDocTemplateTest, ATemplateSavedFromOneChartGivesAnotherTheSameLayout)
{
    SampleChart first(3, 5);
    const std::string firstPath = WriteChart(first, "first.chp");
    SampleChart second(4, 5);
    const std::string secondPath = WriteChart(second, "second.chp");

    ChartDoc source;
    ASSERT_TRUE(source.Open(0, firstPath.c_str()));
    ColumnList& columns = source.GetColumns();
    columns.GetColumn(0)->SetWidth(250);
    // Hidden and without a sort rank, F1 is the one column of five that the template omits, hence
    // the count of 4 below. F3 is hidden too, but its rank 2 keeps it in.
    columns.GetColumn(1)->SetVisible(false);
    columns.GetColumn(2)->SetSortType(-3);
    columns.GetColumn(2)->SetSortRank(1);
    columns.GetColumn(2)->SetTitle("Sorted first, descending");
    columns.GetColumn(3)->SetSortRank(2);
    columns.GetColumn(3)->SetVisible(false);
    ChartTemplate made;
    source.MakeTemplate(made, false);
    made.SetTitle("My layout");
    EXPECT_EQ(made.GetDatabase(), "WPIDS");
    EXPECT_EQ(made.GetColumnCount(), 4);

    TemplateLibrary library(folder_.File("templates"));
    ASSERT_EQ(library.SaveNewTemplate(made), TemplateLibrary::kSaved);
    // A second library on the same folder has to find the template on disk, so nothing can come
    // from the state of the first.
    TemplateLibrary rescanned(folder_.File("templates"));
    const std::vector<const CTCdbase_entry*> listed = rescanned.GetTemplatesFor("WPIDS");
    ASSERT_EQ(listed.size(), 1u);
    std::unique_ptr<ChartTemplate> read = rescanned.ReadTemplate(listed[0]);
    ASSERT_TRUE(read);

    // The target chart shows its columns in another order first.
    ChartDoc target;
    ASSERT_TRUE(target.Open(0, secondPath.c_str()));
    ChartTemplate shuffle;
    for (const char* tag : {"F4", "F3", "F2", "F1", "TI"})
        shuffle.AddColumn(Entry(tag));
    target.ApplyTemplate(shuffle);
    ASSERT_EQ(Tags(target), (std::vector<std::string>{"F4", "F3", "F2", "F1", "TI"}));

    target.ApplyTemplate(*read);
    EXPECT_EQ(VisibleLayout(target), VisibleLayout(source));
    // F1, which the template leaves out, follows the column it followed before, hidden.
    EXPECT_EQ(Tags(target), (std::vector<std::string>{"TI", "F2", "F1", "F3", "F4"}));
    EXPECT_FALSE(target.GetColumns().GetColumn(2)->IsVisible());
    EXPECT_TRUE(target.IsDirty());

    // The layout is in the working copy: a copy of it opens with it.
    const std::string copy = folder_.File("copy.chp");
    // No commit comes before this copy, so ApplyTemplate itself must have updated the working
    // file.
    ASSERT_TRUE(CopyChartFile(target.GetWorkingPath().c_str(), copy.c_str(), false));
    ChartDoc reopened;
    ASSERT_TRUE(reopened.Open(0, copy.c_str()));
    EXPECT_EQ(VisibleLayout(reopened), VisibleLayout(source));
    // TI was moved to the last place and back to the first, so this text shows that the cells
    // moved along with their columns.
    EXPECT_STREQ(reopened.GetRows().GetRow(1)->GetCellEntry(0, 0)->GetText(), "row 1 col 0");
}

TEST_F(ChartDocTemplateTest, AOneColumnTemplateMovesThatColumnFirstAndKeepsTheStoredOffsets)
{
    SampleChart chart(2, 4);
    const std::string path = WriteChart(chart);
    ChartDoc doc;
    ASSERT_TRUE(doc.Open(0, path.c_str()));
    const std::vector<std::int32_t> before = doc.GetChartFile()->Table(kColumnTable)->Entries();
    ChartTemplate only;
    only.AddColumn(Entry("F2"));
    doc.ApplyTemplate(only);
    // The stored order was TI, F1, F2, F3. F3 stays behind F2, and F1 stays behind TI.
    EXPECT_EQ(Tags(doc), (std::vector<std::string>{"F2", "F3", "TI", "F1"}));
    const std::vector<std::int32_t> after = doc.GetChartFile()->Table(kColumnTable)->Entries();
    ASSERT_EQ(after.size(), 4u);
    // Moving a column reorders the table entries without changing their values: F2 goes from index
    // 2 to 0, TI from 0 to 2.
    EXPECT_EQ(after[0], before[2]);
    EXPECT_EQ(after[2], before[0]);
    for (int i = 1; i < 4; ++i)
        EXPECT_FALSE(doc.GetColumns().GetColumn(i)->IsVisible()) << i;
    EXPECT_TRUE(doc.GetColumns().GetColumn(0)->IsVisible());
}

TEST_F(ChartDocTemplateTest, AColumnWhoseTagCollidesWithATemplateColumnIsKept)
{
    SampleChart chart(2, 4);
    // Set before the chart is written, so the file itself holds the tags TI, F1, F2, TI. Column
    // ids 0 and 3 tell the two TI columns apart below.
    chart.columns.GetColumn(3)->SetTag("TI");
    const std::string path = WriteChart(chart);
    ChartDoc doc;
    ASSERT_TRUE(doc.Open(0, path.c_str()));
    ChartTemplate layout;
    layout.AddColumn(Entry("F2"));
    layout.AddColumn(Entry("TI", "Title"));
    doc.ApplyTemplate(layout);
    ASSERT_EQ(doc.GetColumns().Count(), 4);
    // The first TI takes the template's place; the second follows F2 as an unnamed column.
    EXPECT_EQ(Tags(doc), (std::vector<std::string>{"F2", "TI", "TI", "F1"}));
    const Column& second = *doc.GetColumns().GetColumn(1);
    EXPECT_EQ(second.GetColumnId(), 3);
    EXPECT_STREQ(second.GetTitle(), "Title 3");
    EXPECT_FALSE(second.IsVisible());
    const Column& first = *doc.GetColumns().GetColumn(2);
    EXPECT_EQ(first.GetColumnId(), 0);
    EXPECT_STREQ(first.GetTitle(), "Title");
    EXPECT_TRUE(first.IsVisible());
}

TEST_F(ChartDocTemplateTest, AVisibleUserColumnOfTheTemplateIsMadeWithAFreshTag)
{
    SampleChart chart(3, 2);
    const std::string path = WriteChart(chart);
    ChartDoc doc;
    ASSERT_TRUE(doc.Open(0, path.c_str()));
    ChartTemplate layout;
    layout.AddColumn(Entry("^01", "Notes", 150));
    layout.AddColumn(Entry("TI"));
    layout.AddColumn(Entry("^02", "Hidden", -1, false));
    EXPECT_TRUE(doc.TemplateAddsColumns(layout));
    doc.ApplyTemplate(layout);
    // The two stored columns plus one for the visible "^01" entry. The hidden "^02" entry matches
    // nothing and creates no column.
    ASSERT_EQ(doc.GetColumns().Count(), 3);
    const Column& notes = *doc.GetColumns().GetColumn(0);
    EXPECT_STREQ(notes.GetTag(), "^04");
    EXPECT_STREQ(notes.GetTitle(), "Notes");
    EXPECT_EQ(notes.GetWidth(), 150);
    EXPECT_EQ(doc.GetUserColumnCounter(), 4);
    // Existing rows must grow with the column list, from 2 cells to 3.
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(doc.GetRows().GetRow(r)->GetCellCount(), 3);
    // The chart now holds "^04" and not "^01", yet the same template counts as adding nothing, so
    // the tag alone can't decide this.
    EXPECT_FALSE(doc.TemplateAddsColumns(layout));

    const std::string copy = folder_.File("copy.chp");
    ASSERT_TRUE(CopyChartFile(doc.GetWorkingPath().c_str(), copy.c_str(), false));
    ChartDoc reopened;
    ASSERT_TRUE(reopened.Open(0, copy.c_str()));
    EXPECT_EQ(Tags(reopened), (std::vector<std::string>{"^04", "TI", "F1"}));
    EXPECT_EQ(reopened.GetUserColumnCounter(), 4);
    EXPECT_EQ(reopened.GetRows().GetRow(2)->GetCellCount(), 3);
}

} // namespace
