/*
 * Writes one record as HTML through a layout and compares the text with the markup expected. The
 * fixture sets up a tag table and one empty layout; each test then fills the record and the layout
 * before it writes, because the writer reads both at that moment. Most tests go through Html(),
 * which has no images, while the picture test builds its own writers with an image list and a
 * folder.
 */
#include "export/recordtext/htmlrecordwriter.h"
#include "platform/imaging/imagingdib.h"
#include "records/definitions/dbinformation.h"
#include "records/definitions/recorddescitem.h"
#include "records/definitions/recorddescription.h"
#include "records/definitions/tagtable.h"
#include "records/document/tagdoc.h"
#include "records/document/tagitem.h"
#include "records/document/tagitemclasslist.h"
#include "records/images/imagereference.h"
#include "records/images/imagereflist.h"

#include "records/headlessmessages.h"
#include "testfolder.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

namespace {

class HtmlRecordFixture : public ::testing::Test {
protected:
    HtmlRecordFixture()
    {
        AddTag("TI", "Title");
        AddTag("AB", "Abstract");
        AddTag("IC", "Classification");
        TagEntry& pi = AddTag("PI", "Patent");
        pi.AddSubColumn("Number", 3);
        pi.AddSubColumn("Date", 2);
        AddTag("IMG", "Drawing");
        layout_ = database_.AddRecordDescription();
    }

    TagEntry& AddTag(const char* tag, const char* name)
    {
        auto entry = std::make_unique<TagEntry>();
        entry->tag = tag;
        entry->name = name;
        return *database_.GetTagTable()->AddEntry(std::move(entry));
    }

    // The tag has to be in the tag table already, because its entry is looked up here. An empty
    // tag, as used for rules and group marks, leaves the entry null. The layout takes ownership;
    // the returned reference lets a test set LABEL or MAP afterwards.
    RecordDescItem& AddItem(RecordDescItem::Kind kind, const char* tag = "")
    {
        auto item = std::make_unique<RecordDescItem>();
        item->kind = kind;
        item->tagName = tag;
        item->tagEntry = *tag ? database_.GetTagTable()->FindByTag(tag) : nullptr;
        return *layout_->AddItem(std::move(item));
    }

    // Uses no image list and no picture folder, so only text and markup can come out.
    std::string Html(int layoutIndex = 0)
    {
        std::ostringstream out;
        HtmlRecordWriter writer(nullptr, 1, std::nullopt, "");
        writer.WriteRecord(out, record_, database_, layoutIndex);
        return out.str();
    }

    DBInformation database_;
    RecordDescription* layout_ = nullptr;
    TagDoc record_;
    HeadlessMessages messages_;
};

} // namespace

TEST_F(HtmlRecordFixture, FieldsRulesAndEmptyGroups)
{
    record_.AddItem(std::make_unique<TagItem>("AB", "H sub(2) O <b>\nnext"));
    // The group's one field, TI, is not in the record, so neither the label nor the field may show
    // up in the output.
    AddItem(RecordDescItem::kBeginPara).LABEL = "Nothing here";
    AddItem(RecordDescItem::kNormal, "TI");
    AddItem(RecordDescItem::kEndPara);
    // With "\n" in MAP the line break of the text becomes <BR>; the <b> in the text is escaped,
    // while sub(2) turns into real markup.
    AddItem(RecordDescItem::kNormal, "AB").MAP = "\n";
    AddItem(RecordDescItem::kLine);
    EXPECT_EQ(Html(), "<DL><DT><B>Abstract</B></DT><DD>H <sub>2</sub> O &lt;b&gt;<BR>next</DD>\n"
                      "<DT></DT><HR ALIGN=left WIDTH=\"50%\"></DL>"
                      "<P><I>Copyright held by information publisher</I><P>");
}

TEST_F(HtmlRecordFixture, SubTableRowsAndHostileTextsStayText)
{
    // The second line has an empty date, which must give a cell with &nbsp;. The line break at the
    // end must not add a third row, as </TABLE> follows directly.
    record_.AddItem(std::make_unique<TagItem>("PI", "US 5123456\t19920616\nEP <1>\t\n"));
    auto pairs = std::make_unique<TagItemClassList>();
    pairs->Add({"Main<script>", "\"><img src=x onerror=alert(1)>"});
    record_.AddItem(std::make_unique<TagItem>("IC", std::move(pairs)));
    record_.SetCopyright("<script>alert(2)</script>");
    AddItem(RecordDescItem::kTable, "PI");
    AddItem(RecordDescItem::kNormal, "IC");
    const std::string html = Html();
    EXPECT_NE(html.find("<TABLE BORDER><TR><TH>Number</TH><TH>Date</TH></TR>\n"
                        "<TR><TD>US 5123456</TD><TD>19920616</TD></TR>\n"
                        "<TR><TD>EP &lt;1&gt;</TD><TD>&nbsp;</TD></TR>\n</TABLE>\n"),
              std::string::npos)
        << html;
    EXPECT_EQ(html.find("<script"), std::string::npos) << html;
    EXPECT_EQ(html.find("<img"), std::string::npos) << html;
    EXPECT_NE(html.find("&quot;&gt;&lt;img src=x onerror=alert(1)&gt;"), std::string::npos);
}

TEST_F(HtmlRecordFixture, ListedRecordAndNestingError)
{
    record_.AddItem(std::make_unique<TagItem>("TI", "Water sub(2)"));
    // Only layout 0 exists, so index 4 makes the writer list the record's fields one by one.
    EXPECT_EQ(Html(4), "<DL>\n<DT><B>Title</B></DT>\n<DD>Water <sub>2</sub></DD>\n</DL>\n"
                       "<P><I>Copyright held by information publisher</I><P>");
    // Two levels of groups are allowed, so the third opening mark is the one that raises the
    // message.
    AddItem(RecordDescItem::kBeginPara);
    AddItem(RecordDescItem::kBeginPara);
    AddItem(RecordDescItem::kBeginPara);
    Html();
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages()[0].caption, "Run time HTML generation error");
}

TEST_F(HtmlRecordFixture, PicturesGetFilesOfTheirOwn)
{
    TestFolder folder;
    ImageRefList images;
    QImage page(64, 16, QImage::Format_Mono);
    page.fill(1);
    ASSERT_TRUE(images.AddNew()->LoadFromDib(ImgGetDIB(page), false));
    ASSERT_TRUE(images.AddNew()->LoadFromDib(ImgGetDIB(page), false));
    record_.AddItem(std::make_unique<TagItem>("IMG", 1));
    // Two items show the same field, so one record needs two picture files: record number 7 gives
    // imr00007.jpg, and the second gets the suffix _2 so that it doesn't overwrite the first.
    AddItem(RecordDescItem::kImage, "IMG");
    AddItem(RecordDescItem::kImage, "IMG");
    std::ostringstream out;
    HtmlRecordWriter writer(&images, 7, folder.Path() / "pics", "pics");
    writer.WriteRecord(out, record_, database_, 0);
    EXPECT_NE(out.str().find("<BR><IMG SRC=\"pics/imr00007.jpg\"><BR>"), std::string::npos);
    EXPECT_NE(out.str().find("<BR><IMG SRC=\"pics/imr00007_2.jpg\"><BR>"), std::string::npos);
    ASSERT_EQ(writer.PictureFiles().size(), 2u);
    for (const auto& file : writer.PictureFiles())
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;

    std::ostringstream none;
    // The images are there, but without a folder to write to no <IMG> may refer to a file.
    HtmlRecordWriter withoutFolder(&images, 8, std::nullopt, "pics");
    withoutFolder.WriteRecord(none, record_, database_, 0);
    EXPECT_EQ(none.str().find("<IMG"), std::string::npos);
}
