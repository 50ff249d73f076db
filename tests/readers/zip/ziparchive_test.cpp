/*
 * Checks ZipArchive against small archives written to disk: recognition, directory queries, choice
 * of the main entry, picture lookup, and extraction into a named file, a temporary file or memory.
 * The fixture writes archives and plain files into a scratch folder, and many tests preset the
 * output arguments with stale values, so that a failing call must be seen to reset them. Some
 * archives have a declared size patched after writing, so that it contradicts the data. A derived
 * fixture adds an application object with its own ini file, because ZIP reading can be switched
 * off there.
 */
#include "readers/zip/ziparchive.h"

#include "platform/gxapp.h"
#include "platform/paths.h"
#include "platform/zipbuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Returns a set, so that two listings compare equal whatever order the directory iterator delivers
// the names in.
std::set<std::string> FolderNames(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

class ZipArchiveTest : public ::testing::Test {
protected:
    // Calls that keep the default name write to the same path, so a test that loops over cases
    // relies on each new archive replacing the one before.
    fs::path Archive(const std::vector<ZipFixtureEntry>& entries, const std::string& file = "in.zip")
    {
        const auto path = scratch_ / file;
        WriteZip(path, entries);
        return path;
    }

    fs::path PlainFile(const std::string& bytes, const std::string& file = "in.txt")
    {
        const auto path = scratch_ / file;
        WriteFileBytes(path, bytes);
        return path;
    }

    TestFolder scratch_;
};

} // namespace

TEST_F(ZipArchiveTest, RecognisesArchivesAndDeclinesOtherFiles)
{
    const auto zipPath = Archive({{"chart.vzd", std::string(4000, 'z')}});
    // The truncated case is cut from these bytes. A ZIP file keeps its central directory at the
    // end, so the first half still starts like an archive but has lost its directory.
    const std::string zipBytes = ReadFileBytes(zipPath);
    struct Case {
        const char* label;
        fs::path path;
        bool isZip;
    } cases[] = {
        {"archive", zipPath, true},
        {"plain text", PlainFile("AN  1999-123456\nTI  Title\n", "plain.txt"), false},
        {"empty file", PlainFile("", "empty.txt"), false},
        {"truncated archive", PlainFile(zipBytes.substr(0, zipBytes.size() / 2), "cut.zip"), false},
        {"missing file", scratch_ / "nothing.zip", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZipArchive(c.path.c_str()).IsZipFile(), c.isZip) << c.label;
}

// Every request on a file that is not an archive gives its failure value.
TEST_F(ZipArchiveTest, NonArchiveGivesFailureValues)
{
    // The text begins with "PK", the first two bytes of a ZIP signature, so those letters alone
    // must not pass for an archive.
    ZipArchive archive(PlainFile("PK not really\n").c_str());
    std::string name = "stale";
    std::vector<unsigned char> memory{1, 2, 3};
    int size = 7;
    EXPECT_EQ(archive.EntryCount(), 0);
    EXPECT_FALSE(archive.HasEntry("PK not really"));
    EXPECT_EQ(archive.EntrySize("x"), 0);
    EXPECT_FALSE(archive.EntryName(0, name));
    EXPECT_EQ(name, "");
    EXPECT_FALSE(archive.FindMainEntry(name));
    EXPECT_FALSE(archive.ExtractToFile("x", (scratch_ / "out").c_str()));
    // A refused extraction must not even create an empty destination file.
    EXPECT_FALSE(fs::exists(scratch_ / "out"));
    EXPECT_FALSE(archive.ExtractToMemory("x", memory, size));
    EXPECT_TRUE(memory.empty());
    EXPECT_EQ(size, 0);
}

TEST_F(ZipArchiveTest, CountsNamesAndSizesEntries)
{
    ZipArchive archive(Archive({{"chart.vzd", std::string(3000, 'v')},
                                {"img/US1234567.gif", "GIF89a-bytes", true},
                                {"empty.txt", ""},
                                {"pictures/", ""}})
                           .c_str());
    EXPECT_EQ(archive.EntryCount(), 4);

    std::string name;
    EXPECT_TRUE(archive.EntryName(1, name));
    EXPECT_EQ(name, "img/US1234567.gif");
    // The valid indexes are 0 to 3: -1 lies just below them, 4 just above and 1000 far outside.
    // Each failure has to clear the name as well as return false.
    for (int bad : {-1, 4, 1000}) {
        name = "stale";
        EXPECT_FALSE(archive.EntryName(bad, name)) << bad;
        EXPECT_EQ(name, "") << bad;
    }

    EXPECT_TRUE(archive.HasEntry("chart.vzd"));
    EXPECT_TRUE(archive.HasEntry("img/US1234567.gif"));
    // HasEntry compares the whole stored path. Finding a picture by its bare file name is the job
    // of FindPictureEntry.
    EXPECT_FALSE(archive.HasEntry("US1234567.gif"));
    EXPECT_FALSE(archive.HasEntry(nullptr));

    // The HasEntry and EntryName calls above leave LastEntry at -1. A successful EntrySize then
    // sets it to the index of the entry it found, 0 for chart.vzd and 1 for the picture.
    EXPECT_EQ(archive.LastEntry(), -1);
    EXPECT_EQ(archive.EntrySize("chart.vzd"), 3000);
    EXPECT_EQ(archive.LastEntry(), 0);
    EXPECT_EQ(archive.EntrySize("img/US1234567.gif"), 12);
    EXPECT_EQ(archive.LastEntry(), 1);
    // Size 0 is ambiguous: an empty file, a folder entry and a missing name give the same answer,
    // so a caller who must tell them apart needs HasEntry too.
    EXPECT_EQ(archive.EntrySize("empty.txt"), 0);
    EXPECT_EQ(archive.EntrySize("pictures/"), 0);
    EXPECT_EQ(archive.EntrySize("missing"), 0);
}

TEST_F(ZipArchiveTest, ChoosesTheMainEntry)
{
    struct Case {
        const char* label;
        std::vector<ZipFixtureEntry> entries;
        const char* main; // null: no main entry
    } cases[] = {
        {"one entry of any name", {{"results.txt", "x"}}, "results.txt"},
        {"one picture only", {{"only.gif", "x"}}, "only.gif"},
        {"chart.vzd among pictures",
         {{"p1.gif", "g"}, {"chart.vzd", "x"}, {"p2.PNG", "p"}}, "chart.vzd"},
        {"chart.kzd before chart.vzd", {{"chart.vzd", "x"}, {"chart.kzd", "y"}}, "chart.kzd"},
        {"chart.vpz with a second non-picture", {{"notes.txt", "n"}, {"chart.vpz", "x"}},
         "chart.vpz"},
        {"single non-picture among pictures",
         {{"a.GIF", "g"}, {"export.xml", "x"}, {"b.jpg", "j"}, {"c.Tif", "t"}, {"d.png", "p"}},
         "export.xml"},
        {"folder entries aside", {{"pics/", ""}, {"pics/a.gif", "g"}, {"export.rtf", "x"}},
         "export.rtf"},
        {"two non-picture entries", {{"a.txt", "x"}, {"b.txt", "y"}, {"c.gif", "g"}}, nullptr},
        {"short names are no pictures", {{"data.txt", "x"}, {".gif", "g"}}, nullptr},
        {"other picture extensions do not count", {{"data.txt", "x"}, {"p.jpeg", "j"}}, nullptr},
        {"pictures only", {{"a.gif", "g"}, {"b.png", "p"}}, nullptr},
    };
    for (const auto& c : cases) {
        ZipArchive archive(Archive(c.entries).c_str());
        std::string name = "stale";
        EXPECT_EQ(archive.FindMainEntry(name), c.main != nullptr) << c.label;
        // Without a main entry the name must come back empty, not with the stale text.
        EXPECT_EQ(name, c.main ? c.main : "") << c.label;
    }
}

TEST_F(ZipArchiveTest, ExtractsIntoTheNamedFileOnly)
{
    const std::string data = "PN    US 7000001\n" + std::string(10000, 'q');
    ZipArchive archive(Archive({{"chart.vzd", data}, {"empty.txt", ""}}).c_str());

    const auto destination = scratch_ / "GXDnamed";
    WriteFileBytes(destination, "");
    ASSERT_TRUE(archive.ExtractToFile("chart.vzd", destination.c_str()));
    EXPECT_EQ(ReadFileBytes(destination), data);

    // The destination still holds the chart data here, so an empty entry must truncate it.
    // Extracting an empty entry to a file succeeds, whereas ExtractToMemory refuses one.
    ASSERT_TRUE(archive.ExtractToFile("empty.txt", destination.c_str()));
    EXPECT_EQ(ReadFileBytes(destination), "");

    // The bad requests must fail before the destination is opened for writing, or the old content
    // would be lost.
    WriteFileBytes(destination, "kept");
    EXPECT_FALSE(archive.ExtractToFile("missing", destination.c_str()));
    EXPECT_FALSE(archive.ExtractToFile(nullptr, destination.c_str()));
    EXPECT_FALSE(archive.ExtractToFile("chart.vzd", ""));
    EXPECT_EQ(ReadFileBytes(destination), "kept");
    // Exactly the destination and the archive remain, which shows that extraction leaves no helper
    // file next to them.
    EXPECT_EQ(FolderNames(scratch_.Path()), (std::set<std::string>{"GXDnamed", "in.zip"}));
}

// "../evil" names a place outside any folder it would be extracted into; the entry still
// lands in the temporary file the program made.
TEST_F(ZipArchiveTest, EntryNamedOutsideTheFolderStaysInTheTemporaryFile)
{
    ZipArchive archive(Archive({{"../evil", "hostile bytes"}}).c_str());
    std::string main;
    // The only entry of an archive is its main entry whatever it is called, so this name reaches
    // the extraction unchanged.
    ASSERT_TRUE(archive.FindMainEntry(main));
    ASSERT_EQ(main, "../evil");

    const fs::path tempFolder = UserTempFolder();
    // A file called "evil" may already exist there, so the test compares its presence before and
    // after instead of demanding its absence.
    const bool evilBefore = fs::exists(tempFolder.parent_path() / "evil");
    const auto before = FolderNames(tempFolder);

    const auto extracted = archive.ExtractToTempFile(main.c_str(), "GXD");
    ASSERT_TRUE(extracted);
    EXPECT_EQ(extracted->parent_path(), tempFolder);
    // rfind with position 0 can match only at the start, so this checks that the file name begins
    // with the given prefix.
    EXPECT_EQ(extracted->filename().string().rfind("GXD", 0), 0u);
    EXPECT_EQ(ReadFileBytes(*extracted), "hostile bytes");

    // Once the returned file is taken out, the listing must equal the earlier one. This requires
    // that nothing else adds or removes files in the temporary folder meanwhile.
    auto after = FolderNames(tempFolder);
    after.erase(extracted->filename().string());
    EXPECT_EQ(after, before);
    EXPECT_EQ(fs::exists(tempFolder.parent_path() / "evil"), evilBefore);
    // The extracted file outlives the call, so the test has to delete it itself.
    fs::remove(*extracted);
}

TEST_F(ZipArchiveTest, FailedTemporaryExtractionLeavesNoFile)
{
    ZipArchive archive(Archive({{"chart.vzd", std::string(2000, 'c')}}).c_str());
    // The directory now claims 500 bytes for an entry of 2000. The patch comes before the first
    // request on the archive, and the mismatch must make extraction fail and its temporary file
    // disappear.
    PatchDeclaredSize(archive.Path(), "chart.vzd", 500);
    const fs::path tempFolder = UserTempFolder();
    const auto before = FolderNames(tempFolder);
    EXPECT_FALSE(archive.ExtractToTempFile("chart.vzd", "GXD"));
    EXPECT_FALSE(archive.ExtractToTempFile("missing", "GXD"));
    EXPECT_EQ(FolderNames(tempFolder), before);
}

TEST_F(ZipArchiveTest, ExtractsPicturesIntoMemory)
{
    // The explicit length of 10 is needed because the data contains a NUL: six letters and digits
    // plus four binary bytes. Without it the string would end after "GIF89a".
    const std::string picture("GIF89a\0\x01\x02\xff", 10);
    ZipArchive archive(Archive({{"chart.vzd", "x"}, {"US1.gif", picture}, {"zero.gif", ""}}).c_str());

    std::vector<unsigned char> memory;
    int size = -1;
    ASSERT_TRUE(archive.ExtractToMemory("US1.gif", memory, size));
    EXPECT_EQ(size, 10);
    EXPECT_EQ(std::string(memory.begin(), memory.end()), picture);

    struct Case {
        const char* label;
        const char* name;
    } failing[] = {{"entry of size 0", "zero.gif"}, {"missing entry", "US2.gif"}, {"no name", nullptr}};
    for (const auto& c : failing) {
        memory.assign(5, 1);
        size = 5;
        EXPECT_FALSE(archive.ExtractToMemory(c.name, memory, size)) << c.label;
        EXPECT_TRUE(memory.empty()) << c.label;
        // Clearing a vector normally keeps its capacity, so a capacity of 0 shows that the buffer
        // itself was given up.
        EXPECT_EQ(memory.capacity(), 0u) << c.label;
        EXPECT_EQ(size, 0) << c.label;
    }
}

// A crafted directory cannot make the program allocate or accept more or less than the
// entry really holds.
TEST_F(ZipArchiveTest, DistrustsDeclaredPictureSizes)
{
    struct Case {
        const char* label;
        // The entry really holds 3000 bytes. Two values claim far more, 0x7FFFFFF0 being still
        // positive as a 32-bit int, while 100 and 5000 are plausible sizes that disagree with the
        // data in either direction.
        std::uint32_t declared;
    } cases[] = {
        {"declared beyond the memory cap", static_cast<std::uint32_t>(ZipArchive::kMaxMemoryEntrySize + 1)},
        {"declared near 2 GiB", 0x7FFFFFF0u},
        {"declared short", 100},
        {"declared long", 5000},
    };
    for (const auto& c : cases) {
        // Each case writes the archive anew, so every patch starts from a directory with the true
        // size.
        const auto path = Archive({{"p.png", std::string(3000, 'p')}}, "lying.zip");
        PatchDeclaredSize(path, "p.png", c.declared);
        ZipArchive archive(path.c_str());
        std::vector<unsigned char> memory;
        int size = -1;
        EXPECT_FALSE(archive.ExtractToMemory("p.png", memory, size)) << c.label;
        EXPECT_TRUE(memory.empty()) << c.label;
        EXPECT_EQ(size, 0) << c.label;
    }
}

// Runs the archive tests that depend on settings, with an application object whose ini file lies
// in the scratch folder.
class ZipArchiveSettingsTest : public ZipArchiveTest {
protected:
    void SetUp() override
    {
        // Another live application object would bring its own settings, so the test stops here if
        // one exists.
        ASSERT_EQ(gxApp::Instance(), nullptr);
        ini_ = scratch_ / "grallix.ini";
        app_ = std::make_unique<gxApp>(scratch_.Path().string() + "/", ini_.string());
    }
    // The application goes while the scratch folder still exists, and the next SetUp finds no
    // instance left.
    void TearDown() override { app_.reset(); }

    fs::path ini_;
    std::unique_ptr<gxApp> app_;
};

TEST_F(ZipArchiveSettingsTest, DisableZipReadMakesArchivesPlainFiles)
{
    const auto path = Archive({{"chart.vzd", "x"}});
    struct Case {
        const char* ini;
        bool isZip;
    } cases[] = {
        {"", true},
        {"[Debug]\nDisableZIPRead=0\n", true},
        {"[Debug]\nDisableZIPRead=1\n", false},
        {"[debug]\ndisablezipread=2\n", false},
        {"[Other]\nDisableZIPRead=1\n", true},
    };
    for (const auto& c : cases) {
        // The ini file is rewritten while the application object lives on, so the setting must be
        // read afresh for each archive. Section and key match in any letter case, 2 disables as
        // well as 1, and the key counts only in the Debug section.
        WriteFileBytes(ini_, c.ini);
        EXPECT_EQ(ZipArchive(path.c_str()).IsZipFile(), c.isZip) << c.ini;
    }
}

// A record names its picture by the file name alone, in whatever letter case; the archive
// keeps it in a folder and maybe in other letters. The exact name wins over a look-alike.
TEST_F(ZipArchiveTest, PictureEntriesAreFoundIgnoringCaseAndFolder)
{
    ZipArchive archive(Archive({{"chart.vzd", "x"},
                                {"Images/", ""},
                                {"Images/US1.GIF", "a"},
                                {"pics\\EP2.gif", "b"},
                                {"wo3.gif", "c"},
                                {"deep/WO3.gif", "d"}})
                           .c_str());
    // A backslash separates folders just as a slash does, and a match must start right after a
    // separator, so "S1.GIF" does not find US1.GIF. "WO3.gif" gives wo3.gif and not deep/WO3.gif:
    // only a match of the whole stored path counts as exact, and among look-alikes the earlier
    // entry wins.
    const struct {
        const char* name;
        const char* entry; // empty: none
    } cases[] = {
        {"US1.GIF", "Images/US1.GIF"}, {"us1.gif", "Images/US1.GIF"},
        {"ep2.GIF", "pics\\EP2.gif"},  {"WO3.gif", "wo3.gif"}, // the first look-alike
        {"deep/WO3.gif", "deep/WO3.gif"}, {"S1.GIF", ""},
        {"Images", ""},                {"", ""},
    };
    for (const auto& c : cases) {
        std::string entry = "stale";
        EXPECT_EQ(archive.FindPictureEntry(c.name, entry), *c.entry != '\0') << c.name;
        EXPECT_EQ(entry, c.entry) << c.name;
    }
    std::string entry;
    EXPECT_FALSE(archive.FindPictureEntry(nullptr, entry));
}
