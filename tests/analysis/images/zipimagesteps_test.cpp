#include "analysis/images/zipimagesteps.h"

#include "analysis/imagesteptestsupport.h"
#include "platform/zipbuilder.h"
#include "readers/zip/ziparchive.h"

#include <gtest/gtest.h>

using namespace imagesteptest;

namespace {

// An import that came in a ZIP archive holding the export and its pictures.
class ZipImageStepsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(folder_.Path().empty());
        WriteZip(folder_ / "export.zip",
                 {{"chart.kzd", "AN 1\n"},
                  {"first.png", AsString(testpictures::FileBytes(first_, "PNG"))},
                  {"second.jpg", AsString(testpictures::FileBytes(testpictures::AsGrey(second_), "JPEG", 95)), true},
                  {"broken.png", "\x89PNG\r\n\x1a\n but nothing after the signature"},
                  {"img/deep.png", AsString(testpictures::FileBytes(first_, "PNG"))}});
        raw_.zipArchive = std::make_shared<ZipArchive>((folder_ / "export.zip").c_str());
    }

    // The record's only item is a string item holding text.
    static ::testing::AssertionResult KeepsText(const TagDoc& record, const std::string& text)
    {
        if (record.Items().size() != 1)
            return ::testing::AssertionFailure() << record.Items().size() << " items";
        const TagItem& item = *record.Items().front();
        if (item.GetType() != TagItem::kTypeString || item.GetString() != text)
            return ::testing::AssertionFailure() << "item of type " << item.GetType();
        return ::testing::AssertionSuccess();
    }

    const QImage first_ = testpictures::Pattern(40, 24, 1);
    const QImage second_ = testpictures::Pattern(72, 30, 2);
    TestFolder folder_;
    RawRecord raw_;
};

TEST_F(ZipImageStepsTest, EntryNamedByTheLastPartOfThePathBecomesAnImageItem)
{
    // A searcher's archive keeps the pictures in a folder of its own and in the letter case
    // of the system that made it: the entry is found by its name after its folder, in any
    // letter case.
    const char* texts[] = {"first.png", "C:\\Export\\Images\\first.png", "images/first.png",
                           "/somewhere/else/first.png", "FIRST.PNG", "deep.png",
                           "Images\\DEEP.png"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        RawRecordItem& field = AddTextField(raw_, text);
        TagDoc record;
        EXPECT_TRUE(ZipImageStep(&record, "IMG", &field));
        ASSERT_TRUE(HasOneImageItem(record, "IMG"));
        EXPECT_TRUE(ShowsPattern(ImageOf(record), first_, false));
    }
}

TEST_F(ZipImageStepsTest, PictureThatIsMissingOrDoesNotLoadKeepsTheText)
{
    const char* texts[] = {
        "missing.png",
        "broken.png", // a corrupt picture: its name stays visible
        "eep.png",      // a part of a name is no name
        "chart.kzd",    // an entry that is no picture
        "pictures/",    // names no entry at all
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        RawRecordItem& field = AddTextField(raw_, text);
        TagDoc record;
        EXPECT_TRUE(ZipImageStep(&record, "IMG", &field));
        EXPECT_TRUE(KeepsText(record, text));
    }
}

TEST_F(ZipImageStepsTest, EntriesAreNeverWrittenUnderTheirOwnNames)
{
    const auto before = std::filesystem::current_path();
    RawRecordItem& field = AddTextField(raw_, "first.png");
    TagDoc record;
    EXPECT_TRUE(ZipImageStep(&record, "IMG", &field));
    ASSERT_TRUE(HasOneImageItem(record, "IMG"));
    for (const auto& dir : {folder_.Path(), before, std::filesystem::temp_directory_path()})
        EXPECT_FALSE(std::filesystem::exists(dir / "first.png")) << dir;
    std::size_t inFolder = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_.Path()))
        ++inFolder;
    EXPECT_EQ(inFolder, 1u); // the archive alone
}

TEST(ZipImageSteps, InputThatWasNoZipFileKeepsThePath)
{
    RawRecord raw;
    RawRecordItem& field = AddTextField(raw, "images/first.png");
    TagDoc record;
    EXPECT_TRUE(ZipImageStep(&record, "IMG", &field));
    ASSERT_EQ(record.Items().size(), 1u);
    EXPECT_STREQ(record.Items().front()->GetString(), "images/first.png");
}

TEST_F(ZipImageStepsTest, EmptyMissingOrNonTextFieldsAreConsumedWithoutAnItem)
{
    TagDoc record;
    RawRecordItem& empty = AddTextField(raw_, "");
    EXPECT_TRUE(ZipImageStep(&record, "IMG", &empty));
    EXPECT_TRUE(ZipMultiImageStep(&record, "IMG", &empty));
    EXPECT_TRUE(ZipImageStep(&record, "IMG", nullptr));
    EXPECT_TRUE(ZipMultiImageStep(&record, "IMG", nullptr));
    RawRecordItem& file = AddTextField(raw_, "first.png", RawRecordItem::kImageFile);
    EXPECT_TRUE(ZipImageStep(&record, "IMG", &file));
    RawRecordItem& picture = AddPictureField(raw_, RawRecordItem::kPictureBytes,
                                             testpictures::FileBytes(first_, "PNG"), "PNG");
    EXPECT_TRUE(ZipMultiImageStep(&record, "IMG", &picture));
    EXPECT_TRUE(record.Items().empty());
}

TEST_F(ZipImageStepsTest, MultiImageTakesTheFirstLineThatLoads)
{
    struct Case {
        const char* text;
        bool formFeeds;
        const QImage* expected; // null: the text is kept
    };
    const Case cases[] = {
        {"missing.png\r\nsecond.jpg\r\nfirst.png", false, &second_},
        {"broken.png\n\nfirst.png\nsecond.jpg\n", false, &first_},
        {"missing.png\fsecond.jpg", true, &second_},
        {"missing.png\nbroken.png\nimg/deep.png", false, &first_}, // found in its folder
        {"missing.png\nbroken.png\nchart.kzd", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RawRecordItem& field = AddTextField(raw_, c.text);
        field.formFeedLines = c.formFeeds;
        TagDoc record;
        EXPECT_TRUE(ZipMultiImageStep(&record, "IMG", &field));
        if (!c.expected) {
            EXPECT_TRUE(KeepsText(record, c.text));
            continue;
        }
        ASSERT_TRUE(HasOneImageItem(record, "IMG"));
        const int padded = (c.expected->width() + 31) / 32 * 32;
        EXPECT_EQ(ImageOf(record).width(), padded);
        EXPECT_EQ(ImageOf(record).height(), c.expected->height());
    }
}

TEST_F(ZipImageStepsTest, MultiImageTriesABoundedNumberOfLines)
{
    std::string text;
    for (int i = 0; i < 63; ++i)
        text += "missing" + std::to_string(i) + ".png\n";
    for (const auto& [last, loads] : {std::pair{"first.png", true}, std::pair{"x\nfirst.png", false}}) {
        SCOPED_TRACE(last);
        RawRecordItem& field = AddTextField(raw_, text + last);
        TagDoc record;
        EXPECT_TRUE(ZipMultiImageStep(&record, "IMG", &field));
        if (loads)
            EXPECT_TRUE(HasOneImageItem(record, "IMG"));
        else
            EXPECT_TRUE(KeepsText(record, text + last));
    }
}

TEST(ZipEntryNameOf, IsThePartAfterTheLastSeparator)
{
    const std::pair<const char*, const char*> cases[] = {
        {"a.png", "a.png"}, {"x/y/a.png", "a.png"}, {"C:\\x\\a.png", "a.png"},
        {"x\\y/a.png", "a.png"}, {"x/", ""}, {"", ""},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(ZipEntryNameOf(path), name) << path;
}

} // namespace
