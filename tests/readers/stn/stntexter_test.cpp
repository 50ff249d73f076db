#include "readers/stn/stntexter.h"

#include "stntesthelpers.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

using namespace stntest;

namespace {

// The kind of the first item of a one-line transcript, and the image path it names.
struct LineResult {
    int kind = 0;
    std::optional<std::string> path;
};

LineResult ReadLine(const std::string& line, const std::filesystem::path& folder)
{
    std::istringstream in(line + "\r\n");
    STNTexter texter(&in, folder);
    LineResult result;
    result.kind = texter.Kind();
    std::string path;
    if (texter.GetImageReference(path))
        result.path = path;
    return result;
}

} // namespace

// Image lines name files beside the transcript. A name from the transcript never leads out of
// its folder: absolute paths, network paths, drive letters and ".." are refused.
TEST(StnTexter, ImageLinesNameFilesInTheTranscriptsFolderOnly)
{
    const std::filesystem::path folder = "/data/searches";
    const int image = Texter::kImageReference;
    const struct {
        const char* line;
        int kind;
        std::optional<std::string> path;
    } cases[] = {
        {"/ BINARY DATA / str0001.gif", image, "/data/searches/str0001.gif"},
        {"/ BINARY DATA /str0001.gif", image, "/data/searches/str0001.gif"},
        {"/ BINARY DATA /   str0001.gif   ", image, "/data/searches/str0001.gif"},
        {"/ BINARY DATA / sub\\str0002.gif", image, "/data/searches/sub/str0002.gif"},
        {"/ BINARY DATA / ./str0001.gif", image, "/data/searches/str0001.gif"},
        {"/ BINARY DATA / ../secret.gif", image, "/data/searches/secret.gif"},
        {"/ BINARY DATA / sub\\..\\..\\secret.gif", image, std::nullopt},
        {"/ BINARY DATA / /etc/passwd", image, "/data/searches/passwd"},
        {"/ BINARY DATA / \\\\server\\share\\x.gif", image, std::nullopt},
        {"/ BINARY DATA / //server/share/x.gif", image, std::nullopt},
        {"/ BINARY DATA / C:\\images\\x.gif", image, "/data/searches/x.gif"},
        {"/ BINARY DATA / file:///etc/passwd", image, std::nullopt},
        {"/ BINARY DATA /   ", image, std::nullopt},
        {"/ BINARY DATA /", image, std::nullopt},
        // Not image lines: the prefix compares exactly, at the line's start.
        {" / BINARY DATA / str0001.gif", Texter::kText, std::nullopt},
        {"/ binary data / str0001.gif", Texter::kText, std::nullopt},
        {"/ BINARY DATA", Texter::kText, std::nullopt},
        {"AB   / BINARY DATA / str0001.gif", Texter::kText, std::nullopt},
    };
    for (const auto& c : cases) {
        const LineResult result = ReadLine(c.line, folder);
        EXPECT_EQ(result.kind, c.kind) << c.line;
        EXPECT_EQ(result.path, c.path) << c.line;
    }
}

TEST(StnTexter, WithoutAFolderNoImageIsLookedFor)
{
    EXPECT_EQ(ReadLine("/ BINARY DATA / str0001.gif", {}).path, std::nullopt);
}

// An image line is one item (no paragraph end follows it); the lines around it are plain.
TEST(StnTexter, AnImageLineIsASingleItemBetweenPlainLines)
{
    std::istringstream in("MF   C9 H8 O4\n/ BINARY DATA / a.gif\nSR   CA\n");
    STNTexter texter(&in, "/data");
    std::vector<int> kinds;
    for (; texter.Kind() != Texter::kEnd; texter.Next())
        kinds.push_back(texter.Kind());
    EXPECT_EQ(kinds, (std::vector<int>{Texter::kText, Texter::kParagraphEnd,
                                       Texter::kImageReference, Texter::kText,
                                       Texter::kParagraphEnd}));
    texter.Seek(14);
    EXPECT_EQ(texter.Kind(), Texter::kImageReference);
    EXPECT_STREQ(texter.Name(), "AsciiTexter");
}

// The record holds the files that exist; a missing file's number goes to the next picture. A
// name leading out of the folder is looked for inside it (secret.gif is not there), a Windows
// path of the machine that made the transcript by its bare name (str0001.gif is), a network
// path never.
TEST(StnReader, ImageLinesBecomeImageFileItems)
{
    const std::filesystem::path folder = FixturePath("images");
    const int file = RawRecordItem::kImageFile;
    const int plain = RawRecordItem::kPlainField;
    const Import import = RunFixture("images/registry_images.txt");
    ASSERT_EQ(import.records.size(), 2u);
    EXPECT_EQ(import.Items(0),
              (std::vector<ItemView>{
                  {"L1", plain, "ANSWER 1 OF 2  REGISTRY  COPYRIGHT 2004 ACS on STN"},
                  {"RN", plain, "50-78-2  REGISTRY"},
                  {"CN", plain, "Benzoic acid, 2-(acetyloxy)-  (CA INDEX NAME)"},
                  {"MF", plain, "C9 H8 O4"},
                  {"BIN000", file, (folder / "str0001.gif").string()},
                  {"BIN001", file, (folder / "sub" / "str0002.gif").string()},
                  {"BIN002", file, (folder / "str0001.gif").string()},
                  {"SR", plain, "CA"}}));
    // Each record numbers its pictures anew.
    EXPECT_EQ(import.Items(1).back(),
              (ItemView{"BIN000", file, (folder / "str0003.gif").string()}));
    ASSERT_TRUE(std::filesystem::exists(FixturePath("secret.gif")));
}

// The image paths are plain whatever form the transcript's path has ("./t.txt" on a command
// line becomes an absolute path with a "." part): the image steps take no other.
TEST(StnReader, ImageFilePathsArePlainWhateverFormTheTranscriptsPathHas)
{
    const std::filesystem::path folder = FixturePath("images");
    for (const std::filesystem::path& path :
         {folder / "." / "registry_images.txt", folder / "sub" / ".." / "registry_images.txt"}) {
        const Import import = RunImport(ReadFixture("images/registry_images.txt"), path);
        ASSERT_EQ(import.records.size(), 2u) << path;
        EXPECT_EQ(import.Items(1).back(),
                  (ItemView{"BIN000", RawRecordItem::kImageFile, (folder / "str0003.gif").string()}))
            << path;
    }
}
