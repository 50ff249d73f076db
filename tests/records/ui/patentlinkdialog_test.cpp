/*
 * Drives the patent link dialog as a user would, by clicking its controls, and compares the result
 * with the ini file. Each test gets its own folder, ini path and gxApp, while one QApplication
 * serves the whole suite. The order matters: the gxApp and any ini text must be in place before a
 * dialog is constructed, because the dialog takes its options from them when it opens. OK writes
 * the options back, whereas Cancel and Help leave the file alone.
 */
#include "records/ui/patentlinkdialog.h"

#include "platform/gxapp.h"
#include "platform/headlessui.h"
#include "platform/stringtable.h"
#include "testfolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// The dialog with its failure report recorded instead of shown, so no modal box waits.
class TestPatentLinkDialog : public PatentLinkDialog {
public:
    int failures = 0;

protected:
    void ReportSaveFailure() override { ++failures; }
};

class PatentLinkDialogTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Qt allows one application object per process and needs it before any widget is made. If
        // another suite already owns one, qtApp_ stays null and the reset at the end does nothing.
        if (!QApplication::instance())
            qtApp_ = std::make_unique<QApplication>(argc_, argv_);
    }

    static void TearDownTestSuite() { qtApp_.reset(); }

    void SetUp() override
    {
        // Only the path is set here; a test that needs stored options writes the file itself.
        ini_ = folder_.File("test.ini");
        app_ = std::make_unique<gxApp>(folder_.Path().string(), ini_);
    }

    void TearDown() override { app_.reset(); }

    void WriteIni(const std::string& text) const { WriteFileBytes(ini_, text); }
    std::string IniText() const { return ReadFileBytes(ini_); }

    // Finds a control by type and object name, so renaming one in the dialog fails here with that
    // name. It uses EXPECT because the ASSERT macros work only in functions that return void.
    template <class T> static T* Control(QDialog& dialog, const char* name)
    {
        T* control = dialog.findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    static QPushButton* Button(QDialog& dialog, QDialogButtonBox::StandardButton which)
    {
        auto* box = Control<QDialogButtonBox>(dialog, "buttonBox");
        return box ? box->button(which) : nullptr;
    }

    // QApplication keeps a reference to argc and uses argv for as long as it lives, so these must
    // be static and not locals of SetUpTestSuite.
    static inline int argc_ = 1;
    static inline char arg0_[] = "gx_records_ui_tests";
    static inline char* argv_[] = {arg0_, nullptr};
    static inline std::unique_ptr<QApplication> qtApp_;

    TestFolder folder_;
    std::string ini_;
    std::unique_ptr<gxApp> app_;
};

TEST_F(PatentLinkDialogTest, ShowsTheTextsOfTheOptions)
{
    TestPatentLinkDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), "Patent Full-text Link Options");
    EXPECT_EQ(Control<QLabel>(dialog, "explanation")->text(),
              "Patent numbers can be converted to full-text links in HTML exports.  This panel "
              "allows you to choose how the links are created.");
    EXPECT_EQ(Control<QRadioButton>(dialog, "linkToMicroPatent")->text(),
              "Link to Micropatent (MP-LINK)");
    EXPECT_EQ(Control<QRadioButton>(dialog, "linkToDelphion")->text(), "Link to Delphion");
    EXPECT_EQ(Control<QCheckBox>(dialog, "enableLinks")->text(),
              "Enable generation of full-text links in HTML export");
    for (auto which : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel, QDialogButtonBox::Help})
        EXPECT_NE(Button(dialog, which), nullptr);
}

TEST_F(PatentLinkDialogTest, OpensWithTheStoredOptions)
{
    struct Case {
        const char* ini;
        bool microPatent;
        bool enable;
    };
    // Without stored values, MicroPatent is chosen and links are on. A stored LinkTo other than
    // MICROPAT selects Delphion, as ELSEWHERE shows, and any nonzero Enable, such as 7, counts as
    // on.
    const Case cases[] = {
        {"", true, true},
        {"[PatentLinks]\nLinkTo=DELPHION\nEnable=0\n", false, false},
        {"[PatentLinks]\nLinkTo=MICROPAT\nEnable=0\n", true, false},
        {"[PatentLinks]\nLinkTo=ELSEWHERE\nEnable=7\n", false, true},
    };
    for (const Case& c : cases) {
        WriteIni(c.ini);
        // A new dialog for each row, made after the file is written, since an open one would keep
        // the earlier options.
        TestPatentLinkDialog dialog;
        EXPECT_EQ(Control<QRadioButton>(dialog, "linkToMicroPatent")->isChecked(), c.microPatent)
            << c.ini;
        EXPECT_EQ(Control<QRadioButton>(dialog, "linkToDelphion")->isChecked(), !c.microPatent)
            << c.ini;
        EXPECT_EQ(Control<QCheckBox>(dialog, "enableLinks")->isChecked(), c.enable) << c.ini;
    }
}

TEST_F(PatentLinkDialogTest, OkStoresTheChosenOptions)
{
    {
        TestPatentLinkDialog dialog;
        Control<QRadioButton>(dialog, "linkToDelphion")->click();
        // A click toggles the box. It starts checked because nothing is stored yet, so this turns
        // it off and Enable=0 is expected.
        Control<QCheckBox>(dialog, "enableLinks")->click();
        Button(dialog, QDialogButtonBox::Ok)->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.failures, 0);
    }
    EXPECT_NE(IniText().find("LinkTo=DELPHION"), std::string::npos) << IniText();
    EXPECT_NE(IniText().find("Enable=0"), std::string::npos) << IniText();
    {
        TestPatentLinkDialog dialog;
        // Opening a second dialog shows that the stored values are read back. Its box starts
        // unchecked, so the next click on it gives Enable=1.
        EXPECT_TRUE(Control<QRadioButton>(dialog, "linkToDelphion")->isChecked());
        Control<QRadioButton>(dialog, "linkToMicroPatent")->click();
        Control<QCheckBox>(dialog, "enableLinks")->click();
        Button(dialog, QDialogButtonBox::Ok)->click();
    }
    EXPECT_NE(IniText().find("LinkTo=MICROPAT"), std::string::npos) << IniText();
    EXPECT_NE(IniText().find("Enable=1"), std::string::npos) << IniText();
}

TEST_F(PatentLinkDialogTest, CancelAndHelpStoreNothing)
{
    // The clicks below choose the opposite of both values, so a wrong save would change the text.
    const std::string stored = "[PatentLinks]\nLinkTo=MICROPAT\nEnable=1\n";
    WriteIni(stored);
    TestPatentLinkDialog dialog;
    // show returns at once, where exec would wait for the user. Without it the visibility checks
    // would mean nothing.
    dialog.show();
    Control<QRadioButton>(dialog, "linkToDelphion")->click();
    Control<QCheckBox>(dialog, "enableLinks")->click();
    Button(dialog, QDialogButtonBox::Help)->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(IniText(), stored);
    Button(dialog, QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // A new QDialog already has the result Rejected, so this check is what proves that Cancel
    // closed it.
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(IniText(), stored);
}

TEST_F(PatentLinkDialogTest, HelpWithoutAnInstalledHelpFileSaysSo)
{
    auto ui = std::make_unique<HeadlessUi>();
    // The reference is taken before the pointer is moved away. The object itself stays where it
    // is, owned by services, and can be read until the end of the test.
    HeadlessUi& seen = *ui;
    ScopedUiServices services(std::move(ui));
    TestPatentLinkDialog dialog;
    dialog.show();
    Button(dialog, QDialogButtonBox::Help)->click();
    // ASSERT, because the next line reads the first message.
    ASSERT_EQ(seen.Messages().size(), 1u);
    EXPECT_EQ(seen.Messages()[0].text, "No help file is installed.");
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(PatentLinkDialogTest, AFailedSaveIsReportedAndTheDialogStaysOpen)
{
    // Nothing creates the folder "missing", so the ini file cannot be written there and the save
    // fails.
    app_->SetIniPath((folder_ / "missing" / "test.ini").string());
    TestPatentLinkDialog dialog;
    dialog.show();
    Button(dialog, QDialogButtonBox::Ok)->click();
    EXPECT_EQ(dialog.failures, 1);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // The test dialog overrides the report, so the message text has to be checked separately.
    EXPECT_FALSE(ResourceString(15503).empty()); // the text the real dialog shows
}

} // namespace
