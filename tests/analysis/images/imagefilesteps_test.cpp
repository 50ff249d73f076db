// Image files named by raw fields: the item -1 that names the file for the chart builder, and
// the names that must never reach it.

#include "analysis/images/imagefilepath.h"
#include "analysis/images/imagesteps.h"

#include "analysis/imagesteptestsupport.h"
#include "platform/zipbuilder.h"
#include "readers/zip/ziparchive.h"
#include "records/definitions/stepregistry.h"

#include <gtest/gtest.h>

using namespace imagesteptest;

namespace {

// An input that came in a ZIP archive in a folder of its own, beside a picture file.
class ImageFileStepsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(folder_.Path().empty());
        WriteZip(folder_ / "export.zip", {{"chart.kzd", "AN 1\n"}});
        WriteFileBytes(folder_ / "pic.png", AsString(testpictures::FileBytes(pattern_, "PNG")));
        std::filesystem::create_directory(folder_ / "sub");
        WriteFileBytes(folder_ / "sub" / "deep.png", AsString(testpictures::FileBytes(pattern_, "PNG")));
        raw_.zipArchive = std::make_shared<ZipArchive>((folder_ / "export.zip").c_str());
    }

    std::string InFolder(const std::string& name) const { return (folder_.Path() / name).string(); }

    const QImage pattern_ = testpictures::Pattern(40, 24);
    TestFolder folder_;
    RawRecord raw_;
};

// The record's only item names path for the chart builder (integer -1, string the path).
::testing::AssertionResult NamesFile(const TagDoc& record, const std::string& path)
{
    if (record.Items().size() != 1)
        return ::testing::AssertionFailure() << record.Items().size() << " items";
    const TagItem& item = *record.Items().front();
    if (item.GetType() != TagItem::kTypeInt || item.GetInt() != TagItem::kImageNotLoaded ||
        !item.GetString() || item.GetString() != path)
        return ::testing::AssertionFailure()
               << "item " << item.GetType() << " " << item.GetInt() << " "
               << (item.GetString() ? item.GetString() : "(none)");
    return ::testing::AssertionSuccess();
}

TEST_F(ImageFileStepsTest, NameInRecordTextIsResolvedInsideTheInputFolder)
{
    struct Case {
        const char* text;
        const char* file;
    };
    const Case cases[] = {
        {"pic.png", "pic.png"},
        {"   pic.png  | |\xA6 ", "pic.png"}, // as Dialog writes the image field
        {"sub\\deep.png|", "sub/deep.png"},
        {"./sub/deep.png", "sub/deep.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RawRecordItem& field = AddTextField(raw_, c.text);
        TagDoc record;
        EXPECT_TRUE(DialBmpToImageStep(&record, "IMG", &field));
        ASSERT_TRUE(NamesFile(record, InFolder(c.file)));
        EXPECT_EQ(field.kind, RawRecordItem::kImageFile);
        // The chart builder's later load of the file named.
        ImageReference image;
        ASSERT_TRUE(image.LoadFromFile(record.Items().front()->GetString())) << image.LastError();
    }
}

// A name leading out of the folder is looked for inside it, a path of the machine that made
// the input by its bare name in the folder.
TEST_F(ImageFileStepsTest, NameOfAnotherFolderIsLookedForInTheInputFolder)
{
    const struct {
        const char* text;
        const char* file;
    } cases[] = {
        {"../pic.png", "pic.png"},
        {"..\\..\\sub\\deep.png", "sub/deep.png"},
        {"/somewhere/else/pic.png", "pic.png"},
        {"C:\\Export\\Images\\pic.png", "pic.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RawRecordItem& field = AddTextField(raw_, c.text);
        TagDoc record;
        EXPECT_TRUE(DialBmpToImageStep(&record, "IMG", &field));
        EXPECT_TRUE(NamesFile(record, InFolder(c.file)));
    }
}

// The picture a refused name gave is lost: a note of its own says so and keeps the name; the
// image's column gets no text.
::testing::AssertionResult NotesLoss(const TagDoc& record, const std::string& name)
{
    if (record.Items().size() != 1)
        return ::testing::AssertionFailure() << record.Items().size() << " items";
    const TagItem& item = *record.Items().front();
    if (std::string(item.GetTag()) != "IMGNOTE" || item.GetType() != TagItem::kTypeString)
        return ::testing::AssertionFailure() << "item " << item.GetTag();
    const std::string note = item.GetString();
    if (!note.ends_with("\n" + name) || note.size() <= name.size() + 1)
        return ::testing::AssertionFailure() << "note " << note;
    return ::testing::AssertionSuccess();
}

TEST_F(ImageFileStepsTest, NameOutsideTheInputFolderIsKeptInANote)
{
    const char* refused[] = {
        "sub/../../x.png",
        "\\\\server\\share\\x.png",
        "//server/share/x.png",
        "http://example.invalid/x.png",
        "{INSERT IMAGE \"\\\\server\\share\\x.gif\"}",
        "<img src=\"http://example.invalid/a.gif\" alt=\"x\">",
    };
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        RawRecordItem& field = AddTextField(raw_, text);
        TagDoc record;
        EXPECT_TRUE(DialBmpToImageStep(&record, "IMG", &field));
        EXPECT_TRUE(NotesLoss(record, text));
    }
    // An empty field names nothing and loses nothing.
    RawRecordItem& empty = AddTextField(raw_, "");
    TagDoc record;
    EXPECT_TRUE(DialBmpToImageStep(&record, "IMG", &empty));
    EXPECT_TRUE(record.Items().empty());
}

TEST(ImageFileSteps, NameInRecordTextOfAnInputWithoutKnownFolderIsKeptInANote)
{
    RawRecord raw;
    RawRecordItem& field = AddTextField(raw, "pic.png");
    TagDoc record;
    EXPECT_TRUE(DialBmpToImageStep(&record, "IMG", &field));
    EXPECT_TRUE(NotesLoss(record, "pic.png"));
}

TEST_F(ImageFileStepsTest, ImageFileFieldOfAReaderNamesItsResolvedFile)
{
    for (RawItemStepFn step : {BmpToImageStep, DialBmpToImageStep}) {
        RawRecordItem& field = AddTextField(raw_, InFolder("pic.png"), RawRecordItem::kImageFile);
        TagDoc record;
        EXPECT_TRUE(step(&record, "IMG", &field));
        EXPECT_TRUE(NamesFile(record, InFolder("pic.png")));
    }
    // A relative name is resolved like record text.
    RawRecordItem& relative = AddTextField(raw_, "sub/deep.png", RawRecordItem::kImageFile);
    TagDoc record;
    EXPECT_TRUE(BmpToImageStep(&record, "IMG", &relative));
    EXPECT_TRUE(NamesFile(record, InFolder("sub/deep.png")));
}

TEST_F(ImageFileStepsTest, ImageFileFieldOutsideThePlainResolvedFormNamesNothing)
{
    const std::string refused[] = {
        "",
        InFolder("sub/../../x.png"),
        InFolder("./pic.png"),
        InFolder("sub/"),
        "//server/share/x.png",
        "/data/C:x.png",
        "/data\\x.png",
        std::string("/data/pic.png\0/x", 16),
    };
    for (const std::string& path : refused) {
        SCOPED_TRACE(path);
        RawRecordItem& field = AddTextField(raw_, path, RawRecordItem::kImageFile);
        TagDoc record;
        EXPECT_TRUE(BmpToImageStep(&record, "IMG", &field));
        ASSERT_EQ(record.Items().size(), 1u);
        EXPECT_STREQ(record.Items().front()->GetTag(), "IMGNOTE"); // no image item
    }
}

TEST(RecordInputFolder, IsTheFolderOfTheImportsArchive)
{
    RawRecord raw;
    EXPECT_TRUE(RecordInputFolder(raw).empty());
    raw.zipArchive = std::make_shared<ZipArchive>("/data/run/export.zip");
    EXPECT_EQ(RecordInputFolder(raw), std::filesystem::path("/data/run"));
    raw.zipArchive = std::make_shared<ZipArchive>("/data/run/../other/./export.zip");
    EXPECT_EQ(RecordInputFolder(raw), std::filesystem::path("/data/other"));
}

} // namespace
