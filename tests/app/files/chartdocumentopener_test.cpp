/*
 * Opens real chart files in a real main frame and checks how ChartDocumentOpener manages their
 * windows, save questions, working copies and imports. The fixture writes a small two-row chart,
 * and the tests edit it through the grid as a user would. Results are then read back from disk or
 * from the opener's document count. Message and file dialogs are answered by HeadlessUi, whose
 * answers must be queued before the action that asks. The reader registry is shared by the whole
 * process, so what one test registers stays there for the others.
 */
#include "app/files/chartdocumentopener.h"

#include "app/files/workingcopyrecovery.h"
#include "app/frame/commandtable.h"
#include "app/frame/gxmainframe.h"
#include "chart/cells/cellentry.h"
#include "chart/document/chartdoc.h"
#include "chart/file/chartfilecopy.h"
#include "chart/model/chartmodelhost.h"
#include "platform/headlessui.h"
#include "analysis/registeranalysissteps.h"
#include "readers/readerregistry.h"
#include "readers/registerreaders.h"
#include "records/definitions/dbdefinitionmap.h"
#include "records/document/recordstreamables.h"
#include "testfolder.h"
#include "view/viewchartfile.h"
#include "view/ui/window/chartcommands.h"
#include "view/ui/grid/chartpalette.h"
#include "view/ui/window/chartviewwindow.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <istream>
#include <memory>
#include <string>

namespace {

class ChartOpenerTest : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterRecordStreamables();
        RegisterChartModelStreamables();
        auto ui = std::make_unique<HeadlessUi>();
        ui_ = ui.get();
        services_ = std::make_unique<ScopedUiServices>(std::move(ui));
        frame_ = std::make_unique<GxMainFrame>(QStringLiteral("Grallix"), commands_, std::string{});
        frame_->show();
        opener_ = std::make_unique<ChartDocumentOpener>([this] { return frame_.get(); });
        opener_->SetClosedChartSink([this](const std::string& path) { closed_.push_back(path); });
        path_ = folder_.File("chart.chp");
        ASSERT_TRUE(WriteViewChart(path_, {{"TI", "Title"}, {"PA", "Assignee"}},
                                   {{"row 0 col 0", "Nordpharm AG"}, {"row 1 col 0", "Vorlin"}}));
    }
    // Left to the members' own destruction, closed_ would go before opener_, whose sink writes to
    // it. The opener goes before the frame because its windows are children of the frame.
    void TearDown() override
    {
        opener_.reset();
        frame_.reset();
    }

    void TypeInto(ChartViewWindow& window, int row, int column, const char* text)
    {
        // The MDI child gets its size from the event loop.
        QApplication::processEvents();
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(window.Palette().EditBegin(-2, row, column));
        // Selecting the old text makes the keystrokes replace it instead of adding to it. The text
        // reaches the document when EndGridEdit closes the editor.
        window.Palette().Editor()->selectAll();
        QTest::keyClicks(window.Palette().Editor(), text);
        window.EndGridEdit();
    }

    static std::string FirstCellOfRow(const std::string& path, int row)
    {
        // A document manager of its own reads the file afresh, so the result is what was saved and
        // not what an open window holds.
        GxDocManager manager;
        std::unique_ptr<ChartDoc> doc = manager.OpenChart(path);
        if (!doc)
            return "(not opened)";
        const CellEntry* entry =
            doc->GetRows().GetRow(row)->GetCellEntry(doc->GetColumns().GetColumn(0)->GetColumnId(), 0);
        // A cell without an entry or text reads as empty, which stays distinct from "(not opened)"
        // for a file that failed to open.
        return entry && entry->GetText() ? entry->GetText() : std::string{};
    }

    TestFolder folder_;
    HeadlessUi* ui_ = nullptr;
    std::unique_ptr<ScopedUiServices> services_;
    CommandTable commands_;
    std::unique_ptr<GxMainFrame> frame_;
    std::unique_ptr<ChartDocumentOpener> opener_;
    std::vector<std::string> closed_;
    std::string path_;
};

TEST_F(ChartOpenerTest, AChartOpensInAnMdiChildCaptionedWithItsPath)
{
    ASSERT_TRUE(opener_->OpenChart(path_));
    QApplication::processEvents();
    const auto children = frame_->MdiArea()->subWindowList();
    ASSERT_EQ(children.size(), 1);
    EXPECT_EQ(children.front()->windowTitle().toStdString(), path_);
    EXPECT_EQ(opener_->DocumentCount(), 1);
    // The chart's commands reach its window through the frame.
    frame_->MdiArea()->setActiveSubWindow(children.front());
    EXPECT_TRUE(frame_->IsCommandEnabled(ChartCmd::Save));
}

TEST_F(ChartOpenerTest, ClosingAChangedChartAsksAndSavesOnYes)
{
    ASSERT_TRUE(opener_->OpenChart(path_));
    TypeInto(*opener_->Windows().front(), 0, 0, "saved text");
    ui_->AnswerNextMessage(MessageAnswer::Yes);
    // Closing asks its question at once and takes the answer queued above; the event loop is run
    // afterwards so that the closed window is really gone.
    frame_->MdiArea()->subWindowList().front()->close();
    QApplication::processEvents();
    EXPECT_EQ(opener_->DocumentCount(), 0);
    EXPECT_EQ(ui_->Messages().size(), 1u);
    EXPECT_EQ(FirstCellOfRow(path_, 0), "saved text");
    ASSERT_EQ(closed_.size(), 1u);
    EXPECT_EQ(closed_.front(), path_);
}

TEST_F(ChartOpenerTest, CancelKeepsTheChartOpenAndNoLeavesTheFileAsItWas)
{
    // Read before the edit, for comparison with the file after the chart has closed unsaved.
    const std::string before = FirstCellOfRow(path_, 1);
    ASSERT_TRUE(opener_->OpenChart(path_));
    TypeInto(*opener_->Windows().front(), 1, 0, "not kept");
    ui_->AnswerNextMessage(MessageAnswer::Cancel);
    frame_->MdiArea()->subWindowList().front()->close();
    QApplication::processEvents();
    EXPECT_EQ(opener_->DocumentCount(), 1);
    // The program's exit asks again; No closes without saving.
    ui_->AnswerNextMessage(MessageAnswer::No);
    // CanCloseAll closes the charts itself as it gets its answers: the count is already zero
    // without the event loop having run.
    EXPECT_TRUE(opener_->CanCloseAll());
    EXPECT_EQ(opener_->DocumentCount(), 0);
    EXPECT_EQ(FirstCellOfRow(path_, 1), before);
}

TEST_F(ChartOpenerTest, AWorkingCopyHeldByThisProgramIsNotClaimedTwice)
{
    const std::string copy = folder_.File("GXPtest.TMP");
    ASSERT_TRUE(CopyChartFile(path_.c_str(), copy.c_str(), false));
    // The claim lasts as long as this descriptor is open. Even within one program a second claim
    // fails, so two windows cannot share a working copy.
    UniqueFd first;
    ASSERT_TRUE(ClaimWorkingCopy(copy, first));
    EXPECT_TRUE(WorkingCopyRecovery::IsHeldByLiveProcess(copy));
    UniqueFd second;
    EXPECT_FALSE(ClaimWorkingCopy(copy, second));
    // Assigning an empty descriptor closes the old one and so gives up the claim.
    first = UniqueFd();
    EXPECT_FALSE(WorkingCopyRecovery::IsHeldByLiveProcess(copy));
    // Succeeds straight after the check above, so asking whether a copy is held leaves no lock
    // behind.
    EXPECT_TRUE(ClaimWorkingCopy(copy, second));
}

TEST_F(ChartOpenerTest, TheImportCommandAsksForAFileAndOpensTheNewChartUntitled)
{
    // Another test in the same process may have filled the registry already; registering again
    // would list the readers twice.
    if (ReaderRegistry::Instance().Count() == 0)
        RegisterReaders(ReaderRegistry::Instance());
    RegisterAnalysisSteps();
    DBDefinitionMap index(std::filesystem::path(GX_RESOURCES_DIR) / "definitions");
    opener_->SetDefinitionIndex(&index);
    FileDialogAnswer answer;
    answer.accepted = true;
    answer.path = std::string(GX_FIXTURES_DIR) + "/csv/patent_list.csv";
    ui_->AnswerNextFileDialog(answer);
    opener_->RunImportCommand();
    ASSERT_EQ(ui_->FileDialogs().size(), 1u);
    EXPECT_EQ(ui_->FileDialogs().front().filter.rfind("All files (*.*)|*.*|", 0), 0u);
    // Longer than the "All files" entry alone, so the registered readers have added their own.
    EXPECT_GT(ui_->FileDialogs().front().filter.size(), std::string("All files (*.*)|*.*|").size());
    ASSERT_EQ(opener_->DocumentCount(), 1);
    ChartDoc& chart = opener_->Windows().front()->Document();
    EXPECT_TRUE(chart.GetDocPath().empty()); // its first save asks for a name
    EXPECT_EQ(chart.GetRows().Count(), 2);
    // The new chart's working copy is held while it is open: no other program recovers it.
    ASSERT_NE(chart.GetChartFile(), nullptr);
    EXPECT_TRUE(WorkingCopyRecovery::IsHeldByLiveProcess(chart.GetChartFile()->Path()));
}

// A reader offered in the Import dialog that takes a file only while a test arms it, so
// that it changes nothing for the other tests of the program.
class ProbeReader : public Reader {
public:
    ProbeReader(std::istream*, const char*) {}
    // Hands out a reference to the one flag, so a test can arm readers that the import creates
    // later and that it never sees itself.
    static bool& Armed()
    {
        static bool armed = false;
        return armed;
    }
    const char* GetName() const override { return "Probe"; }
    bool Recognize() override { return Armed(); }
    // Finding no records makes the import fail in a way that names this reader, which is how the
    // test can tell who got the file.
    int Scan(RecordInfoList&, StatusDialog*) override { return 0; }
    std::unique_ptr<RawRecord> Extract(std::unique_ptr<RecordInfo>) override { return nullptr; }
    void CleanText(std::string&, bool) override {}
};

// The Import dialog lists "All files" once, and the file type the user chose there is the
// reader tried first: a CSV file chosen under the probe's entry goes to the probe.
TEST_F(ChartOpenerTest, TheImportDialogsChosenFileTypeIsTriedFirst)
{
    ReaderRegistry& registry = ReaderRegistry::Instance();
    // The standard readers must go in before the probe. With the probe alone in the registry the
    // count would be 1, and this check would skip them here and in later tests.
    if (registry.Count() == 0)
        RegisterReaders(registry);
    // A static local registers the probe once per process, even when the test is repeated.
    static const bool probeRegistered = RegisterReader(
        "probe", "Probe Files (*.prb)|*.prb|", "Probe", ReaderFactoryFor<ProbeReader>(),
        ReaderRegistration::kOffered);
    ASSERT_TRUE(probeRegistered);
    RegisterAnalysisSteps();
    DBDefinitionMap index(std::filesystem::path(GX_RESOURCES_DIR) / "definitions");
    opener_->SetDefinitionIndex(&index);

    const std::string filter = registry.BuildReaderFilter();
    int probePosition = 0;
    int position = 0;
    // Walks the filter's "label|pattern|" pairs, counting from 1 as the dialog does. For "All
    // files (*.*)|*.*|Probe Files (*.prb)|*.prb|" the first pair's bars are at 15 and 19, so the
    // second pair starts at 20 and the probe gets position 2.
    for (std::size_t at = 0; at < filter.size();) {
        ++position;
        if (filter.compare(at, 5, "Probe") == 0)
            probePosition = position;
        const std::size_t bar = filter.find('|', at);
        // Without a first bar the search must stop here: npos + 1 wraps to 0, and the loop would
        // start again from the front.
        const std::size_t end = bar == std::string::npos ? bar : filter.find('|', bar + 1);
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    // Rules out 0, the probe not being listed, and 1, the place of "All files", which names no
    // particular reader.
    ASSERT_GT(probePosition, 1);

    FileDialogAnswer answer;
    answer.accepted = true;
    answer.path = std::string(GX_FIXTURES_DIR) + "/csv/patent_list.csv";
    answer.filterIndex = probePosition;
    ui_->AnswerNextFileDialog(answer);
    // Armed for this one import only, since the probe stays registered and would otherwise claim
    // the files of later tests.
    ProbeReader::Armed() = true;
    opener_->RunImportCommand();
    ProbeReader::Armed() = false;

    ASSERT_EQ(ui_->FileDialogs().size(), 1u);
    const std::string& shown = ui_->FileDialogs().front().filter;
    EXPECT_EQ(shown, filter);
    const std::string allFiles = ReaderRegistry::kAllFilesFilter;
    EXPECT_EQ(shown.find(allFiles), 0u);
    EXPECT_EQ(shown.find(allFiles, 1), std::string::npos) << shown;
    // The file is a readable CSV, and yet no chart opens: the probe was asked first and took it.
    EXPECT_EQ(opener_->DocumentCount(), 0);
    ASSERT_EQ(ui_->Messages().size(), 1u);
    EXPECT_EQ(ui_->Messages().front().caption, "Unable to find records");
    EXPECT_NE(ui_->Messages().front().text.find("of Probe data."), std::string::npos);
}

TEST(WorkingCopyName, PrefixAndTmpExtensionInAnyCase)
{
    EXPECT_TRUE(IsWorkingCopyFileName("GXP1234.TMP", "GXP"));
    EXPECT_TRUE(IsWorkingCopyFileName("gxp1234.tmp", "GXP"));
    EXPECT_FALSE(IsWorkingCopyFileName("GXP1234.CHP", "GXP"));
    EXPECT_FALSE(IsWorkingCopyFileName("XGP1234.TMP", "GXP"));
    // An extension alone is not enough; the name has to begin with the prefix.
    EXPECT_FALSE(IsWorkingCopyFileName(".TMP", "GXP"));
}

} // namespace
