// The import's dialogs offscreen: "Import Options" with its database lines, and the
// questions QtImportChoices asks while a chart is made (Import Options, then the initial
// template), each run modally as the program runs them.
#include "chart/ui/applychartview.h"
#include "chart/ui/importdialog.h"
#include "chart/ui/qtimportchoices.h"

#include "chart/templates/charttemplate.h"
#include "chart/templates/templatelibrary.h"
#include "platform/gxapp.h"
#include "platform/headlessui.h"
#include "testfolder.h"

#include "dialogpicture.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

using Strings = std::vector<std::string>;

// Every test gets its own temporary folder, program object, message recorder and template library,
// so templates saved by one test are not listed in the next. Only the QApplication lives longer
// than a single test.
class ImportDialogsTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Qt allows one application object per process, so the suite makes one only when none
        // exists yet. When another owner made it, qtApp_ stays null and the reset at the end of
        // the suite does nothing.
        if (!QApplication::instance())
            qtApp_ = std::make_unique<QApplication>(argc_, argv_);
    }
    static void TearDownTestSuite() { qtApp_.reset(); }

    void SetUp() override
    {
        ini_ = folder_.Write("grallix.ini", "");
        app_ = std::make_unique<gxApp>(folder_.Path().string(), ini_);
        auto ui = std::make_unique<HeadlessUi>();
        // The raw pointer is taken before the move hands the object to services_, because the
        // unique_ptr is empty afterwards. The tests read messages and queue answers through it, so
        // it is of use only while services_ lives.
        ui_ = ui.get();
        services_ = std::make_unique<ScopedUiServices>(std::move(ui));
        RegisterChartTemplateStreamable();
        library_ = std::make_unique<TemplateLibrary>(folder_.File("template"));
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: the library goes first, while the services and
        // the program object it was made after still exist.
        library_.reset();
        services_.reset();
        app_.reset();
    }

    // Null when the box is missing, which also fails the test, or when the box has no such
    // standard button.
    static QPushButton* Button(QDialog& dialog, QDialogButtonBox::StandardButton which)
    {
        auto* box = dialog.findChild<QDialogButtonBox*>("buttonBox");
        EXPECT_NE(box, nullptr);
        return box ? box->button(which) : nullptr;
    }
    // Gives the rows from top to bottom. A dialog without the list gives no lines, so a comparison
    // fails instead of reading through a null pointer.
    static Strings Lines(QDialog& dialog)
    {
        Strings lines;
        if (auto* list = dialog.findChild<QListWidget*>("databaseList"))
            for (int i = 0; i < list->count(); ++i)
                lines.push_back(list->item(i)->text().toStdString());
        return lines;
    }
    // Acts on the next modal dialog once it shows, from inside its own event loop; gives up
    // after about two seconds, so that a dialog that never comes fails instead of hanging.
    static void WhenDialogShows(std::function<void(QDialog&)> act)
    {
        auto* timer = new QTimer(QApplication::instance());
        // The count outlives this function, which returns before the first tick; the lambda holds
        // a share of it. With a tick every 10 ms, the 201st tick without a visible dialog gives
        // up, after about two seconds.
        auto tries = std::make_shared<int>(0);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, tries, act] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if ((dialog && dialog->isVisible()) || ++*tries > 200) {
                // Stopped before act runs, because act may open a message or run events, and
                // another tick would then act on a dialog twice. The timer is inside its own
                // signal here, so it is left to deleteLater instead of being deleted at once.
                timer->stop();
                timer->deleteLater();
                if (dialog)
                    act(*dialog);
            }
        });
        timer->start(10);
    }
    // Saves a template with a single column, whose tag lets a test recognise the template after it
    // is read back. A failed ASSERT here ends only this helper; the calling test is marked failed
    // but runs on.
    void SaveTemplate(const char* key, const char* title, const char* firstTag)
    {
        ChartTemplate made;
        made.SetDatabase(key);
        made.SetTitle(title);
        TemplateColumn column;
        column.tag = firstTag;
        made.AddColumn(column);
        ASSERT_EQ(library_->SaveNewTemplate(made), TemplateLibrary::kSaved);
    }

    // QApplication takes argc by reference and goes on using it and argv, so these are static and
    // outlive the application object.
    static inline int argc_ = 1;
    static inline char arg0_[] = "gx_chart_ui_tests";
    static inline char* argv_[] = {arg0_, nullptr};
    static inline std::unique_ptr<QApplication> qtApp_;

    TestFolder folder_;
    std::string ini_;
    std::unique_ptr<gxApp> app_;
    HeadlessUi* ui_ = nullptr;
    std::unique_ptr<ScopedUiServices> services_;
    std::unique_ptr<TemplateLibrary> library_;
};

// The last line holds the umlaut as the single byte FC. The list test expects the two UTF-8 bytes
// C3 BC, so the dialog has to decode the single-byte text.
const Strings kLines = {"2 records: CAplus", "1 record: INSPEC (Unsupported database)",
                        "1 record: M\xFC" "nchner Patente"};

TEST_F(ImportDialogsTest, ImportOptionsListsTheDatabasesInTheirOrder)
{
    ImportDialog dialog(nullptr, kLines);
    EXPECT_EQ(dialog.windowTitle(), "Import Options");
    // Sorting by text would put the "1 record" lines before "2 records", so this comparison also
    // proves that the given order is kept.
    EXPECT_EQ(Lines(dialog), (Strings{"2 records: CAplus", "1 record: INSPEC (Unsupported database)",
                                      "1 record: M\xC3\xBCnchner Patente"}));
    auto* label = dialog.findChild<QLabel*>("listLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Records in the imported file (by database):");
    auto* question = dialog.findChild<QLabel*>("questionLabel");
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->text(), "Create new chart?");
    ASSERT_NE(Button(dialog, QDialogButtonBox::Ok), nullptr);
    EXPECT_TRUE(Button(dialog, QDialogButtonBox::Ok)->isDefault());
    ASSERT_NE(Button(dialog, QDialogButtonBox::Help), nullptr);
}

struct ButtonCase {
    QDialogButtonBox::StandardButton button;
    QDialog::DialogCode result;
};

class ImportOptionsButtons : public ImportDialogsTest, public testing::WithParamInterface<ButtonCase> {};

TEST_P(ImportOptionsButtons, OkGoesOnAndCancelStops)
{
    ImportDialog dialog(nullptr, kLines);
    // A new QDialog already has the result 0, which is Rejected. With -1 set first, the Cancel
    // case passes only if the click really ended the dialog.
    dialog.setResult(-1);
    Button(dialog, GetParam().button)->click();
    EXPECT_EQ(dialog.result(), GetParam().result);
    EXPECT_TRUE(ui_->Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Buttons, ImportOptionsButtons,
                         testing::Values(ButtonCase{QDialogButtonBox::Ok, QDialog::Accepted},
                                         ButtonCase{QDialogButtonBox::Cancel, QDialog::Rejected}));

TEST_F(ImportDialogsTest, HelpWithoutAHelpFileSaysSoAndTheDialogStays)
{
    ImportDialog dialog(nullptr, kLines);
    dialog.setResult(-1);
    Button(dialog, QDialogButtonBox::Help)->click();
    ASSERT_EQ(ui_->Messages().size(), 1u);
    // Help must neither accept nor reject, so the marker set above has to survive the click.
    EXPECT_EQ(dialog.result(), -1);
}

struct ConfirmCase {
    QDialogButtonBox::StandardButton button;
    bool goesOn;
};

class ConfirmImportCases : public ImportDialogsTest, public testing::WithParamInterface<ConfirmCase> {};

TEST_P(ConfirmImportCases, TheAnswerOfImportOptionsDecides)
{
    QtImportChoices choices(nullptr, library_.get());
    Strings shown;
    // Set up before ConfirmImport, which blocks in the dialog's event loop until a button is
    // clicked. The locals captured by reference are still alive then, because the test waits
    // inside that call.
    WhenDialogShows([&](QDialog& dialog) {
        shown = Lines(dialog);
        Button(dialog, GetParam().button)->click();
    });
    EXPECT_EQ(choices.ConfirmImport({"3 records: CAplus"}), GetParam().goesOn);
    // If no dialog came up, shown is still empty and this fails, whatever ConfirmImport answered.
    EXPECT_EQ(shown, (Strings{"3 records: CAplus"}));
}

INSTANTIATE_TEST_SUITE_P(Answers, ConfirmImportCases,
                         testing::Values(ConfirmCase{QDialogButtonBox::Ok, true},
                                         ConfirmCase{QDialogButtonBox::Cancel, false}));

TEST_F(ImportDialogsTest, TheChosenInitialTemplateIsHandedBack)
{
    SaveTemplate("CABS", "Titles first", "TI");
    SaveTemplate("CABS", "Authors first", "AU");
    QtImportChoices choices(nullptr, library_.get());
    QString caption;
    WhenDialogShows([&](QDialog& dialog) {
        caption = dialog.windowTitle();
        auto* list = dialog.findChild<QListWidget*>("templateList");
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->item(0)->text(), "Authors first");
        // The templates were saved as Titles, Authors but are listed as Authors, Titles, so row 1
        // is the one saved first.
        list->setCurrentRow(1);
        Button(dialog, QDialogButtonBox::Ok)->click();
    });
    std::unique_ptr<ChartTemplate> chosen;
    EXPECT_TRUE(choices.ChooseTemplate("CABS", library_->GetTemplatesFor("CABS"), chosen));
    EXPECT_EQ(caption, "Select Initial Chart Template");
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->GetTitle(), "Titles first");
    // The tag comes from the template's column, so this shows that the content was read and not
    // just the title from the list.
    EXPECT_EQ(chosen->GetColumn(0)->tag, "TI");
}

// Cancel asks first; No keeps the dialog, Yes stops the import without a template.
TEST_F(ImportDialogsTest, CancellingTheInitialTemplateAsksAndThenStops)
{
    SaveTemplate("CABS", "Titles first", "TI");
    QtImportChoices choices(nullptr, library_.get());
    bool stillOpen = false;
    WhenDialogShows([&](QDialog& dialog) {
        // The answer is queued before each click because the question is asked and answered while
        // click() runs.
        ui_->AnswerNextMessage(MessageAnswer::No);
        Button(dialog, QDialogButtonBox::Cancel)->click();
        // Read between the two clicks, the only moment that shows whether No kept the dialog open.
        stillOpen = dialog.isVisible();
        ui_->AnswerNextMessage(MessageAnswer::Yes);
        Button(dialog, QDialogButtonBox::Cancel)->click();
    });
    std::unique_ptr<ChartTemplate> chosen;
    EXPECT_FALSE(choices.ChooseTemplate("CABS", library_->GetTemplatesFor("CABS"), chosen));
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(chosen);
    // One question for each Cancel click: a No does not silence the next one.
    ASSERT_EQ(ui_->Messages().size(), 2u);
    EXPECT_EQ(ui_->Messages()[0].text, "Are you sure you want to cancel chart creation?");
}

// A template whose file went since the list was made: the chart is made without template.
TEST_F(ImportDialogsTest, AChosenTemplateThatCannotBeReadGoesOnWithoutTemplate)
{
    SaveTemplate("CABS", "Gone", "TI");
    // The entries are fetched while the file still exists, then the file is removed behind the
    // library's back, so the dialog offers a template that can no longer be read.
    const std::vector<const CTCdbase_entry*> entries = library_->GetTemplatesFor("CABS");
    std::filesystem::remove(entries.at(0)->path);
    QtImportChoices choices(nullptr, library_.get());
    WhenDialogShows([](QDialog& dialog) { Button(dialog, QDialogButtonBox::Ok)->click(); });
    std::unique_ptr<ChartTemplate> chosen;
    // The return value says whether the import goes on, and chosen says with what. True with a
    // null chosen means a chart without template, while a cancelled choice gives false and null.
    EXPECT_TRUE(choices.ChooseTemplate("CABS", entries, chosen));
    EXPECT_FALSE(chosen);
}

// Both dialogs as the user sees them: their pictures (saved in the test's temporary folder)
// show the database lines and the templates to choose from.
TEST_F(ImportDialogsTest, DialogPictures)
{
    SaveTemplate("CABS", "Titles first", "TI");
    SaveTemplate("CABS", "Authors first", "AU");
    ImportDialog options(nullptr, kLines);
    std::unique_ptr<ChartTemplate> chosen;
    // The view is given the address of chosen, so chosen is declared first and destroyed after it.
    // Neither dialog runs modally here, so no timer is needed to act on them.
    ApplyChartView initial(nullptr, library_.get(), library_->GetTemplatesFor("CABS"), &chosen,
                           ApplyChartView::kModeCreating);
    const QImage optionsPicture = dialogpicture::Take(options, "importdialog");
    EXPECT_EQ(Lines(options).size(), 3u);
    auto* databases = options.findChild<QListWidget*>("databaseList");
    ASSERT_NE(databases, nullptr);
    EXPECT_GT(dialogpicture::DarkPixelsIn(optionsPicture, options, databases), 100) << "the database lines are drawn";
    // A label that is not found counts as 0 dark pixels and fails here, so no null check is needed
    // first. The limits are low floors, since the exact count depends on the font and style.
    EXPECT_GT(dialogpicture::DarkPixelsIn(optionsPicture, options, options.findChild<QLabel*>("questionLabel")), 20);

    const QImage initialPicture = dialogpicture::Take(initial, "selectinitialtemplate");
    auto* templates = initial.findChild<QListWidget*>("templateList");
    ASSERT_NE(templates, nullptr);
    Strings titles;
    for (int i = 0; i < templates->count(); ++i)
        titles.push_back(templates->item(i)->text().toStdString());
    EXPECT_NE(std::find(titles.begin(), titles.end(), "Titles first"), titles.end());
    EXPECT_NE(std::find(titles.begin(), titles.end(), "Authors first"), titles.end());
    EXPECT_GT(dialogpicture::DarkPixelsIn(initialPicture, initial, templates), 100) << "the template titles are drawn";
}

} // namespace
