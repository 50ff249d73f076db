// The grid's descriptors after every road that reorders or replaces the chart's columns
// (Display Columns, the undo and redo of a reorder, a template that adds no column): each one
// is exactly what a view of the same chart, opened afresh, holds: the column headers with
// their own sub-column headers (or none), widths, titles and fonts, and every cell and row
// header.

#include "chart/templates/charttemplate.h"
#include "chart/templates/templatelibrary.h"
#include "view/celllayout/imagecellinfo.h"
#include "view/layout/collistmodel.h"
#include "view/layout/columnoptionarray.h"
#include "view/layout/layoutdialogs.h"
#include "viewopstest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

namespace {

using Strings = std::vector<std::string>;

// Answers the two dialogs these tests use by callbacks and declines the rest. A callback must be
// set before its dialog is asked for, as calling an empty std::function throws.
class ColumnDialogs : public LayoutDialogs {
public:
    std::function<bool(ChartDoc&)> displayColumns;
    std::function<std::unique_ptr<ChartTemplate>()> chooseTemplate;

    bool EditColumnProperties(ColumnPropertyData&) override { return false; }
    bool EditRowProperties(RowPropertyData&) override { return false; }
    bool AskText(std::string&, int, const std::string&, const std::string&) override { return false; }
    bool AskRowNumber(int&) override { return false; }
    bool DisplayRows(ChartDoc&) override { return false; }
    bool DisplayColumns(ChartDoc& chart) override { return displayColumns(chart); }
    std::unique_ptr<ChartTemplate> ChooseTemplate(const TemplateLibrary&, const std::vector<const CTCdbase_entry*>&) override
    {
        return chooseTemplate();
    }
};

// Turns a font pointer into its position in the chart's font list. Two views of a chart read back
// separately hold different pointers, but equal positions can be compared. No font gives -1, and a
// font that is not in the list gives -2, so a stray pointer shows up in the text.
int FontIndex(ChartDoc& doc, const LOGFONT* font)
{
    if (!font)
        return -1;
    FontList* fonts = doc.GetFonts();
    for (int i = 0; fonts && i < fonts->Count(); ++i)
        if (fonts->GetFont(i) && fonts->GetFont(i)->Get() == font)
            return i;
    return -2;
}

// Everything the view put into the grid, position by position, as text.
Strings Descriptors(OpenView& open)
{
    GridLayout& grid = open.host.Grid();
    // A fixed size, large enough for the small test charts, gives both views the same conditions;
    // the layout has to run before measured heights are read.
    grid.SetClientSize(2000, 800);
    grid.Layout();
    Strings out;
    const auto describe = [&](const ThingInfo& t) {
        std::ostringstream s;
        s << "'" << t.GetText() << "' size " << t.GetSize() << " shown " << t.IsShown() << " bk " << t.GetBkColor()
          << " ink " << t.GetTextColor() << " align " << int(t.GetAlignment()) << " font " << FontIndex(open.doc, t.GetFont());
        return s.str();
    };
    for (int c = 0; c < grid.ModelColumnCount(); ++c) {
        // Row -1 addresses the column headers and column -1, further down, the row headers. The
        // result may be null, which is written as "none" so that a missing descriptor is a visible
        // difference.
        const auto* header = static_cast<const ColInfo*>(grid.Find(-1, c));
        if (!header) {
            out.push_back("column " + std::to_string(c) + ": none");
            continue;
        }
        std::string line = "column " + std::to_string(c) + ": " + describe(*header) +
                           " picture " + std::to_string(header->IsPictureColumn()) + " subs " +
                           std::to_string(header->SubColumnCount());
        // Sub-column headers are listed inside their column's line, so one left behind on a plain
        // column, or lost from the sub-table column, changes the text.
        for (int j = 0; j < header->SubColumnCount(); ++j)
            line += " [" + (header->FindSubThing(j) ? describe(*header->FindSubThing(j)) : std::string("none")) + "]";
        out.push_back(line);
    }
    for (int r = 0; r < grid.ModelRowCount(); ++r) {
        const auto* header = static_cast<const RowInfo*>(grid.Find(r, -1));
        out.push_back("row " + std::to_string(r) + ": " + (header ? describe(*header) + " number " + std::to_string(header->GetNumber()) : "none"));
        for (int c = 0; c < grid.ModelColumnCount(); ++c) {
            const ThingInfo* cell = grid.Find(r, c);
            out.push_back("cell " + std::to_string(r) + "," + std::to_string(c) + ": " +
                          (cell ? describe(*cell) + " kind " + std::to_string(int(cell->GetKind())) +
                                      " height " + std::to_string(cell->GetMeasured().height)
                                : "none"));
        }
    }
    out.push_back("visible columns " + std::to_string(grid.VisibleColumnCount()) + ", frozen " +
                  std::to_string(grid.FrozenColumns()));
    return out;
}

// Compares the grid of a view that has been through edits with that of a new view on a copy read
// back from the same chart. The copies are kept until TearDown because their views refer to them.
class ColumnDescriptorsTest : public ViewOpsTest {
protected:
    void SetUp() override
    {
        ViewOpsTest::SetUp();
        RegisterChartTemplateStreamable();
    }
    // A chart whose second column holds a sub-table under two sub-columns.
    OpenView& ShowChart()
    {
        // The title of the second column carries its two sub-columns, Number and Date, after the
        // line break. In its cells a tab parts the sub-columns and a line break the sub-rows, so
        // the three rows have two, one and no entries.
        ChartDoc& doc = OpenChart({{"TI", "Title"}, {"PR", "Priority\n90\tNumber\t60\tDate", 0}, {"PA", "Assignee"}, {"PD", "Date"}},
                                  {{"Door hinge", "US 5000000\t1999-01-02\nEP 123456\t2000-03-04", "Acme", "20040330"},
                                   {"Drawer slide", "JP 2001234\t2001-05-06", "Best Corp", "20050101"},
                                   {"Hinge damper", "", "Acme", "20060101"}});
        return Show(doc);
    }
    // The descriptors of a view on the chart as its working copy holds it now.
    Strings Reopened(ChartDoc& doc)
    {
        // The vector's size makes the file name unique: reopened0.chp, then reopened1.chp. An
        // earlier copy that is still open is therefore not overwritten.
        reopened_.push_back(ReadBack(doc, "reopened" + std::to_string(reopened_.size()) + ".chp"));
        return Descriptors(Show(*reopened_.back()));
    }
    static Strings Titles(ChartDoc& doc)
    {
        Strings titles;
        for (int c = 0; c < doc.GetColumns().Count(); ++c)
            titles.push_back(doc.GetColumns().GetColumn(c)->GetTitle());
        return titles;
    }
    void TearDown() override
    {
        // The views go first, because they still refer to the charts in reopened_, and the base
        // class clears up last.
        views_.clear();
        reopened_.clear();
        ViewOpsTest::TearDown();
    }

    ColumnDialogs dialogs_;
    std::vector<std::unique_ptr<ChartDoc>> reopened_;
};

TEST_F(ColumnDescriptorsTest, AReorderThroughDisplayColumnsAndItsUndoAndRedo)
{
    OpenView& open = ShowChart();
    const Strings opened = Descriptors(open);
    // Proves that the comparison itself holds before anything is moved; without it a later
    // mismatch could come from the reading back.
    ASSERT_EQ(opened, Reopened(open.doc)) << "two views of one chart hold the same descriptors";
    // The sub-table column moves to the end (the dialog lists every column but the first);
    // the plain columns after it move up into its place.
    dialogs_.displayColumns = [](ChartDoc& chart) {
        // List position 0 is chart column 1, Priority. Moving it to list position 2 puts it at
        // chart column 3, behind Assignee and Date.
        ColListModel list(chart, false);
        EXPECT_TRUE(list.Move(0, 2));
        return list.Apply();
    };
    ASSERT_TRUE(open.view.SetColumnOptions(nullptr, &dialogs_, ChartView::kNewAction));
    ASSERT_EQ(Titles(open.doc), (Strings{"Title", "Assignee", "Date", "Priority"}));
    EXPECT_EQ(Descriptors(open), Reopened(open.doc)) << "after Display Columns";
    open.view.PerformUndo(ChartView::kUndoing);
    ASSERT_EQ(Titles(open.doc), (Strings{"Title", "Priority", "Assignee", "Date"}));
    EXPECT_EQ(Descriptors(open), Reopened(open.doc)) << "after the undo";
    // The undone grid must match the one recorded at the start too, not only a new view: both
    // could otherwise agree on a chart that was restored wrongly.
    EXPECT_EQ(Descriptors(open), opened);
    open.view.PerformUndo(ChartView::kRedoing);
    EXPECT_EQ(Descriptors(open), Reopened(open.doc)) << "after the redo";
}

TEST_F(ColumnDescriptorsTest, AReorderGivenAsAnOrderAndAHiddenSubTableColumn)
{
    OpenView& open = ShowChart();
    // Entry i gives the new position and visibility of the present column i. Title goes to 2,
    // Priority to 0 and hidden, Assignee to 3 and Date to 1, which reads Priority, Date, Title,
    // Assignee.
    const ColumnOptionArray order({{2, true}, {0, false}, {3, true}, {1, true}});
    ASSERT_TRUE(open.view.SetColumnOptions(&order, nullptr, ChartView::kNewAction));
    ASSERT_EQ(Titles(open.doc), (Strings{"Priority", "Date", "Title", "Assignee"}));
    EXPECT_EQ(Descriptors(open), Reopened(open.doc));
    open.view.PerformUndo(ChartView::kUndoing);
    // Undo has to move the sub-table column back and show it again in one step, with its
    // sub-column headers following it.
    EXPECT_EQ(Descriptors(open), Reopened(open.doc));
}

TEST_F(ColumnDescriptorsTest, ATemplateThatReordersWithoutAddingColumnsAndItsUndo)
{
    OpenView& open = ShowChart();
    TemplateLibrary library(folder_.File("templates"));
    dialogs_.chooseTemplate = [&open] {
        auto made = std::make_unique<ChartTemplate>();
        // Starting from the chart's own layout keeps the set of columns the same, so the template
        // only reorders and resizes, and its step can be undone.
        open.doc.MakeTemplate(*made, true);
        // Swaps the contents of the two template columns, Priority and Assignee, so the sub-table
        // column moves one place to the right; the width of Date changes in the same step.
        std::swap(*made->GetColumn(1), *made->GetColumn(2));
        made->GetColumn(3)->width = 150;
        return made;
    };
    ASSERT_TRUE(open.view.ApplyTemplate(nullptr, &dialogs_, &library, ChartView::kNewAction));
    ASSERT_EQ(Titles(open.doc), (Strings{"Title", "Assignee", "Priority", "Date"}));
    EXPECT_EQ(Descriptors(open), Reopened(open.doc)) << "after the template";
    open.view.PerformUndo(ChartView::kUndoing);
    ASSERT_EQ(Titles(open.doc), (Strings{"Title", "Priority", "Assignee", "Date"}));
    EXPECT_EQ(Descriptors(open), Reopened(open.doc)) << "after its undo";
}

} // namespace
