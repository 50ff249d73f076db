// The "Create Combined Chart" dialog, offscreen: the open charts listed in order, moving them
// between the lists, dragging the base, the description, the buttons' states, and Create with
// a combine that succeeds and one that fails.
#include "chart/ui/chartinfolistbox.h"
#include "chart/ui/combinedialog.h"

#include "chart/samplechart.h"

#include "chart/document/chartdoc.h"
#include "chart/model/chartmodelhost.h"
#include "platform/gxapp.h"
#include "platform/headlessui.h"
#include "records/document/recordstreamables.h"
#include "storedbytes.h"
#include "testfolder.h"

#include "dialogpicture.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Gives each test an application with an empty ini file and a headless user interface that records
// messages and progress windows instead of showing them. It also owns the chart files that tests
// write, and removes them at the end.
class CombineDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        ini_ = folder_.File("grallix.ini");
        WriteFileBytes(ini_, "");
        app_ = std::make_unique<gxApp>(folder_.Path().string(), ini_);
        // The combine reads stored charts back as objects, so their classes must be registered
        // before a test writes or opens one.
        RegisterRecordStreamables();
        RegisterChartModelStreamables();
        auto ui = std::make_unique<HeadlessUi>();
        // The plain pointer is taken before ownership moves to the services. It stays valid until
        // TearDown resets them.
        ui_ = ui.get();
        services_ = std::make_unique<ScopedUiServices>(std::move(ui));
    }
    void TearDown() override
    {
        // The chart headers are let go before their files are removed, and the services before the
        // application. A removal that fails is ignored, as the file may already be gone.
        headers_.clear();
        services_.reset();
        app_.reset();
        for (const std::string& path : made_) {
            std::error_code ec;
            std::filesystem::remove(path, ec);
        }
    }

    // Describes an open chart without any chart file behind it, which is enough for tests that do
    // not run a combine. An empty path makes the dialog call the chart unsaved.
    static std::unique_ptr<ChartInfo> Info(const char* title, const char* code, int rows,
                                           const char* path = "")
    {
        auto info = std::make_unique<ChartInfo>();
        info->title = title;
        info->databaseCode = code;
        info->databaseNames = code;
        info->visibleRows = rows;
        info->path = path;
        return info;
    }
    // A chart written into a chart file of its own (database code, its rows' accession
    // numbers), described as an open chart describes itself.
    std::unique_ptr<ChartInfo> StoredInfo(const char* title, const char* code, int rows)
    {
        SampleChart chart(rows, 3);
        chart.databases.GetAt(0)->SetDBCode(code);
        headers_.push_back(std::make_unique<ChartDocHeader>());
        // EXPECT, because ASSERT returns without a value and cannot be used in a function that
        // returns one.
        EXPECT_TRUE(chart.WriteAll(*headers_.back()));
        made_.push_back(headers_.back()->Path());
        auto info = Info(title, code, rows);
        // A borrowed pointer. The header belongs to headers_, which holds it through a unique_ptr,
        // so it stays put when the vector grows, but it must outlive the dialog that uses it.
        info->chartFile = headers_.back().get();
        return info;
    }

    // Finds a control by type and object name, so renaming a control in the dialog breaks these
    // tests. A miss is reported here with the name that was looked for.
    template <class T> static T* Control(QDialog& dialog, const char* name)
    {
        T* control = dialog.findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    static ChartInfoListBox* OpenList(QDialog& d) { return Control<ChartInfoListBox>(d, "openList"); }
    static ChartInfoDragListBox* CombineList(QDialog& d) { return Control<ChartInfoDragListBox>(d, "combineList"); }
    static QPushButton* Button(QDialog& d, const char* name) { return Control<QPushButton>(d, name); }
    // Reads the titles from the chart descriptions, not from the text of the list items, which can
    // differ from the title.
    static std::vector<std::string> Titles(ChartInfoListBox& list)
    {
        std::vector<std::string> titles;
        for (int i = 0; i < list.count(); ++i)
            titles.push_back(list.InfoAt(i)->title);
        return titles;
    }
    // Moves one chart as a user would, by selecting it and pressing Add. The index counts the rows
    // still in the open list: with A and B open, choosing 0 twice moves A and then B.
    static void Choose(QDialog& dialog, int openIndex)
    {
        OpenList(dialog)->setCurrentRow(openIndex);
        Button(dialog, "addButton")->click();
    }
    static std::string Description(QDialog& dialog)
    {
        return Control<QLabel>(dialog, "description")->text().toStdString();
    }

    TestFolder folder_;
    std::string ini_;
    std::unique_ptr<gxApp> app_;
    HeadlessUi* ui_ = nullptr;
    std::unique_ptr<ScopedUiServices> services_;
    std::vector<std::unique_ptr<ChartDocHeader>> headers_;
    std::vector<std::string> made_;
};

// Collects two or three charts; a null third one is left out. They are pushed one by one because a
// braced list would have to copy the unique_ptrs.
std::vector<std::unique_ptr<ChartInfo>> Charts(std::unique_ptr<ChartInfo> a, std::unique_ptr<ChartInfo> b,
                                               std::unique_ptr<ChartInfo> c = nullptr)
{
    std::vector<std::unique_ptr<ChartInfo>> charts;
    charts.push_back(std::move(a));
    charts.push_back(std::move(b));
    if (c)
        charts.push_back(std::move(c));
    return charts;
}

// Checks the dialog as it first appears. The first chart is described although nothing is ready to
// be moved, so Add and Remove are off along with Create.
TEST_F(CombineDialogTest, ListsTheOpenChartsAndDescribesTheFirst)
{
    MergeDialog dialog(nullptr, Charts(Info("Aspirin", "MEDL", 3, "/charts/aspirin.chp"),
                                       Info("Stents", "DWPI", 1), Info("", "PHAR", 2)));
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Create Combined Chart");
    EXPECT_EQ(Titles(*OpenList(dialog)), (std::vector<std::string>{"Aspirin", "Stents", ""}));
    EXPECT_EQ(CombineList(dialog)->count(), 0);
    // Three lines: the title, the database names with the record count, and the path.
    EXPECT_EQ(Description(dialog), "Aspirin\nMEDL: 3 records\n/charts/aspirin.chp");
    for (const char* name : {"addButton", "removeButton", "createButton"})
        EXPECT_FALSE(Button(dialog, name)->isEnabled()) << name;
    struct Label {
        const char* name;
        const char* text;
    };
    for (const Label& l : {Label{"addButton", "&Add  >>"}, Label{"removeButton", "&Remove"},
                           Label{"createButton", "&Create"}, Label{"cancelButton", "Cancel"},
                           Label{"helpButton", "Help"}})
        EXPECT_EQ(Button(dialog, l.name)->text().toStdString(), l.text);
    EXPECT_TRUE(Button(dialog, "createButton")->isDefault());
    EXPECT_EQ(Control<QLabel>(dialog, "openLabel")->text().toStdString(), "Currently open charts:");
    EXPECT_EQ(Control<QLabel>(dialog, "combineLabel")->text().toStdString(), "Charts to be combined:");
}

// The other wording of the description: one record takes the singular, and a chart without a path
// is called Unsaved. Clearing the selection must empty the description and leave no current chart.
TEST_F(CombineDialogTest, DescriptionOfASingleRecordUnsavedChart)
{
    MergeDialog dialog(nullptr, Charts(Info("Aspirin", "MEDL", 3), Info("Stents", "DWPI", 1)));
    OpenList(dialog)->setCurrentRow(1);
    EXPECT_EQ(Description(dialog), "Stents\nDWPI: 1 record\nUnsaved");
    EXPECT_EQ(dialog.CurrentChart()->title, "Stents");
    OpenList(dialog)->clearSelection();
    EXPECT_EQ(Description(dialog), "");
    EXPECT_EQ(dialog.CurrentChart(), nullptr);
}

// Follows the Create button as the combine list grows and shrinks: off with one chart, on with
// two, and off again after a removal.
TEST_F(CombineDialogTest, CreateNeedsTwoChartsToCombine)
{
    MergeDialog dialog(nullptr, Charts(Info("A", "MEDL", 1), Info("B", "MEDL", 1), Info("C", "MEDL", 1)));
    Choose(dialog, 1);
    EXPECT_EQ(Titles(*CombineList(dialog)), (std::vector<std::string>{"B"}));
    EXPECT_EQ(Titles(*OpenList(dialog)), (std::vector<std::string>{"A", "C"}));
    EXPECT_FALSE(Button(dialog, "createButton")->isEnabled());
    // The moved chart left no selection behind it.
    EXPECT_EQ(OpenList(dialog)->SelectedIndex(), -1);
    EXPECT_FALSE(Button(dialog, "addButton")->isEnabled());
    // A is row 0 of what is left, so the combine list becomes B, A: the order of choosing counts,
    // not the order in which the charts were open.
    Choose(dialog, 0);
    EXPECT_EQ(Titles(*CombineList(dialog)), (std::vector<std::string>{"B", "A"}));
    EXPECT_TRUE(Button(dialog, "createButton")->isEnabled());
    // Remove sends the chart back to the end of the open charts.
    CombineList(dialog)->setCurrentRow(0);
    EXPECT_TRUE(Button(dialog, "removeButton")->isEnabled());
    Button(dialog, "removeButton")->click();
    // A went over to the combine list, leaving C; B comes back behind it and not to its old place.
    EXPECT_EQ(Titles(*OpenList(dialog)), (std::vector<std::string>{"C", "B"}));
    EXPECT_FALSE(Button(dialog, "createButton")->isEnabled());
    // Without a selection nothing moves.
    OpenList(dialog)->clearSelection();
    EXPECT_FALSE(Button(dialog, "addButton")->isEnabled());
    // Qt ignores a click on a disabled button, so both charts must still be in the open list.
    Button(dialog, "addButton")->click();
    EXPECT_EQ(OpenList(dialog)->count(), 2);
}

// Moves a chart across and back by double clicks alone, without the buttons.
TEST_F(CombineDialogTest, DoubleClicksMoveCharts)
{
    MergeDialog dialog(nullptr, Charts(Info("A", "MEDL", 1), Info("B", "MEDL", 1)));
    // Shown first so that the lists are laid out; the item rectangles below are used as mouse
    // positions.
    dialog.show();
    ChartInfoListBox* open = OpenList(dialog);
    const QRect second = open->visualItemRect(open->item(1));
    // The single click selects the row, as the first click of a real double click would.
    QTest::mouseClick(open->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(open->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(Titles(*CombineList(dialog)), (std::vector<std::string>{"B"}));
    ChartInfoDragListBox* combine = CombineList(dialog);
    const QRect first = combine->visualItemRect(combine->item(0));
    QTest::mouseClick(combine->viewport(), Qt::LeftButton, {}, first.center());
    QTest::mouseDClick(combine->viewport(), Qt::LeftButton, {}, first.center());
    // B returns to the end of the open list, which here is also where it started.
    EXPECT_EQ(Titles(*OpenList(dialog)), (std::vector<std::string>{"A", "B"}));
}

// Drives a drag with single mouse events. The first chart in the list is the base of the combined
// chart, so changing the order changes the result.
TEST_F(CombineDialogTest, DraggingTheFirstBelowTheSecondMakesTheSecondTheBase)
{
    MergeDialog dialog(nullptr, Charts(Info("A", "MEDL", 1), Info("B", "MEDL", 1)));
    dialog.show();
    Choose(dialog, 0);
    Choose(dialog, 0);
    ChartInfoDragListBox* list = CombineList(dialog);
    ASSERT_EQ(Titles(*list), (std::vector<std::string>{"A", "B"}));
    // Positions are worked out from the row height to be independent of the font. With a height of
    // 20 the press is at 10, in the middle of row 0, the first move goes to 30, in row 1, and the
    // release at 42 lies just below the last row, which puts the item at the end.
    const int h = list->ItemHeight();
    QWidget* viewport = list->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(20, h / 2));
    QTest::mouseMove(viewport, QPoint(20, h + h / 2));
    EXPECT_EQ(list->State(), ChartInfoDragListBox::kDragging);
    QTest::mouseMove(viewport, QPoint(20, 2 * h + 2));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(20, 2 * h + 2));
    EXPECT_EQ(list->State(), ChartInfoDragListBox::kIdle);
    EXPECT_EQ(Titles(*list), (std::vector<std::string>{"B", "A"}));
    // The selection follows the dragged chart to its new row.
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(dialog.ChartsToCombine().front()->title, "B");
    // A drop on the place the item came from moves nothing.
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(20, h / 2));
    // Five pixels further down is still within the same row as long as rows are more than ten
    // pixels high, so the drop lands where the drag began.
    QTest::mouseMove(viewport, QPoint(20, h / 2 + 5));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(20, h / 2 + 5));
    EXPECT_EQ(Titles(*list), (std::vector<std::string>{"B", "A"}));
}

// Checks the kind number derived from a database code. Codes compare with their case, so DWPI is 1
// but dwpi is 0, the value for a code that is not recognized.
TEST_F(CombineDialogTest, ChartKindsFollowTheDatabaseCode)
{
    struct Case {
        const char* code;
        int kind;
    };
    for (const Case& c : {Case{"PHAR", 1}, Case{"DWPI", 1}, Case{"IPUR", 2}, Case{"CLAI", 2}, Case{"ADRD", 3},
                          Case{"CABS", 3}, Case{"IDDB", 4}, Case{"%LITERATURE", 0}, Case{"dwpi", 0}, Case{"", 0}}) {
        EXPECT_EQ(ChartKindOf(c.code), c.kind) << c.code;
    }
    MergeDialog dialog(nullptr, Charts(Info("A", "DWPI", 1), Info("B", "PHAR", 1), Info("C", "%LITERATURE", 1)));
    ChartInfoListBox* list = OpenList(dialog);
    // DWPI and PHAR are different databases of the same kind, 1, so the dialog must have filled in
    // equal kinds for them.
    EXPECT_EQ(list->InfoAt(0)->kind, list->InfoAt(1)->kind);
    EXPECT_EQ(list->InfoAt(2)->kind, 0);
    // The item's text is a small c although the title is C, so the text of an item cannot be
    // relied on as the chart's title.
    EXPECT_EQ(list->item(0)->text().toStdString(), "c");
}

// Runs a real combine on two stored charts and opens the file it made.
TEST_F(CombineDialogTest, CreateCombinesInListOrderAndCloses)
{
    MergeDialog dialog(nullptr, Charts(StoredInfo("Base", "WPIDS", 2), StoredInfo("Later", "WPIDS", 3)));
    Choose(dialog, 0);
    Choose(dialog, 0);
    Button(dialog, "createButton")->click();
    // The dialog was not shown or run in an event loop; pressing Create sets its result directly.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_FALSE(dialog.GetResultPath().empty());
    // The progress dialog as the combine showed it, closed again.
    ASSERT_EQ(ui_->ProgressWindows().size(), 1u);
    const HeadlessProgressRecord& progress = ui_->LastProgressWindow();
    EXPECT_EQ(progress.caption, "Progress");
    EXPECT_EQ(progress.messageLines.front(), "Creating combined chart");
    EXPECT_EQ(progress.gaugeValue, 100);
    EXPECT_FALSE(progress.open);
    EXPECT_TRUE(ui_->Messages().empty());
    // Listed for removal before the file is opened, so that TearDown removes it even if the ASSERT
    // below ends the test.
    made_.push_back(dialog.GetResultPath());
    ChartDoc combined;
    ASSERT_TRUE(combined.Open(0, dialog.GetResultPath().c_str()));
    // The charts have two and three rows. Rows with the same accession number are merged, so only
    // the third row of Later is added: 2 + 1 = 3. That added row, at index 2, carries status 2.
    EXPECT_EQ(combined.GetRows().Count(), 3);
    EXPECT_EQ(combined.GetRows().GetRow(2)->GetStatus(), 2);
}

// Patents and papers have no common grouping instructions, so the combine fails after Create was
// pressed. Both charts must stay in the combine list, so that the user can change the choice and
// try again.
TEST_F(CombineDialogTest, AFailedCombineIsReportedAndTheDialogStaysOpen)
{
    MergeDialog dialog(nullptr, Charts(StoredInfo("Patents", "WPIDS", 1), StoredInfo("Papers", "MEDL", 1)));
    dialog.show();
    Choose(dialog, 0);
    Choose(dialog, 0);
    Button(dialog, "createButton")->click();
    // ASSERT, because the lines below index the first message.
    ASSERT_EQ(ui_->Messages().size(), 1u);
    EXPECT_EQ(ui_->Messages()[0].caption, "Could not combine charts");
    EXPECT_EQ(ui_->Messages()[0].text, "Unable to find instructions for grouping these databases");
    EXPECT_EQ(ui_->Messages()[0].icon, MessageIcon::Stop);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.GetResultPath().empty());
    EXPECT_EQ(CombineList(dialog)->count(), 2);
}

// Shows that the options come from the ini file as it is when the dialog is made.
TEST_F(CombineDialogTest, OptionsAreReadWhenTheDialogIsMade)
{
    // SetUp already started the application with an empty ini file, so these values are seen only
    // if the dialog reads the file afresh.
    WriteFileBytes(ini_, "[Merger]\r\nMarkNotInResults=1\r\nAppendUserCells=0\r\n");
    MergeDialog dialog(nullptr, Charts(Info("A", "MEDL", 1), Info("B", "MEDL", 1)));
    EXPECT_TRUE(dialog.Options().markNotInResults);
    EXPECT_FALSE(dialog.Options().appendUserCells);
    // Not named in the ini file, so this is its default.
    EXPECT_TRUE(dialog.Options().takeAnyRowImage);
}

// The dialog as the user sees it after choosing two charts: its picture (saved in the test's
// temporary folder) shows both lists and the description of the chart picked.
TEST_F(CombineDialogTest, Screenshot)
{
    MergeDialog dialog(nullptr, Charts(Info("Aspirin and platelets", "MEDL", 3, "/charts/aspirin.chp"),
                                       Info("Door hinges", "DWPI", 12), Info("Clinical candidates", "PHAR", 1)));
    dialog.show();
    Choose(dialog, 1);
    // Once Door hinges has moved, row 0 is still Aspirin and platelets, which leaves Clinical
    // candidates alone in the open list.
    Choose(dialog, 0);
    // Adding a chart leaves the open list without a selection, so one is made here to have a
    // description in the picture.
    OpenList(dialog)->setCurrentRow(0);
    const QImage picture = dialogpicture::Take(dialog, "combinedialog");
    EXPECT_EQ(Titles(*CombineList(dialog)), (std::vector<std::string>{"Door hinges", "Aspirin and platelets"}));
    EXPECT_EQ(Titles(*OpenList(dialog)), (std::vector<std::string>{"Clinical candidates"}));
    EXPECT_EQ(Description(dialog), "Clinical candidates\nPHAR: 1 record\nUnsaved");
    EXPECT_TRUE(Button(dialog, "createButton")->isEnabled());
    // The limits are low on purpose: they prove that text was drawn without depending on a font.
    // Two titles must give more than 100 dark pixels, and the single title and the description
    // more than 30 each.
    EXPECT_GT(dialogpicture::DarkPixelsIn(picture, dialog, CombineList(dialog)), 100) << "the charts to combine are drawn";
    EXPECT_GT(dialogpicture::DarkPixelsIn(picture, dialog, OpenList(dialog)), 30) << "the chart left is drawn";
    EXPECT_GT(dialogpicture::DarkPixelsIn(picture, dialog, Control<QLabel>(dialog, "description")), 30);
}

} // namespace
