// The disk fills, or fails, while a chart is edited: the write of an edit to the working copy
// fails through the chart file's write seam (the write that empties the buffer, a short write,
// the flush), or for real under a file-size limit in a child process. The user is told at once,
// the chart keeps the edit and stays changed, and once there is room again a save (quick, or
// Save As) writes a chart that reopens equal to the model in everything it holds; a save made
// while the disk is still full says that it failed and leaves the saved chart as it was.

#include "chartviewfixture.h"
#include "fingerprint.h"

#include "chart/file/chartwritefaults.h"
#include "chart/fonts/font.h"
#include "view/layout/columnpropertychange.h"
#include "view/undo/undoinfo.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>

namespace {

struct Fault {
    const char* name;
    ChartWriteFaults::Fault kind;
    int nth;
    int error;
};

const Fault kFaults[] = {
    {"write, disk full", ChartWriteFaults::Fault::Write, 1, ENOSPC},
    {"short write, disk full", ChartWriteFaults::Fault::ShortWrite, 1, ENOSPC},
    {"flush, I/O error", ChartWriteFaults::Fault::Flush, 1, EIO},
    {"third write, I/O error", ChartWriteFaults::Fault::Write, 3, EIO},
};

class WriteFailureTest : public ChartViewTest {
protected:
    static constexpr int kRows = 6;
    static constexpr int kColumns = 4;

    void Open()
    {
        view_.reset();
        host_.reset();
        doc_.reset();
        OpenChart({kRows, kColumns, -1});
        faults_ = std::make_shared<ChartWriteFaults>();
        doc_->SetWriteFaults(faults_);
        docPath_ = doc_->GetDocPath();
    }

    // Everything a chart holds: cells (texts, fonts, alignment, highlights, pictures), rows
    // (hidden or shown, record keys), columns (tags, titles, widths, ids, hidden or shown,
    // sub-columns), the title, the fonts, the user-column counter and every picture's pixels.
    static Fingerprint Everything(ChartDoc& doc)
    {
        Fingerprint f;
        for (int r = 0; r < doc.GetRows().Count(); ++r)
            f["row/" + std::to_string(r)] = RowFingerprint(*doc.GetRows().GetRow(r));
        for (int c = 0; c < doc.GetColumns().Count(); ++c)
            f["column/" + std::to_string(c)] = ColumnFingerprint(*doc.GetColumns().GetColumn(c));
        f["title"] = doc.GetChartTitle() ? doc.GetChartTitle() : "<null>";
        f["user columns"] = std::to_string(doc.GetUserColumnCounter());
        if (FontList* fonts = doc.GetFonts()) {
            for (int i = 0; i < fonts->Count(); ++i) {
                const LOGFONT& font = *fonts->GetFont(i)->Get();
                f["font/" + std::to_string(i)] = FaceName(font) + "/h" + std::to_string(font.lfHeight) + "/w"
                    + std::to_string(font.lfWeight) + "/i" + std::to_string(font.lfItalic);
            }
        }
        ImageRefList& images = doc.GetImages();
        f["pictures"] = std::to_string(images.Count());
        for (int n = 1; n <= images.Count(); ++n) {
            ImageReference* image = images.GetImage(n);
            if (!image->IsLoaded())
                image->LoadFromChartFile(doc.GetChartFile());
            const QImage& pixels = image->Pixels();
            const std::string bits = pixels.isNull() ? std::string("<none>")
                : std::string(reinterpret_cast<const char*>(pixels.constBits()), static_cast<std::size_t>(pixels.sizeInBytes()));
            f["picture/" + std::to_string(n)] = std::to_string(pixels.width()) + "x" + std::to_string(pixels.height()) + "/"
                + std::to_string(std::hash<std::string>{}(bits));
        }
        for (auto& [key, value] : f)
            for (std::size_t at; (at = value.find("[<null>/")) != std::string::npos;)
                value.replace(at, 8, "[/");
        return f;
    }


    // The chart saved at path, opened as the user opens it; no message may come with it.
    Fingerprint Reopened(const std::string& path)
    {
        const std::size_t messages = ui_->Messages().size();
        ChartDoc reopened;
        EXPECT_TRUE(reopened.Open(0, path.c_str())) << "error " << reopened.LastError();
        EXPECT_EQ(ui_->Messages().size(), messages) << "a message while opening the saved chart";
        return Everything(reopened);
    }

    // The newest message, when one came after count.
    std::string MessageSince(std::size_t count) const
    {
        return ui_->Messages().size() > count ? ui_->Messages().back().text : std::string();
    }

    void ExpectWriteFailureShown(std::size_t before, const Fault& fault, const char* when)
    {
        ASSERT_EQ(ui_->Messages().size(), before + 1) << when << ": " << fault.name << ": the failure was not shown";
        const HeadlessMessage& shown = ui_->Messages().back();
        EXPECT_NE(shown.text.find("Chart file write error."), std::string::npos) << shown.text;
        EXPECT_NE(shown.text.find(std::strerror(fault.error)), std::string::npos) << shown.text;
        EXPECT_NE(shown.text.find(doc_->GetChartFile()->Path()), std::string::npos) << shown.text;
        EXPECT_EQ(shown.icon, MessageIcon::Exclamation);
    }

    void RenameColumn(int column, const std::string& title)
    {
        ColumnPropertyChange change;
        change.title = title;
        ASSERT_TRUE(view_->SetColumnProperties(column, change, ChartView::kNewAction));
    }

    // One edit made while the disk is full, one after it has room again, then saved: the saved
    // chart holds both.
    void EditWhileFullThenSave(const Fault& fault, const std::function<void()>& edit,
                               const std::function<void()>& checkModel, bool saveAs)
    {
        Open();
        const std::size_t before = ui_->Messages().size();
        faults_->Arm(fault.kind, fault.nth, fault.error);
        edit();
        ExpectWriteFailureShown(before, fault, "the edit");
        checkModel();
        EXPECT_TRUE(doc_->IsDirty());
        EXPECT_TRUE(doc_->GetChartFile()->LostWrites());

        faults_->GiveSpaceBack();
        view_->OnEditedText(0, 0, "written after the disk had room again");
        EXPECT_EQ(ui_->Messages().size(), before + 1) << fault.name << ": the edit with room again failed";
        const Fingerprint expected = Everything(*doc_);
        std::string saved = docPath_;
        if (saveAs) {
            saved = folder_.File("saved as.chp");
            doc_->SetDocPath(saved.c_str());
        }
        ASSERT_TRUE(doc_->Commit(saveAs)) << fault.name << ": " << MessageSince(before + 1);
        EXPECT_EQ(ui_->Messages().size(), before + 1) << fault.name << ": " << MessageSince(before + 1);
        EXPECT_FALSE(doc_->IsDirty());
        const Fingerprint stored = Reopened(saved);
        EXPECT_TRUE(stored == expected) << fault.name << FingerprintDifferences(stored, expected);
        // The chart goes on in its new working copy, which holds everything again.
        EXPECT_FALSE(doc_->GetChartFile()->LostWrites());
    }

    std::shared_ptr<ChartWriteFaults> faults_;
    std::string docPath_;
};

TEST_F(WriteFailureTest, DiskFullWhileRenamingAColumnIsReportedAndTheNextSaveKeepsTheTitle)
{
    for (const Fault& fault : kFaults) {
        for (bool saveAs : {false, true}) {
            EditWhileFullThenSave(
                fault, [&] { RenameColumn(2, "Renamed while the disk was full"); },
                [&] { EXPECT_STREQ(doc_->GetColumns().GetColumn(2)->GetTitle(), "Renamed while the disk was full"); },
                saveAs);
        }
    }
}

TEST_F(WriteFailureTest, DiskFullWhileEditingACellIsReportedAndTheNextSaveKeepsTheText)
{
    for (const Fault& fault : kFaults) {
        for (bool saveAs : {false, true}) {
            EditWhileFullThenSave(
                fault, [&] { view_->OnEditedText(3, 1, "typed while the disk was full"); },
                [&] { EXPECT_STREQ(Text(3, 1), "typed while the disk was full"); }, saveAs);
        }
    }
}

// A picture added while the disk is full is held in memory only; Save As writes it from there.
TEST_F(WriteFailureTest, DiskFullDuringSaveAsWithAPictureInMemory)
{
    for (const Fault& fault : kFaults) {
        EditWhileFullThenSave(
            fault,
            [&] {
                ImageRefList scratch(nullptr);
                AddPicture(scratch, 64, 48);
                auto picture = std::make_unique<ImageReference>();
                ASSERT_TRUE(picture->TakeImage(*scratch.GetImage(1)));
                ASSERT_EQ(view_->AddImageToCell(4, 2, std::move(picture)), 2);
            },
            [&] {
                ASSERT_EQ(doc_->GetImages().Count(), 2);
                EXPECT_TRUE(doc_->GetImages().GetImage(2)->IsLoaded());
            },
            true);
    }
}

// A save while the disk is still full says that it failed and leaves the saved chart as it
// was; with room again the next save writes everything.
TEST_F(WriteFailureTest, ASaveWhileTheDiskIsStillFullFailsAndLeavesTheSavedChart)
{
    for (const Fault& fault : kFaults) {
        for (bool saveAs : {false, true}) {
            Open();
            const std::string before = ReadFileBytes(docPath_);
            faults_->Arm(fault.kind, fault.nth, fault.error);
            RenameColumn(1, "Renamed on a full disk");
            const std::size_t shown = ui_->Messages().size();
            EXPECT_FALSE(doc_->Commit(saveAs)) << fault.name;
            EXPECT_EQ(doc_->LastError(), ChartDoc::kIdWriteError) << fault.name;
            EXPECT_EQ(ReadFileBytes(docPath_), before) << fault.name << ": a failed save changed the chart";
            EXPECT_TRUE(doc_->IsDirty());
            EXPECT_EQ(ui_->Messages().size(), shown) << "the save's own failure goes to the document manager";
            faults_->GiveSpaceBack();
            const Fingerprint expected = Everything(*doc_);
            ASSERT_TRUE(doc_->Commit(saveAs)) << fault.name;
            const Fingerprint stored = Reopened(docPath_);
            EXPECT_TRUE(stored == expected) << fault.name << FingerprintDifferences(stored, expected);
        }
    }
}

// As a user meets it: the file-size limit set to the working copy's size in a child process,
// a column renamed, the limit lifted, a cell edited, Save. The saved chart holds both edits,
// no row comes back "[Recovered]", and the failure was shown when it happened.
TEST_F(WriteFailureTest, AFileSizeLimitWhileEditingLosesNothingOnTheNextSave)
{
    for (bool saveAs : {false, true}) {
        Open();
        const std::string saved = saveAs ? folder_.File("limit saved as.chp") : docPath_;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::signal(SIGXFSZ, SIG_IGN);
            rlimit old{};
            ::getrlimit(RLIMIT_FSIZE, &old);
            rlimit limit = old;
            limit.rlim_cur = static_cast<rlim_t>(std::filesystem::file_size(doc_->GetChartFile()->Path()));
            ::setrlimit(RLIMIT_FSIZE, &limit);
            const std::size_t before = ui_->Messages().size();
            ColumnPropertyChange change;
            change.title = "Renamed at the limit";
            view_->SetColumnProperties(1, change, ChartView::kNewAction);
            const bool shown = ui_->Messages().size() == before + 1
                && ui_->Messages().back().text.find(std::strerror(EFBIG)) != std::string::npos;
            ::setrlimit(RLIMIT_FSIZE, &old);
            view_->OnEditedText(2, 3, "after the limit was lifted");
            if (saveAs)
                doc_->SetDocPath(saved.c_str());
            const bool committed = doc_->Commit(saveAs);
            ::_exit(!shown ? 2 : committed ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0) << "2: the failure was not shown, 1: the save failed";
        ChartDoc reopened;
        const std::size_t messages = ui_->Messages().size();
        ASSERT_TRUE(reopened.Open(0, saved.c_str()));
        EXPECT_EQ(ui_->Messages().size(), messages) << "a damaged-row message: " << MessageSince(messages);
        EXPECT_STREQ(reopened.GetColumns().GetColumn(1)->GetTitle(), "Renamed at the limit");
        const CellEntry* entry = reopened.GetRows().GetCellEntry(2, reopened.GetColumns().GetColumn(3)->GetColumnId(), 0);
        ASSERT_NE(entry, nullptr);
        EXPECT_STREQ(entry->GetText(), "after the limit was lifted");
        for (int r = 0; r < reopened.GetRows().Count(); ++r)
            for (int c = 0; c < reopened.GetColumns().Count(); ++c) {
                const CellEntry* cell = reopened.GetRows().GetCellEntry(r, reopened.GetColumns().GetColumn(c)->GetColumnId(), 0);
                EXPECT_FALSE(cell && cell->GetText() && std::string(cell->GetText()) == "[Recovered]") << r << "/" << c;
            }
    }
}


// Random edits of every kind, a write failure injected at a random moment, space given back
// a few edits later (or only after a first save, which must then fail and leave the saved
// chart as it was), then a quick save or Save As: the chart reopened from the saved file equals
// the model in everything it holds. Never a silent difference.
class WriteFailurePropertyTest : public WriteFailureTest, public testing::WithParamInterface<unsigned> {
protected:
    static constexpr int kEdits = 30;

    int Pick(int count) { return count <= 0 ? 0 : std::uniform_int_distribution<int>(0, count - 1)(random_); }
    int Rows() { return doc_->GetRows().Count(); }
    int Columns() { return doc_->GetColumns().Count(); }

    void SelectSomething()
    {
        const int rows = Grid().VisibleRowCount();
        const int columns = Grid().VisibleColumnCount();
        if (rows == 0 || columns == 0)
            return;
        const int top = Pick(rows);
        const int left = Pick(columns);
        SelectBlock(top, left, std::min(rows - 1, top + Pick(3)), std::min(columns - 1, left + Pick(3)));
    }

    void RandomEdit()
    {
        const int row = Pick(Rows());
        const int column = Pick(Columns());
        static const char* const kTexts[] = {"", "short", "a longer text\nwith a second line", "\xE9t\xE9", "10"};
        switch (Pick(14)) {
        case 0:
        case 1:
            view_->OnEditedText(row, column, kTexts[Pick(5)]);
            break;
        case 2:
            view_->SetCellImage(row, column, 1, ChartView::kNewAction);
            break;
        case 3: {
            ImageRefList scratch(nullptr);
            AddPicture(scratch, 16 + Pick(64), 8 + Pick(40));
            auto picture = std::make_unique<ImageReference>();
            if (picture->TakeImage(*scratch.GetImage(1)))
                view_->AddImageToCell(row, column, std::move(picture));
            break;
        }
        case 4:
            SelectSomething();
            view_->ChangeFontStyle(1 + Pick(5));
            break;
        case 5:
            SelectSomething();
            view_->EditFont([this](const LOGFONT& start) {
                LOGFONT chosen = start;
                chosen.lfHeight = HeightFromPoints(8 + Pick(20));
                SetFaceName(chosen, Pick(2) ? "Arial" : "Courier New");
                return std::optional<LOGFONT>(chosen);
            });
            break;
        case 6:
            SelectSomething();
            view_->HighlightSelection(Pick(2) == 0, ChartView::HighlightCommandValue());
            break;
        case 7:
            view_->SetCellJustify(row, column, Pick(3), UndoNames::kJustify, ChartView::kNewAction);
            break;
        case 8:
            view_->AddRow(Pick(Rows() + 1) - 1, false, ChartView::kNewAction);
            break;
        case 9:
            if (Rows() > 1)
                view_->AddRow(row, true, ChartView::kNewAction);
            break;
        case 10:
            view_->HideRow(row, Pick(2) == 0, ChartView::kNewAction);
            break;
        case 11:
            if (Columns() < kColumns + 2)
                view_->AddColumn(Columns(), false, ChartView::kNewAction);
            break;
        case 12:
            view_->OnColumnWidth(20 + Pick(300), column, -1, false);
            break;
        default: {
            ColumnPropertyChange change;
            change.title = "Column title " + std::to_string(Pick(1000));
            if (Pick(2))
                change.width = 30 + Pick(200);
            view_->SetColumnProperties(column, change, ChartView::kNewAction);
            break;
        }
        }
    }

    std::mt19937 random_;
};

TEST_P(WriteFailurePropertyTest, AfterAFailedWriteTheSavedChartEqualsTheModelOrTheSaveSaidItFailed)
{
    random_.seed(GetParam());
    Open();
    const std::string seed = "seed " + std::to_string(GetParam());
    const int failAt = Pick(kEdits);
    const int backAfter = Pick(4);
    const bool fullAtSave = Pick(4) == 0;
    const bool saveAs = Pick(2) == 0;
    const Fault& fault = kFaults[Pick(static_cast<int>(std::size(kFaults)))];
    bool armed = false;
    std::size_t shownBefore = ui_->Messages().size();
    int failuresWhileEditing = 0;
    for (int i = 0; i < kEdits; ++i) {
        if (i == failAt) {
            faults_->Arm(fault.kind, 1 + Pick(3), fault.error);
            armed = true;
        }
        if (armed && !fullAtSave && i == failAt + backAfter)
            faults_->GiveSpaceBack();
        RandomEdit();
    }
    failuresWhileEditing = faults_->Failures();
    if (failuresWhileEditing > 0) {
        bool shown = false;
        for (std::size_t m = shownBefore; m < ui_->Messages().size(); ++m)
            shown = shown || ui_->Messages()[m].text.find("Chart file write error.") != std::string::npos;
        EXPECT_TRUE(shown) << seed << ": " << failuresWhileEditing << " failed writes were never shown";
        EXPECT_TRUE(doc_->IsDirty()) << seed;
    }
    const std::string target = saveAs ? folder_.File("property saved as.chp") : docPath_;
    const std::string before = ReadFileBytes(docPath_);
    if (saveAs)
        doc_->SetDocPath(target.c_str());
    const Fingerprint expected = Everything(*doc_);
    if (fullAtSave && faults_->Full()) {
        // Still no room: the save says it failed and the saved chart is as it was.
        EXPECT_FALSE(doc_->Commit(saveAs)) << seed;
        EXPECT_EQ(ReadFileBytes(docPath_), before) << seed << ": a failed save changed the chart";
        if (saveAs) {
            EXPECT_FALSE(std::filesystem::exists(target)) << seed;
        }
        EXPECT_TRUE(doc_->IsDirty()) << seed;
    }
    faults_->GiveSpaceBack();
    doc_->SetDirty(true);
    ASSERT_TRUE(doc_->Commit(saveAs)) << seed << ": " << MessageSince(shownBefore);
    EXPECT_FALSE(doc_->IsDirty()) << seed;
    const Fingerprint stored = Reopened(target);
    EXPECT_TRUE(stored == expected) << seed << " (" << fault.name << ", failing from edit " << failAt << ")"
                                    << FingerprintDifferences(stored, expected);
    // The model after the save is still the chart that was saved.
    EXPECT_TRUE(Everything(*doc_) == expected) << seed;
}

INSTANTIATE_TEST_SUITE_P(Seeds, WriteFailurePropertyTest,
                         testing::Range(1u, 41u));

} // namespace
