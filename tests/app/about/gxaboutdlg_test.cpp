/*
 * Checks the About box from the inside out: first the layout arithmetic on plain sizes, then the
 * version text, then a real dialog that has to agree with both. The version is compared with
 * whatever the build supplies, so no release number is written here.
 */
#include "app/about/gxaboutdlg.h"

#include "app/about/aboutlayout.h"
#include "app/about/projectrcversion.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

TEST(AboutLayout, PlacesTextAndButtonBelowTheLogo)
{
    const AboutLayout layout = LayOutAbout(QSize(400, 200), QSize(75, 23), 20);
    EXPECT_EQ(layout.dialog, QSize(402, 239));
    EXPECT_EQ(layout.text.x(), 8);
    // Across the width: 8 + 303 of text + 8 + 75 of button + 8 = 402, the logo's 400 plus 2.
    EXPECT_EQ(layout.text.width(), 303);
    EXPECT_EQ(layout.button.left(), 319);
    // Heights of 23 and 20 cannot share an exact centre in whole pixels, hence the tolerance of
    // one.
    EXPECT_NEAR(layout.button.y() + layout.button.height() / 2.0,
                layout.text.y() + layout.text.height() / 2.0, 1.0);
}

TEST(ProjectRCVersion, TextFromTheBuildOrWhatIsKnown)
{
    EXPECT_EQ(ProjectRCVersion("2.1", "2026-01-02").VersionText(), "2.1  (2026-01-02)");
    EXPECT_EQ(ProjectRCVersion("2.1", "").VersionText(), "2.1");
    EXPECT_EQ(ProjectRCVersion("", "").VersionText(), "Version unknown");
    std::string version;
    EXPECT_TRUE(ProjectRCVersion().GetProductVersion(version));
    EXPECT_FALSE(version.empty());
}

TEST(gxAboutDlg, ShowsTheBuildsVersionUnderTheLogo)
{
    gxAboutDlg dialog;
    std::string version;
    ProjectRCVersion().GetProductVersion(version);
    EXPECT_TRUE(dialog.VersionText().startsWith(QString::fromStdString(version) + "  ("));
    EXPECT_EQ(dialog.width(), dialog.Logo().width() + 2);
    auto* ok = dialog.findChild<QPushButton*>("okButton");
    ASSERT_NE(ok, nullptr);
    EXPECT_GT(ok->y(), dialog.Logo().height());
    EXPECT_EQ(gxAboutDlg(nullptr, QStringLiteral("given")).VersionText(), "given");
}

} // namespace
