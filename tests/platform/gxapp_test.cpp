/*
 * Checks the names a build goes by, the application object that derives its paths from them, and
 * the merging of site and user settings. Identity takes its names from string resources, looked up
 * by number, and keeps a default where the lookup has nothing. gxApp joins those names to the
 * program directory, and the first one made is the instance until it is destroyed. For settings it
 * reads site.ini from the program directory and the user's INI file, and a lock in the site file
 * decides which of them wins.
 */
#include "platform/gxapp.h"

#include "platform/profile.h"
#include "testfolder.h"

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(Identity, TakesTheBuildsStringResources)
{
    // Without a lookup function the names come from the resources built into the program, so these
    // expectations change with the edition being built.
    const Identity identity;
    EXPECT_EQ(identity.ApplicationTitle(), "Vorlin Grallix Patent Edition");
    EXPECT_EQ(identity.HelpFileName(), "GXPATENT.HLP");
    EXPECT_EQ(identity.IniFileName(), "GXPATENT.INI");
    EXPECT_EQ(identity.ProductName(), "Vorlin Grallix");
    EXPECT_EQ(identity.MessageAppName(), "Vorlin Grallix");
    EXPECT_EQ(identity.ChartFileExtension(), "CHP");
    EXPECT_EQ(identity.TempFilePrefix(), "GXP");
    EXPECT_EQ(identity.DefinitionsSubfolder(), "qirndefs");
}

TEST(Identity, MissingOrEmptyResourceKeepsTheDefault)
{
    const std::map<int, std::string> resources = {{31630, "Title"}, {31632, ""}, {31637, "ABC"}};
    // The lookup can answer in two ways that both keep the default: nullopt for a number it does
    // not know, and an empty string as for 31632.
    const Identity identity([&](int id) -> std::optional<std::string> {
        auto it = resources.find(id);
        return it == resources.end() ? std::nullopt : std::optional(it->second);
    });
    EXPECT_EQ(identity.ApplicationTitle(), "Title");
    EXPECT_EQ(identity.IniFileName(), "grallix.ini"); // empty resource
    EXPECT_EQ(identity.TempFilePrefix(), "ABC");
    EXPECT_EQ(identity.HelpFileName(), "gx.hlp");
    EXPECT_EQ(identity.ChartFileExtension(), "CHT");
    EXPECT_EQ(identity.DefinitionsSubfolder(), "");
}

TEST(GxApp, PathsAndIdentity)
{
    // The directory is given without a final slash; the expected paths show that one is added
    // before file names are appended.
    gxApp app("/opt/grallix");
    EXPECT_STREQ(app.ProgramDirectory(), "/opt/grallix/");
    EXPECT_STREQ(app.SiteIniPath(), "/opt/grallix/site.ini");
    // With no INI path given, the bare file name from the identity is used, without the program
    // directory. The help file does get the directory.
    EXPECT_EQ(app.IniPath(), "GXPATENT.INI");
    EXPECT_EQ(app.HelpFilePath(), "/opt/grallix/GXPATENT.HLP");
    EXPECT_EQ(app.GetIdentity().DefinitionsSubfolder(), "qirndefs");
    // A path far longer than the 31 characters a fixed buffer held is kept whole.
    const std::string longPath = "/home/someone/projects/search results/2024/settings/grallix.ini";
    app.SetIniPath(longPath);
    EXPECT_EQ(app.IniPath(), longPath);
    EXPECT_EQ(gxApp("/x/", "/y/z.ini").IniPath(), "/y/z.ini");
}

TEST(GxApp, FirstMadeIsTheInstanceUntilDestroyed)
{
    EXPECT_EQ(gxApp::Instance(), nullptr);
    {
        gxApp first("/a/");
        {
            // A second object does not take over as the instance, and its destruction at the end
            // of this block must not clear the first one's registration.
            gxApp second("/b/");
            EXPECT_EQ(gxApp::Instance(), &first);
        }
        EXPECT_EQ(gxApp::Instance(), &first);
        first.PumpWaitingMessages(); // headless: returns at once
    }
    EXPECT_EQ(gxApp::Instance(), nullptr);
    // The place is free again once the first object is gone, so a later one can become the
    // instance.
    gxApp next("/c/");
    EXPECT_EQ(gxApp::Instance(), &next);
}

// One mix of site file, user file and caller's default, with the value and lock state expected
// from it.
struct SiteCase {
    const char* name;
    const char* site; // contents of site.ini, or null for no file
    const char* user; // contents of the user's INI file, or null for no file
    const char* def;
    std::string expected;
    bool locked;
};

// GoogleTest finds this function through the argument's type and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const SiteCase& c, std::ostream* os) { *os << c.name; }

class SiteProfile : public testing::TestWithParam<SiteCase> {};

TEST_P(SiteProfile, LockedSiteValueWinsElseUserValueWithSiteDefault)
{
    const SiteCase& c = GetParam();
    TestFolder folder;
    if (c.site)
        folder.Write("site.ini", c.site);
    if (c.user)
        folder.Write("user.ini", c.user);
    gxApp app(folder.Path().string(), folder.File("user.ini"));
    char buffer[1000];
    const int count = app.GetSiteProfileString("Preferences", "TemplateDir", c.def, buffer,
                                               sizeof buffer);
    EXPECT_EQ(std::string(buffer), c.expected);
    // The returned length leaves out the terminating zero.
    EXPECT_EQ(count, static_cast<int>(c.expected.size()));
    // Asks in lower case for what the files write as Preferences and TemplateDir, so the names
    // must match regardless of case.
    EXPECT_EQ(app.IsSettingLocked("preferences", "templatedir"), c.locked);
}

// An unlocked site value serves as the user's default: with site X and caller's default D, a
// missing user file gives X. A lock counts for any number but 0 in these cases, and it still
// reports locked when the site value is empty, although the user's Y or the default D is then
// used.
INSTANTIATE_TEST_SUITE_P(
    Cases, SiteProfile,
    testing::Values(
        SiteCase {"LockedWins", "[Preferences]\nTemplateDir=X\nTemplateDirLocked=1\n",
                  "[Preferences]\nTemplateDir=Y\n", "D", "X", true},
        SiteCase {"LockedTwoCounts", "[Preferences]\nTemplateDir=X\nTemplateDirLocked=2\n",
                  "[Preferences]\nTemplateDir=Y\n", nullptr, "X", true},
        SiteCase {"UnlockedUserValueWins", "[Preferences]\nTemplateDir=X\n",
                  "[Preferences]\nTemplateDir=Y\n", "D", "Y", false},
        SiteCase {"UnlockedIsTheUsersDefault", "[Preferences]\nTemplateDir=X\n", nullptr, "D",
                  "X", false},
        SiteCase {"ZeroLockIsUnlocked", "[Preferences]\nTemplateDir=X\nTemplateDirLocked=0\n",
                  "[Preferences]\nTemplateDir=Y\n", nullptr, "Y", false},
        SiteCase {"EmptyLockedSiteValueIgnored",
                  "[Preferences]\nTemplateDir=\nTemplateDirLocked=1\n",
                  "[Preferences]\nTemplateDir=Y\n", "D", "Y", true},
        SiteCase {"EmptyLockedSiteValueGivesDefault",
                  "[Preferences]\nTemplateDir=\nTemplateDirLocked=1\n", nullptr, "D", "D", true},
        SiteCase {"NoSiteFile", nullptr, "[Preferences]\nTemplateDir=Y\n", "D", "Y", false},
        SiteCase {"NothingAnywhere", nullptr, nullptr, nullptr, "", false}),
    [](const testing::TestParamInfo<SiteCase>& info) { return std::string(info.param.name); });

TEST(GxApp, SiteValueIsCutToTheBuffer)
{
    TestFolder folder;
    folder.Write("site.ini", "[Database]\nIDdbLinkBase=https://example.org/\nIDdbLinkBaseLocked=1\n");
    gxApp app(folder.Path().string(), folder.File("user.ini"));
    char buffer[6];
    // Six bytes hold five characters and the terminating zero, so the address is cut to "https"
    // and the returned length is that of the cut text.
    EXPECT_EQ(app.GetSiteProfileString("Database", "IDdbLinkBase", nullptr, buffer, sizeof buffer), 5);
    EXPECT_STREQ(buffer, "https");
    // Nothing is found and the default is null: the buffer must still be overwritten with an empty
    // string, as it holds "https" from the call before.
    EXPECT_EQ(app.GetSiteProfileString("Database", "Other", nullptr, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
}

} // namespace
