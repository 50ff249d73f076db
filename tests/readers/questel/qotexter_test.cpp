/*
 * Checks how QOTexter splits a session into items and treats the lines that announce a picture.
 * The first item is ready once the object is built, and Next moves on to the following one.
 * GetImageReference turns the current image line into a path below the folder given at
 * construction.
 */
#include "readers/questel/qotexter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

TEST(QOTexter, ImageLinesAreImageReferencesWithoutParagraphEnd)
{
    std::istringstream in("PN  - FR1\r\nProcessing image fig.gif\r\nprocessing image x.gif\r\n");
    QOTexter texter(&in, "/data/session");
    EXPECT_EQ(texter.Kind(), Texter::kText);
    texter.Next();
    EXPECT_EQ(texter.Kind(), Texter::kParagraphEnd);
    texter.Next();
    EXPECT_EQ(texter.Kind(), Texter::kImageReference);
    // "PN  - FR1" and its line end take 11 bytes, and the image line takes 24 and 2 more, hence 11
    // to 37. The item includes its line end, so no paragraph end follows.
    EXPECT_EQ(texter.ItemStart(), 11);
    EXPECT_EQ(texter.ItemEnd(), 37);
    texter.Next();
    EXPECT_EQ(texter.Kind(), Texter::kText); // the prefix is case-sensitive
    EXPECT_EQ(texter.Text(), "processing image x.gif");
    // The first call reaches the paragraph end of the text line, the second the end of the input.
    texter.Next();
    texter.Next();
    EXPECT_EQ(texter.Kind(), Texter::kEnd);
}

TEST(QOTexter, ImageFilesAreLookedForInTheTranscriptsFolderOnly)
{
    const std::filesystem::path folder = "/data/session";
    const struct {
        const char* line;
        const char* path; // null: no reference
    } cases[] = {
        {"Processing image fig.gif", "/data/session/fig.gif"},
        {"Processing image   fig 2.gif  ", "/data/session/fig 2.gif"},
        {"Processing image sub\\fig.gif", "/data/session/sub/fig.gif"},
        {"Processing image x", "/data/session/x"},
        {"Processing image ", nullptr},              // 17 characters: no name
        {"Processing image  ", nullptr},             // a name of blanks
        {"Processing image ..\\secret.gif", "/data/session/secret.gif"},
        {"Processing image sub/../../secret.gif", nullptr},
        {"Processing image /etc/passwd", "/data/session/passwd"},
        {"Processing image \\\\server\\share\\f.gif", nullptr},
        {"Processing image C:\\images\\f.gif", "/data/session/f.gif"},
        {"Processing image http://host/f.gif", nullptr},
    };
    for (const auto& c : cases) {
        std::istringstream in(std::string(c.line) + "\n");
        QOTexter texter(&in, folder);
        ASSERT_EQ(texter.Kind(), Texter::kImageReference) << c.line;
        // A refused reference must leave the caller's string as it was.
        std::string path = "unchanged";
        EXPECT_EQ(texter.GetImageReference(path), c.path != nullptr) << c.line;
        EXPECT_EQ(path, c.path ? c.path : "unchanged") << c.line;
    }
}

TEST(QOTexter, WithoutAFolderNoImageIsReferenced)
{
    std::istringstream in("Processing image fig.gif\n");
    QOTexter texter(&in, {});
    // The line is still an image item; only the path is refused.
    ASSERT_EQ(texter.Kind(), Texter::kImageReference);
    std::string path;
    EXPECT_FALSE(texter.GetImageReference(path));
}
