#include "analysis/images/imagesteps.h"

#include "analysis/imagesteptestsupport.h"
#include "records/headlessmessages.h"
#include "records/definitions/stepregistry.h"

#include <gtest/gtest.h>

using namespace imagesteptest;
using namespace testpictures;

namespace {

struct PictureCase {
    const char* name;
    int kind;
    std::vector<std::uint8_t> bytes;
    std::string format;
    bool exact; // a lossless form, compared pixel by pixel
};

std::vector<PictureCase> PictureCases(const QImage& pattern)
{
    const std::vector<std::uint8_t> dib = DibOf(pattern);
    return {
        {"PNG", RawRecordItem::kPictureBytes, FileBytes(pattern, "PNG"), "PNG", true},
        {"PNG sniffed", RawRecordItem::kPictureBytes, FileBytes(pattern, "PNG"), "", true},
        {"JPEG", RawRecordItem::kPictureBytes, FileBytes(AsGrey(pattern), "JPEG", 95), "JPG", false},
        {"BMP file", RawRecordItem::kPictureBytes, FileBytes(pattern, "BMP"), "BMP", true},
        {"DIB", RawRecordItem::kDib, dib, "", true},
        {"metafile", RawRecordItem::kMetafile,
         StretchDibMetafile(dib, pattern.width(), pattern.height(), pattern.width(), pattern.height()),
         "", false},
    };
}

TEST(BmpToImage, PicturesInMemoryBecomeOwnedImageItems)
{
    HeadlessMessages messages;
    const QImage pattern = Pattern(40, 24);
    for (auto& c : PictureCases(pattern)) {
        SCOPED_TRACE(c.name);
        RawRecord raw;
        RawRecordItem& field = AddPictureField(raw, c.kind, c.bytes, c.format);
        if (c.kind == RawRecordItem::kMetafile) {
            field.width = pattern.width();
            field.height = pattern.height();
        }
        TagDoc record;
        EXPECT_TRUE(BmpToImageStep(&record, "IMG", &field));
        ASSERT_TRUE(HasOneImageItem(record, "IMG"));
        EXPECT_FALSE(field.HasMemory()); // released once, by the load
        const QImage& loaded = ImageOf(record);
        if (c.exact)
            EXPECT_TRUE(ShowsPattern(loaded, pattern, false));
        else
            EXPECT_EQ(loaded.height(), pattern.height());
    }
    EXPECT_TRUE(messages.Messages().empty());
}

TEST(BmpToImage, OnlyWordBmpMirrorsTheBitmap)
{
    const QImage pattern = Pattern(40, 24);
    struct Case {
        const char* name;
        RawItemStepFn step;
        bool flipped;
    };
    for (const Case& c : {Case{"BMPToImage", BmpToImageStep, false},
                          Case{"DialBMPToImage", DialBmpToImageStep, false},
                          Case{"WordBMPToImage", WordBmpToImageStep, true}}) {
        SCOPED_TRACE(c.name);
        RawRecord raw;
        RawRecordItem& field = AddPictureField(raw, RawRecordItem::kDib, DibOf(pattern));
        TagDoc record;
        EXPECT_TRUE(c.step(&record, "IMG", &field));
        ASSERT_TRUE(HasOneImageItem(record, "IMG"));
        EXPECT_TRUE(ShowsPattern(ImageOf(record), pattern, c.flipped));
    }
}

// The loss shows in a text item of its own, never as text in the image's column.
TEST(BmpToImage, PictureThatCannotBeDecodedLeavesTheReasonInANoteOfItsOwn)
{
    HeadlessMessages messages;
    const std::vector<std::uint8_t> png = FileBytes(Pattern(40, 24), "PNG");
    const std::vector<std::uint8_t> truncatedPng(png.begin(), png.begin() + png.size() / 2);
    const std::vector<std::uint8_t> noise = {'G', 'X', 0, 1, 2, 3, 0xFF, 0xFE, 7, 7, 7, 7};
    const std::vector<std::uint8_t> lyingDib = {40, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0, 1, 0, 24, 0};
    const PictureCase cases[] = {
        {"truncated PNG", RawRecordItem::kPictureBytes, truncatedPng, "PNG", false},
        {"noise, sniffed", RawRecordItem::kPictureBytes, noise, "", false},
        {"PNG named JPG", RawRecordItem::kPictureBytes, png, "JPG", false},
        {"DIB with a huge header size", RawRecordItem::kDib, lyingDib, "", false},
        {"noise as DIB", RawRecordItem::kDib, noise, "", false},
        {"noise as metafile", RawRecordItem::kMetafile, noise, "", false},
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (RawItemStepFn step : {BmpToImageStep, WordBmpToImageStep}) {
            if (step == WordBmpToImageStep && c.kind != RawRecordItem::kDib)
                continue;
            RawRecord raw;
            RawRecordItem& field = AddPictureField(raw, c.kind, c.bytes, c.format);
            field.width = 40;
            field.height = 24;
            TagDoc record;
            EXPECT_TRUE(step(&record, "IMG", &field)); // nothing left for the engine to write
            EXPECT_FALSE(field.HasMemory());
            ASSERT_EQ(record.Items().size(), 1u);
            const TagItem& note = *record.Items().front();
            EXPECT_STREQ(note.GetTag(), "IMGNOTE");
            ASSERT_EQ(note.GetType(), TagItem::kTypeString);
            EXPECT_FALSE(std::string(note.GetString()).empty()) << "the loss must show";
            EXPECT_EQ(record.FindItem("IMG"), nullptr);
        }
    }
    // A text the source gave follows the reason in the note.
    RawRecord raw;
    RawRecordItem& field = AddPictureField(raw, RawRecordItem::kPictureBytes, noise, "PNG");
    field.text = "Structure diagram";
    TagDoc record;
    EXPECT_TRUE(BmpToImageStep(&record, "STR", &field));
    ASSERT_EQ(record.Items().size(), 1u);
    const std::string note = record.Items().front()->GetString();
    EXPECT_STREQ(record.Items().front()->GetTag(), "STRNOTE");
    EXPECT_TRUE(note.ends_with("\nStructure diagram")) << note;
    EXPECT_GT(note.size(), std::string("\nStructure diagram").size()) << "the reason comes first";
}

TEST(BmpToImage, TextFieldsAndOtherKindsAreLeftToTheEngine)
{
    for (int kind : {RawRecordItem::kPlainField, RawRecordItem::kLabelForm, RawRecordItem::kParagraphs}) {
        RawRecord raw;
        RawRecordItem& field = AddTextField(raw, "pic.png", kind);
        TagDoc record;
        EXPECT_FALSE(BmpToImageStep(&record, "IMG", &field)) << kind;
        EXPECT_TRUE(record.Items().empty());
        EXPECT_EQ(field.text, "pic.png");
    }
    RawRecord raw;
    RawRecordItem& text = AddTextField(raw, "pic.png");
    TagDoc record;
    EXPECT_FALSE(WordBmpToImageStep(&record, "IMG", &text));
    EXPECT_FALSE(BmpToImageStep(&record, "IMG", nullptr));
    EXPECT_FALSE(WordBmpToImageStep(&record, "IMG", nullptr));
    EXPECT_TRUE(DialBmpToImageStep(&record, "IMG", nullptr)); // a missing field is consumed
    EXPECT_TRUE(record.Items().empty());
}

TEST(ImageSteps, RegisterInOrderAsRawItemSteps)
{
    StepRegistry registry;
    RegisterImageSteps(registry);
    const std::vector<std::string> names = {"BMPToImage", "DialBMPToImage", "WordBMPToImage",
                                            "ADRDWeb:Image", "ZIP:Image", "ZIP:MultiImage"};
    const RawItemStepFn steps[] = {BmpToImageStep, DialBmpToImageStep, WordBmpToImageStep,
                                   ZipImageStep, ZipImageStep, ZipMultiImageStep};
    ASSERT_EQ(registry.ProcStepRegList().size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const ProcStepReg& reg = registry.ProcStepRegList()[i];
        EXPECT_EQ(reg.name, names[i]);
        EXPECT_EQ(reg.sourceFile, kImageStepsSource);
        EXPECT_EQ(reg.rawItemStep, steps[i]) << names[i];
        EXPECT_EQ(reg.fieldStep, nullptr);
        EXPECT_EQ(reg.intermediateStep, nullptr);
    }
}

} // namespace
