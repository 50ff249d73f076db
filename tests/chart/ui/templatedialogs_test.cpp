/*
 * Drives the save and apply template dialogs without showing message boxes: the fixture installs a
 * HeadlessUi that records messages and gives prepared answers. Each test builds a dialog over a
 * small chart and a TemplateLibrary in a temporary folder, finds controls by object name, and
 * types or clicks as a user would. The outcome is then read from the dialog's result, the recorded
 * messages and the templates read back from the library. An answer has to be queued before the
 * call that asks the question, because the question is asked inside accept() or reject().
 */
#include "chart/ui/applychartview.h"
#include "chart/ui/savetemplatedialog.h"

#include "chart/document/chartdoc.h"
#include "chart/templates/charttemplate.h"
#include "chart/templates/templatelibrary.h"
#include "platform/gxapp.h"
#include "platform/headlessui.h"
#include "storedbytes.h"
#include "testfolder.h"

#include "dialogpicture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Shared setup: one QApplication for the suite, and a fresh folder, settings file, application,
// chart and library for each test. The chart has the database WPIDS, the columns TI, PA and PD,
// and a page scale of 70 that tests look for in saved templates.
class TemplateDialogsTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Qt allows one application object per process and needs it before any widget is built. If
        // another suite has already made one, qtApp_ stays null and the reset in TearDownTestSuite
        // does nothing.
        if (!QApplication::instance())
            qtApp_ = std::make_unique<QApplication>(argc_, argv_);
    }
    static void TearDownTestSuite() { qtApp_.reset(); }

    void SetUp() override
    {
        ini_ = folder_.File("grallix.ini");
        // Starts from an empty settings file, so a test that needs a setting writes it itself.
        WriteFileBytes(ini_, "");
        app_ = std::make_unique<gxApp>(folder_.Path().string(), ini_);
        auto ui = std::make_unique<HeadlessUi>();
        // The raw pointer is taken before the move; ScopedUiServices owns the object afterwards,
        // so ui_ may be used only until TearDown resets services_.
        ui_ = ui.get();
        services_ = std::make_unique<ScopedUiServices>(std::move(ui));
        RegisterChartTemplateStreamable();
        doc_ = std::make_unique<ChartDoc>();
        DBInformation* db = doc_->GetDatabases().AddNew();
        db->SetDBCode("WPIDS");
        db->SetDBName("Patent index");
        for (const char* tag : {"TI", "PA", "PD"}) {
            Column* column = doc_->AddColumn();
            column->SetTag(tag);
            column->SetTitle(tag);
        }
        doc_->GetPageSetup()->scalePercent = 70;
        library_ = std::make_unique<TemplateLibrary>(folder_.File("templates"));
    }
    // Releases in the reverse order of creation, so that the chart and library go while the
    // services and the application still exist.
    void TearDown() override
    {
        library_.reset();
        doc_.reset();
        services_.reset();
        app_.reset();
    }

    // Looks a control up by type and object name. EXPECT records a failure but does not return, so
    // null can still reach the caller; a renamed control in the form shows up here with the name
    // that was looked for.
    template <class T> static T* Control(QDialog& dialog, const char* name)
    {
        T* control = dialog.findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    static QPushButton* Ok(QDialog& dialog)
    {
        return Control<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok);
    }
    // Changes only the edit text of the combo box, as typing does; no list entry is picked.
    static void TypeTitle(QDialog& dialog, const char* title)
    {
        Control<QComboBox>(dialog, "titleCombo")->setEditText(title);
    }
    // A template of the chart saved under title.
    void SaveTemplate(const char* title)
    {
        ChartTemplate made;
        doc_->MakeTemplate(made, false);
        made.SetTitle(title);
        // ASSERT leaves this helper only, not the test that called it; the test goes on with the
        // failure recorded.
        ASSERT_EQ(library_->SaveNewTemplate(made), TemplateLibrary::kSaved);
    }

    // QApplication keeps references to argc and argv for its whole life, so they are static
    // members and not locals of SetUpTestSuite.
    static inline int argc_ = 1;
    static inline char arg0_[] = "gx_chart_ui_tests";
    static inline char* argv_[] = {arg0_, nullptr};
    static inline std::unique_ptr<QApplication> qtApp_;

    // Declared first and so destroyed last, after the members that were given paths inside it.
    TestFolder folder_;
    std::string ini_;
    std::unique_ptr<gxApp> app_;
    HeadlessUi* ui_ = nullptr;
    std::unique_ptr<ScopedUiServices> services_;
    std::unique_ptr<ChartDoc> doc_;
    std::unique_ptr<TemplateLibrary> library_;
};

TEST_F(TemplateDialogsTest, SaveDialogEnablesOkOnlyWithATitle)
{
    SaveTemplateDialog dialog(nullptr, doc_.get(), library_.get());
    EXPECT_EQ(dialog.windowTitle(), "Save Chart as Template");
    EXPECT_EQ(Control<QComboBox>(dialog, "titleCombo")->count(), 0);
    EXPECT_EQ(Control<QLabel>(dialog, "databaseName")->text(), "Patent index");
    EXPECT_FALSE(Ok(dialog)->isEnabled());
    TypeTitle(dialog, "Mine");
    EXPECT_TRUE(Ok(dialog)->isEnabled());
    TypeTitle(dialog, "");
    EXPECT_FALSE(Ok(dialog)->isEnabled());
}

TEST_F(TemplateDialogsTest, SavingATypedTitleListsTheTemplateWithThePageSetup)
{
    SaveTemplateDialog dialog(nullptr, doc_.get(), library_.get());
    // isHidden() is used because the dialog is never shown: isVisible() would be false for every
    // control, while isHidden() tells whether this one was hidden on purpose.
    EXPECT_TRUE(Control<QCheckBox>(dialog, "includePageSetup")->isHidden());
    TypeTitle(dialog, "Patents by date");
    // A click on a disabled button does nothing, so this passes only if typing the title has
    // enabled OK.
    Ok(dialog)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const std::vector<const CTCdbase_entry*> listed = library_->GetTemplatesFor("WPIDS");
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]->title, "Patents by date");
    std::unique_ptr<ChartTemplate> read = library_->ReadTemplate(listed[0]);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetColumnCount(), 3);
    ASSERT_NE(read->GetPageSetup(), nullptr);
    // 70 is the scale set in SetUp, so the value has travelled from the chart through the dialog
    // and the file.
    EXPECT_EQ(read->GetPageSetup()->scalePercent, 70);
}

TEST_F(TemplateDialogsTest, ASetPageSetupChoiceShowsTheBoxAndUncheckedLeavesThePageSetupOut)
{
    // Written after SetUp made the application from an empty file but before the dialog is built,
    // so the test depends on the setting being read at that later point.
    WriteFileBytes(ini_, "[Debug]\nTemplatePageSetup=1\n");
    SaveTemplateDialog dialog(nullptr, doc_.get(), library_.get());
    QCheckBox* include = Control<QCheckBox>(dialog, "includePageSetup");
    EXPECT_FALSE(include->isHidden());
    include->setChecked(false);
    TypeTitle(dialog, "No page");
    Ok(dialog)->click();
    std::unique_ptr<ChartTemplate> read = library_->ReadTemplate(library_->GetTemplatesFor("WPIDS").at(0));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetPageSetup(), nullptr);
}

// One answer to the replace question, the dialog result it leads to, and the column width the
// stored template must then have.
struct ReplaceCase {
    MessageAnswer answer;
    QDialog::DialogCode result;
    int widthSaved;
};

class TemplateReplaceTest : public TemplateDialogsTest, public testing::WithParamInterface<ReplaceCase> {};

TEST_P(TemplateReplaceTest, ATypedTitleThatExistsIsReplacedOnlyWhenTheUserAgrees)
{
    SaveTemplate("Existing");
    // Changes the chart after the first save, so the stored template and the chart differ. Reading
    // back 444 means the template was replaced; 0, the width at the first save, means it was kept.
    doc_->GetColumns().GetColumn(0)->SetWidth(444);
    SaveTemplateDialog dialog(nullptr, doc_.get(), library_.get());
    ASSERT_EQ(Control<QComboBox>(dialog, "titleCombo")->count(), 1);
    // Typed, not chosen from the list.
    Control<QComboBox>(dialog, "titleCombo")->setCurrentIndex(-1);
    TypeTitle(dialog, "Existing");
    // Queued first, because accept() asks the question and needs the answer before it returns.
    ui_->AnswerNextMessage(GetParam().answer);
    dialog.accept();
    ASSERT_EQ(ui_->Messages().size(), 1u);
    EXPECT_EQ(ui_->Messages()[0].caption, "Confirmation");
    EXPECT_EQ(ui_->Messages()[0].text, "A template of that name already exists.\nDo you want to replace the template?");
    EXPECT_EQ(ui_->Messages()[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(dialog.result(), GetParam().result);
    // A refused replacement leaves OK enabled for another title; after acceptance it is disabled.
    EXPECT_EQ(Ok(dialog)->isEnabled(), GetParam().result == QDialog::Rejected);
    const std::vector<const CTCdbase_entry*> listed = library_->GetTemplatesFor("WPIDS");
    // One entry for both answers: replacing must not leave a second template of the same title.
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(library_->ReadTemplate(listed[0])->GetColumn(0)->width, GetParam().widthSaved);
}

INSTANTIATE_TEST_SUITE_P(Answers, TemplateReplaceTest,
                         testing::Values(ReplaceCase{MessageAnswer::Yes, QDialog::Accepted, 444},
                                         ReplaceCase{MessageAnswer::No, QDialog::Rejected, 0}));

TEST_F(TemplateDialogsTest, AFolderThatCannotBeMadeIsReportedAndTheDialogStays)
{
    const std::string blocker = folder_.Write("blocker", "a file where the folder should be");
    // The parent of the folder is a regular file, so the directory cannot be created whatever
    // rights the test runs with.
    TemplateLibrary blocked(blocker + "/templates");
    SaveTemplateDialog dialog(nullptr, doc_.get(), &blocked);
    TypeTitle(dialog, "Anything");
    dialog.accept();
    ASSERT_EQ(ui_->Messages().size(), 1u);
    EXPECT_EQ(ui_->Messages()[0].caption, "Unable to create directory");
    EXPECT_EQ(ui_->Messages()[0].icon, MessageIcon::Information);
    // Rejected is also the result a new QDialog starts with, so this says that accept() did not
    // finish; the enabled OK on the next line shows that the user can try again.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(Ok(dialog)->isEnabled());
}

TEST_F(TemplateDialogsTest, ApplyDialogWithoutTemplatesHasOkDisabledAndCancelsWithoutAQuestion)
{
    std::unique_ptr<ChartTemplate> chosen;
    ApplyChartView dialog(nullptr, library_.get(), {}, &chosen, ApplyChartView::kModeOpenChart);
    EXPECT_EQ(dialog.windowTitle(), "Apply Chart Template");
    EXPECT_FALSE(Ok(dialog)->isEnabled());
    dialog.reject();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(ui_->Messages().empty());
}

TEST_F(TemplateDialogsTest, ApplyDialogGivesTheChosenTemplate)
{
    // Saved in the opposite order to the one expected in the list, so a list in order of saving
    // would fail.
    SaveTemplate("Second");
    SaveTemplate("First");
    std::unique_ptr<ChartTemplate> chosen;
    ApplyChartView dialog(nullptr, library_.get(), library_->GetTemplatesFor("WPIDS"), &chosen,
                          ApplyChartView::kModeOpenChart);
    QListWidget* list = Control<QListWidget>(dialog, "templateList");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "First");
    // No row has been selected by the test yet, so the dialog must already offer one by itself.
    EXPECT_TRUE(Ok(dialog)->isEnabled());
    // Row 1 is "Second"; choosing it tells a real selection from the row the dialog started with.
    list->setCurrentRow(1);
    Ok(dialog)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->GetTitle(), "Second");
}

TEST_F(TemplateDialogsTest, AChosenTemplateWhoseFileHasGoneGivesAMessageAndNoTemplate)
{
    SaveTemplate("Gone");
    const std::vector<const CTCdbase_entry*> listed = library_->GetTemplatesFor("WPIDS");
    // Removed after listing, so the dialog still offers the entry and the failure comes only when
    // the file is read.
    std::filesystem::remove(listed.at(0)->path);
    // Starts with a template in place, so that null at the end proves the dialog cleared the
    // result.
    std::unique_ptr<ChartTemplate> chosen = std::make_unique<ChartTemplate>();
    ApplyChartView dialog(nullptr, library_.get(), listed, &chosen, ApplyChartView::kModeOpenChart);
    Ok(dialog)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(chosen);
    EXPECT_EQ(ui_->Messages().size(), 1u);
}

TEST_F(TemplateDialogsTest, CancellingTheInitialTemplateAsksFirst)
{
    std::unique_ptr<ChartTemplate> chosen;
    ApplyChartView dialog(nullptr, library_.get(), {}, &chosen, ApplyChartView::kModeCreating);
    EXPECT_EQ(dialog.windowTitle(), "Select Initial Chart Template");
    ui_->AnswerNextMessage(MessageAnswer::No);
    // A new dialog already has the result Rejected, which would hide whether No was obeyed. With
    // Accepted set beforehand, its survival shows that reject() returned without closing the
    // dialog; the second call, answered Yes, changes it to Rejected.
    dialog.setResult(QDialog::Accepted);
    dialog.reject();
    ASSERT_EQ(ui_->Messages().size(), 1u);
    EXPECT_EQ(ui_->Messages()[0].caption, "Confirm");
    EXPECT_EQ(ui_->Messages()[0].text, "Are you sure you want to cancel chart creation?");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ui_->AnswerNextMessage(MessageAnswer::Yes);
    dialog.reject();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// Both dialogs as the user sees them: their pictures (saved in the test's temporary folder)
// show the chart's database and the title field, and the templates to choose from.
TEST_F(TemplateDialogsTest, DialogPictures)
{
    SaveTemplate("Patents by date");
    SaveTemplate("Inventors first");
    SaveTemplateDialog save(nullptr, doc_.get(), library_.get());
    std::unique_ptr<ChartTemplate> chosen;
    ApplyChartView apply(nullptr, library_.get(), library_->GetTemplatesFor("WPIDS"), &chosen,
                         ApplyChartView::kModeOpenChart);
    const QImage savePicture = dialogpicture::Take(save, "savetemplatedialog");
    auto* database = save.findChild<QLabel*>("databaseName");
    ASSERT_NE(database, nullptr);
    EXPECT_FALSE(database->text().isEmpty());
    // Counts dark pixels inside the label's area of the picture, so text that is set but not
    // painted fails. The threshold is low, so that a change of font does not matter much.
    EXPECT_GT(dialogpicture::DarkPixelsIn(savePicture, save, database), 20) << "the database is drawn";
    EXPECT_GT(dialogpicture::DarkPixelsIn(savePicture, save, save.findChild<QWidget*>("titleLabel")), 20);

    const QImage applyPicture = dialogpicture::Take(apply, "applychartview");
    auto* templates = apply.findChild<QListWidget*>("templateList");
    ASSERT_NE(templates, nullptr);
    std::vector<std::string> titles;
    // Collects the titles first, because this test checks that both are present and not their
    // order.
    for (int i = 0; i < templates->count(); ++i)
        titles.push_back(templates->item(i)->text().toStdString());
    EXPECT_NE(std::find(titles.begin(), titles.end(), "Patents by date"), titles.end());
    EXPECT_NE(std::find(titles.begin(), titles.end(), "Inventors first"), titles.end());
    EXPECT_GT(dialogpicture::DarkPixelsIn(applyPicture, apply, templates), 100) << "the template titles are drawn";
}

} // namespace
