/*
 * Checks the preference dialogs, and the functions that read and write single settings, against an
 * ini file in a temporary folder. The fixture creates the application object with that file's
 * path, which is how the dialogs find it, as they are given none. A test stores its values first,
 * then builds the dialog, works its controls by object name and presses a button. What was saved
 * is compared as the whole file, so the order of keys counts too.
 */
#include "app/preferences/prefdialog.h"

#include "app/preferences/defaultfontcommand.h"
#include "app/preferences/titledbdisplay.h"
#include "app/preferences/titledbprefdialog.h"
#include "platform/gxapp.h"
#include "platform/profile.h"
#include "testfolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class PreferencesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Only the path is made; the file does not exist until something is written, which the
        // Cancel test relies on.
        ini_ = folder_.File("prefs.ini");
        app_ = std::make_unique<gxApp>(folder_.Path().string(), ini_);
    }
    // The name is added to the failure, because a wrong name and a wrong widget type both give
    // null.
    template <class T> T* Control(QDialog& dialog, const char* name)
    {
        T* control = dialog.findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    // Clicks the real button, so the dialog's own handling of OK and Cancel is run.
    void Press(QDialog& dialog, QDialogButtonBox::StandardButton which)
    {
        Control<QDialogButtonBox>(dialog, "buttonBox")->button(which)->click();
    }
    TestFolder folder_;
    std::string ini_;
    std::unique_ptr<gxApp> app_;
};

TEST_F(PreferencesTest, ShadeLevelsChooseTheirEntry)
{
    // A stored level need not be one of the entries. The results agree with the nearest one: 7 is
    // closer to 5 and 8 is closer to 10, while 16 goes up to 20. The entry for 5 has a leading
    // blank.
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {{"12", "10 %"}, {"16", "20 %"}, {"0", " 5 %"}, {"7", " 5 %"}, {"8", "10 %"}};
    for (const auto& c : cases) {
        WritePrivateProfileString("Preferences", "ShadeLevel", c.stored, ini_);
        PrefDialog dialog;
        EXPECT_EQ(Control<QComboBox>(dialog, "shadeLevel")->currentText(), c.shown) << c.stored;
    }
}

TEST_F(PreferencesTest, OpensWithTheDefaultsAndHidesSoundAndCost)
{
    PrefDialog dialog;
    // Without this the checks on the hidden groups would prove nothing, since no child of an
    // unshown dialog is visible.
    dialog.show();
    EXPECT_TRUE(Control<QCheckBox>(dialog, "printFirstCol")->isChecked());
    EXPECT_TRUE(Control<QCheckBox>(dialog, "printRowNums")->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(dialog, "printPageBreak")->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(dialog, "printShaded")->isChecked());
    EXPECT_EQ(Control<QComboBox>(dialog, "shadeLevel")->currentText(), "10 %");
    EXPECT_FALSE(Control<QWidget>(dialog, "soundGroup")->isVisible());
    EXPECT_FALSE(Control<QWidget>(dialog, "costGroup")->isVisible());
}

TEST_F(PreferencesTest, ChoosingALevelSelectsShadedRowsAndOkWritesEveryKey)
{
    WriteFileBytes(ini_, "[Preferences]\nPrintShaded=0\nPrintFirstCol=no\n");
    PrefDialog dialog;
    EXPECT_TRUE(Control<QRadioButton>(dialog, "printPlain")->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(dialog, "printFirstCol")->isChecked()); // "no" reads 0
    auto* combo = Control<QComboBox>(dialog, "shadeLevel");
    combo->setCurrentIndex(2);
    // Qt sends this signal only when a user picks an entry, so it is emitted by hand; the switch
    // to shaded rows depends on it.
    emit combo->activated(2);
    EXPECT_TRUE(Control<QRadioButton>(dialog, "printShaded")->isChecked());
    Control<QCheckBox>(dialog, "duplexRecords")->setChecked(true);
    Press(dialog, QDialogButtonBox::Ok);
    // The two keys already in the file keep their places, and "no" is rewritten as 0; the missing
    // keys follow. SaveCost is written although its group is hidden.
    EXPECT_EQ(ReadFileBytes(ini_), "[Preferences]\nPrintShaded=1\nPrintFirstCol=0\nSaveCost=0\n"
                                   "PrintRowNums=1\nPrintPageBreak=0\nPrintVertLines=0\n"
                                   "DuplexRecords=1\nShadeLevel=20\n");
}

TEST_F(PreferencesTest, CancelWritesNothing)
{
    PrefDialog dialog;
    // A change is made first, so that Cancel has something to discard.
    Control<QCheckBox>(dialog, "printRowNums")->setChecked(false);
    Press(dialog, QDialogButtonBox::Cancel);
    EXPECT_FALSE(std::filesystem::exists(ini_));
}

TEST_F(PreferencesTest, TitleDisplayReadsExactNames)
{
    // Names must match in case as well: "none" is not "None" and falls back to Combined, as an
    // empty value does.
    const struct {
        const char* stored;
        TitleDBDisplay display;
    } cases[] = {{"None", TitleDBDisplay::None}, {"SingleOnly", TitleDBDisplay::SingleOnly},
                 {"none", TitleDBDisplay::Combined}, {"Combined", TitleDBDisplay::Combined},
                 {"", TitleDBDisplay::Combined}};
    for (const auto& c : cases) {
        WritePrivateProfileString("Preferences", "TitleDBDisplay", c.stored, ini_);
        EXPECT_EQ(ReadTitleDBDisplay(ini_), c.display) << c.stored;
    }
}

TEST_F(PreferencesTest, TitleDialogShowsAndWritesTheChoice)
{
    WriteFileBytes(ini_, "[Preferences]\nTitleDBDisplay=SingleOnly\n");
    TitleDBPrefDialog dialog;
    EXPECT_TRUE(Control<QRadioButton>(dialog, "titleSingleOnly")->isChecked());
    // Checking one radio button clears the other, so exactly one choice is left for OK to write.
    Control<QRadioButton>(dialog, "titleNone")->setChecked(true);
    Press(dialog, QDialogButtonBox::Ok);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(ReadFileBytes(ini_), "[Preferences]\nTitleDBDisplay=None\n");
}

TEST_F(PreferencesTest, DefaultFontKeysRoundTrip)
{
    // The file does not exist yet, so these are the built-in values.
    const DefaultFontSettings defaults = ReadDefaultFont(ini_);
    EXPECT_EQ(defaults.name, "Arial");
    EXPECT_EQ(defaults.height, -12);
    EXPECT_EQ(defaults.weight, 400);
    EXPECT_EQ(defaults.italic, 0);
    QFont chosen("Times New Roman");
    // A pixel size of 16 is stored as -16, the sign Windows fonts use for a character height; the
    // default of -12 reads the same way. Bold is stored as 700.
    chosen.setPixelSize(16);
    chosen.setItalic(true);
    chosen.setWeight(QFont::Bold);
    ASSERT_TRUE(WriteDefaultFont(FromQFont(chosen), ini_));
    EXPECT_EQ(ReadFileBytes(ini_), "[DefaultFont]\nFontName=Times New Roman\nFontHeight=-16\n"
                                   "FontWeight=700\nFontItalic=1\n");
}

} // namespace
