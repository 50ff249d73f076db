/*
 * Checks which folders the application's template library reads from and writes to. The fixture
 * builds a read-only program folder with two shipped templates and points XDG_DATA_HOME at a
 * folder that does not exist yet. StartApp then writes the ini file and creates the application,
 * after which TemplateLibrary::Instance makes a library for those settings. That library is shared
 * by the whole process, so it has to be destroyed between tests and whenever a test wants a fresh
 * start.
 */
#include "chart/templates/charttemplate.h"
#include "chart/templates/templatefiles.h"
#include "chart/templates/templatelibrary.h"
#include "platform/gxapp.h"

#include "records/headlessmessages.h"
#include "scopedenv.h"
#include "scopedumask.h"
#include "testfolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <set>

namespace fs = std::filesystem;

namespace {

// The width serves as a mark: it tells a later read which of two templates with the same database
// and title it got.
std::unique_ptr<ChartTemplate> MakeTemplate(const char* key, const char* title, int width)
{
    auto made = std::make_unique<ChartTemplate>();
    made->SetDatabase(key);
    made->SetTitle(title);
    TemplateColumn column;
    column.tag = "TI";
    column.width = width;
    made->AddColumn(column);
    return made;
}

// Lists the names directly inside a folder, subfolders included. A folder that is missing or
// cannot be read gives an empty set, not an exception.
std::set<std::string> FilesOf(const fs::path& folder)
{
    std::set<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.insert(it->path().filename().string());
    return names;
}

// An installed program: its folder holds the shipped templates and is nobody's to write; the
// user's data folder is empty to begin with.
class TemplateFoldersTest : public testing::Test {
protected:
    // The files have to be written before the modes are taken down to 0555, or the fixture could
    // not create them itself.
    void SetUp() override
    {
        fs::create_directories(program_ / "template");
        ASSERT_TRUE(WriteBinaryTemplate(*MakeTemplate("WPIDS", "Shipped", 100), shippedPath_));
        WriteFileBytes(program_ / "template" / "site.txt",
                       "Vorlin Grallix Template\ndb=CABS\ntitle=Site layout\ncolumns=TI AU\n");
        // Kept to prove later that replacing the shipped template left its file as it was.
        shippedBytes_ = ReadFileBytes(shippedPath_);
        ::chmod((program_ / "template").c_str(), 0555);
        ::chmod(program_.c_str(), 0555);
        data_ = std::make_unique<ScopedEnv>("XDG_DATA_HOME", (folder_ / "data").string());
    }
    // The library goes before the application it was set up from, and the modes are restored so
    // that the temporary folder can be removed.
    void TearDown() override
    {
        TemplateLibrary::Destroy();
        app_.reset();
        ::chmod(program_.c_str(), 0755);
        ::chmod((program_ / "template").c_str(), 0755);
    }
    // With no text the ini file is empty and the default template folder applies. The file must be
    // written before the application that is given its path.
    void StartApp(const std::string& iniText = {})
    {
        const std::string ini = folder_.Write("grallix.ini", iniText);
        app_ = std::make_unique<gxApp>(program_.string(), ini);
        ASSERT_EQ(gxApp::Instance(), app_.get());
        // A library left by an earlier test is of another program folder.
        TemplateLibrary::Destroy();
    }

    // The order of the members matters: the paths below are initialized from folder_, and
    // shippedPath_ from program_.
    TestFolder folder_;
    HeadlessMessages messages_;
    fs::path program_ = folder_ / "program";
    fs::path shippedPath_ = program_ / "template" / "shipped.ctt";
    std::string shippedBytes_;
    std::unique_ptr<ScopedEnv> data_;
    std::unique_ptr<gxApp> app_;
};

// Goes through the default setting in three steps: listing, saving into the user's folder, and
// replacing a shipped template, followed by a restart.
TEST_F(TemplateFoldersTest, ARelativeFolderIsTheUsersDataFolderAndTheProgramsTemplatesAreListed)
{
    StartApp();
    TemplateLibrary* library = TemplateLibrary::Instance();
    ASSERT_NE(library, nullptr);
    const fs::path own = folder_ / "data" / "grallix" / "template";
    EXPECT_EQ(library->Folder(), own);
    ASSERT_EQ(library->SharedFolders().size(), 1u);
    EXPECT_EQ(library->SharedFolders()[0], program_ / "template");
    ASSERT_EQ(library->Entries().size(), 2u);
    const CTCdbase_entry* shipped = library->Find("WPIDS", "Shipped");
    ASSERT_NE(shipped, nullptr);
    EXPECT_TRUE(shipped->shared);
    ASSERT_NE(library->Find("CABS", "Site layout"), nullptr);
    ASSERT_TRUE(library->ReadTemplate(shipped));

    // Save as Template goes to the user's folder, made for it, and nothing beside the program;
    // the file is the user's as any new file is.
    ScopedUmask mask(022);
    ASSERT_EQ(library->SaveNewTemplate(*MakeTemplate("WPIDS", "Mine", 200)), TemplateLibrary::kSaved);
    EXPECT_EQ(library->Entries().back().path.parent_path(), own);
    EXPECT_FALSE(library->Entries().back().shared);
    struct stat st {};
    ASSERT_EQ(::stat(library->Entries().back().path.c_str(), &st), 0);
    // A new file asks for 0666, and a umask of 022 leaves 0644. A file created privately and then
    // renamed would show 0600 here.
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    // Checked by listing because a read-only mode does not stop a process that runs as root.
    EXPECT_EQ(FilesOf(program_ / "template"), (std::set<std::string>{"shipped.ctt", "site.txt"}));
    EXPECT_EQ(FilesOf(program_), (std::set<std::string>{"template"}));

    // Replacing a shipped template keeps the shipped file and lists the user's copy instead.
    ASSERT_EQ(library->SaveTemplate(*MakeTemplate("WPIDS", "Shipped", 333), shipped), TemplateLibrary::kSaved);
    EXPECT_EQ(ReadFileBytes(shippedPath_), shippedBytes_);
    // The two are Mine and the user's copy of Shipped; the shipped original must not be counted as
    // a third.
    ASSERT_EQ(library->GetTemplatesFor("WPIDS").size(), 2u);
    const CTCdbase_entry* replaced = library->Find("WPIDS", "Shipped");
    ASSERT_NE(replaced, nullptr);
    EXPECT_FALSE(replaced->shared);
    EXPECT_EQ(replaced->path.parent_path(), own);

    // The next start finds the user's copy first and leaves the shipped one of that title out.
    TemplateLibrary::Destroy();
    library = TemplateLibrary::Instance();
    // Mine, the user's copy of Shipped, and Site layout from the program's folder.
    ASSERT_EQ(library->Entries().size(), 3u);
    const CTCdbase_entry* again = library->Find("WPIDS", "Shipped");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->path.parent_path(), own);
    std::unique_ptr<ChartTemplate> read = library->ReadTemplate(again);
    ASSERT_TRUE(read);
    // 333 is the width of the user's copy; the shipped file has 100.
    EXPECT_EQ(read->GetColumn(0)->width, 333);
    EXPECT_TRUE(messages_.Messages().empty());
}

// Covers the fallback below HOME. Only the folder names are worked out, without a library, so none
// of the folders needs to exist.
TEST_F(TemplateFoldersTest, WithoutXdgDataHomeTheDataFolderIsBelowTheHomeFolder)
{
    data_.reset();
    ScopedEnv noData("XDG_DATA_HOME", std::nullopt);
    ScopedEnv home("HOME", (folder_ / "home").string());
    // The ini value reads .\\layouts. Its leading dot and backslash must be resolved, so that
    // plain layouts is joined to both base folders.
    StartApp("[Preferences]\nTemplateDir=.\\layouts\n");
    const TemplateFolders folders = ApplicationTemplateFolders();
    EXPECT_EQ(folders.own, folder_ / "home" / ".local" / "share" / "grallix" / "layouts");
    EXPECT_EQ(folders.shared, std::vector<fs::path>{program_ / "layouts"});
}

// An absolute setting turns off the split into own and shared folders, so the shipped templates
// are not listed. The folder does not exist at first and is made by the first save; the blank in
// its name has to survive the ini file.
TEST_F(TemplateFoldersTest, AnAbsoluteFolderIsTheOneFolderForReadingAndWriting)
{
    const fs::path absolute = folder_ / "team templates";
    StartApp("[Preferences]\nTemplateDir=" + absolute.string() + "\n");
    TemplateLibrary* library = TemplateLibrary::Instance();
    EXPECT_EQ(library->Folder(), absolute);
    EXPECT_TRUE(library->SharedFolders().empty());
    EXPECT_TRUE(library->Entries().empty());
    ASSERT_EQ(library->SaveNewTemplate(*MakeTemplate("WPIDS", "Team", 50)), TemplateLibrary::kSaved);
    EXPECT_EQ(library->Entries().back().path.parent_path(), absolute);
    // The data folder would appear here if anything had still been written to the user's default
    // place.
    EXPECT_FALSE(fs::exists(folder_ / "data"));
}

} // namespace
