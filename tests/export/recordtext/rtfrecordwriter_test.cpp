/*
 * Writes records as RTF and checks the control words, the escaping, the return values and the
 * messages. A writer is used in a fixed order: BeginDocument, then WriteRecord for each record,
 * then WriteCopyright and EndDocument where the whole document matters. Tests that look at a
 * single record use Body(), which cuts the prologue off; those about several records, the length
 * or the size limit drive a writer of their own. All of them share the fixture's tag table, its
 * one layout and its record.
 */
#include "export/recordtext/rtfrecordwriter.h"
#include "export/recordtext/subsupnotation.h"
#include "records/definitions/dbinformation.h"
#include "records/definitions/recorddescitem.h"
#include "records/definitions/recorddescription.h"
#include "records/definitions/tagtable.h"
#include "records/document/tagdoc.h"
#include "records/document/tagitem.h"
#include "records/document/tagitemtext.h"
#include "records/images/imagereference.h"
#include "records/images/imagereflist.h"
#include "platform/imaging/imagingdib.h"

#include "records/headlessmessages.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

namespace {

// A database with the tags the tests use and one layout built by the test.
class RecordTextFixture : public ::testing::Test {
protected:
    // CO has an empty name and TI is marked as a title, which makes its text an entry of the
    // contents. The widths 3, 1 and 2 of the PI columns are the basis of the cell edges checked in
    // the table test.
    RecordTextFixture()
    {
        AddTag("TI", "Title").title = true;
        AddTag("AB", "Abstract");
        AddTag("CO", "");
        TagEntry& pi = AddTag("PI", "Patent Information");
        pi.AddSubColumn("Number", 3);
        pi.AddSubColumn("Kind", 1);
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

    // Looks the tag up at once, so AddTag must have come first; without a tag the entry is null.
    // The layout owns the item, and the reference is there for setting LABEL or MAP.
    RecordDescItem& AddItem(RecordDescItem::Kind kind, const char* tag = "")
    {
        auto item = std::make_unique<RecordDescItem>();
        item->kind = kind;
        item->tagName = tag;
        item->tagEntry = *tag ? database_.GetTagTable()->FindByTag(tag) : nullptr;
        return *layout_->AddItem(std::move(item));
    }

    // The body of one record: what WriteRecord added after the prologue.
    std::string Body(int layoutIndex = 0, int* result = nullptr, ImageRefList* images = nullptr)
    {
        std::ostringstream out;
        RtfRecordWriter writer(images);
        writer.BeginDocument(out);
        // Measured before the record is written, so that exact comparisons don't depend on the
        // font table or other parts of the prologue.
        const std::size_t prologue = out.str().size();
        const int r = writer.WriteRecord(out, record_, database_, images != nullptr, layoutIndex);
        if (result)
            *result = r;
        return out.str().substr(prologue);
    }

    DBInformation database_;
    RecordDescription* layout_ = nullptr;
    TagDoc record_;
    HeadlessMessages messages_;
};

// Moves on by one character after a match, so overlapping matches count too.
std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

} // namespace

TEST_F(RecordTextFixture, LeadingAndRepeatedBreaksAndRulesWriteOnce)
{
    record_.AddItem(std::make_unique<TagItem>("AB", "A pump."));
    // A skip and a rule before the first field have nothing to separate and must write nothing.
    AddItem(RecordDescItem::kSkip);
    AddItem(RecordDescItem::kLine);
    AddItem(RecordDescItem::kNormal, "AB");
    // Of the two skips and the rule after the field, the exact text below allows one blank line
    // and one rule.
    AddItem(RecordDescItem::kSkip);
    AddItem(RecordDescItem::kSkip);
    AddItem(RecordDescItem::kLine);
    const std::string body = Body();
    EXPECT_EQ(body.find("\\brdrb"), body.rfind("\\brdrb")); // one rule, after the field
    EXPECT_GT(body.find("\\brdrb"), body.find("A pump."));
    EXPECT_EQ(body, "\\b Abstract\\b0\\\n\\fi0 A pump.\\\n\\\n\\li0"
                    "\\brdrb\\brdrs\\brdrw10\\\n\\pard\\\n");
}

TEST_F(RecordTextFixture, ParagraphHeadersOnlyForGroupsWithDataAndTwoLevelsAtMost)
{
    record_.AddItem(std::make_unique<TagItem>("AB", "Text"));
    // TI is missing from the record, so this group has no data and its label must not be written.
    RecordDescItem& empty = AddItem(RecordDescItem::kBeginPara);
    empty.LABEL = "Empty group";
    AddItem(RecordDescItem::kNormal, "TI"); // no TI in the record
    AddItem(RecordDescItem::kEndPara);
    AddItem(RecordDescItem::kBeginPara).LABEL = "Outer";
    AddItem(RecordDescItem::kBeginPara).LABEL = "Inner";
    // Third level while Outer and Inner are open: the label is dropped, but the AB field inside is
    // still reached, which is why Outer and Inner get their headers.
    AddItem(RecordDescItem::kBeginPara).LABEL = "Too deep";
    AddItem(RecordDescItem::kNormal, "AB");
    AddItem(RecordDescItem::kEndPara); // closes Inner
    // Inner is closed by now, yet this label must stay out as well, since the count of open groups
    // is still too high: the mark that was too deep has used up one of the ends.
    AddItem(RecordDescItem::kBeginPara).LABEL = "Too deep again";
    AddItem(RecordDescItem::kEndPara);
    AddItem(RecordDescItem::kEndPara);
    // Two records with the bad layout give one message, not one per occurrence or record.
    std::ostringstream out;
    // One writer serves both records, because the single message is remembered from one
    // WriteRecord to the next.
    RtfRecordWriter writer(nullptr);
    writer.BeginDocument(out);
    writer.WriteRecord(out, record_, database_, false, 0);
    writer.WriteRecord(out, record_, database_, false, 0);
    const std::string body = out.str();
    EXPECT_EQ(body.find("Empty group"), std::string::npos);
    EXPECT_EQ(Count(body, "Outer"), 2u);
    EXPECT_EQ(Count(body, "Inner"), 2u);
    EXPECT_EQ(body.find("Too deep"), std::string::npos);
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages()[0].caption, "Run time RTF generation error");
    EXPECT_EQ(messages_.Messages()[0].text, "Can't nest paragraphs more than 2 levels");
}

TEST_F(RecordTextFixture, SubTableLinesFillEveryCell)
{
    // The second line has a number only, and the lines end differently: "\r\n" must work as a row
    // end without leaving a stray character in a cell.
    record_.AddItem(std::make_unique<TagItem>("PI", "US 5123456\tA\t19920616\r\nEP 400000"));
    AddItem(RecordDescItem::kTable, "PI");
    const std::string body = Body();
    // Units: 8000 / (3 + 1 + 2); edges from 240.
    EXPECT_NE(body.find("\\cellx4239\\clbrdrb\\brdrs\\brdrw5\\cellx5572"), std::string::npos) << body;
    // The column names make a heading row of their own. With 8000 / 6 = 1333 per unit, the first
    // edge is 240 + 3 * 1333 = 4239 and the second 4239 + 1333 = 5572.
    EXPECT_NE(body.find("\\pard\\intbl Number\\cell\\pard\\intbl Kind\\cell"), std::string::npos);
    EXPECT_NE(body.find("\\pard\\intbl US 5123456\\cell\\pard\\intbl A\\cell\\pard\\intbl 19920616\\cell"),
              std::string::npos);
    // Missing values still get their empty cells, so that each row has as many cells as the edges
    // declared for it.
    EXPECT_NE(body.find("\\pard\\intbl EP 400000\\cell\\pard\\intbl \\cell\\pard\\intbl \\cell"),
              std::string::npos);
    // One heading row and two data rows.
    EXPECT_EQ(Count(body, "\\intbl\\row"), 3u);
}

TEST_F(RecordTextFixture, SubAndSupNotationAndLineMaps)
{
    // The second sup( has no closing bracket on its line and the last sub( none at all, so both
    // must stay plain text.
    record_.AddItem(std::make_unique<TagItem>("AB", "H sub(2) O and x sup(2\nsub( left open"));
    AddItem(RecordDescItem::kNormal, "AB").MAP = "\n";
    const std::string body = Body();
    EXPECT_NE(body.find("H \\dn\\fs15 2\\dn0\\fs20  O and x sup(2\\\n sub( left open"),
              std::string::npos)
        << body;
    // Splits into "a", sub "1", "b", sup "2" and "c)". The last bracket closes nothing and stays
    // in the text.
    const auto pieces = SplitSubSupNotation("asub(1)bsup(2)c)");
    ASSERT_EQ(pieces.size(), 5u);
    EXPECT_EQ(pieces[1].kind, NotationPiece::kSub);
    EXPECT_EQ(pieces[3].text, "2");
    EXPECT_EQ(pieces[4].text, "c)");
}

TEST_F(RecordTextFixture, EveryTextIsEscapedAndTheDocumentHasNoNul)
{
    // Braces and the backslash would otherwise be read as RTF syntax. The accented letter and the
    // control character become \'e9 and \'01, and the tab becomes \tab.
    record_.AddItem(std::make_unique<TagItem>("AB", "{\\rtf evil} caf\xE9\t\x01"));
    record_.SetCopyright("(c) {Publisher}\\");
    AddItem(RecordDescItem::kNormal, "AB");
    std::ostringstream out;
    RtfRecordWriter writer(nullptr);
    writer.BeginDocument(out);
    writer.WriteRecord(out, record_, database_, false, 0);
    writer.WriteCopyright(out, record_, database_);
    writer.EndDocument(out);
    const std::string rtf = out.str();
    EXPECT_NE(rtf.find("\\{\\\\rtf evil\\} caf\\'e9\\tab \\'01"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\i (c) \\{Publisher\\}\\\\\\i0"), std::string::npos) << rtf;
    EXPECT_EQ(rtf.find('\0'), std::string::npos);
    EXPECT_EQ(rtf.back(), '}');
    // Length() has to agree with the bytes in the stream after all four calls, prologue and
    // closing brace included.
    EXPECT_EQ(writer.Length(), static_cast<std::int64_t>(rtf.size()));
}

TEST_F(RecordTextFixture, ATitleFieldStaysVisibleAndIsAContentsEntry)
{
    record_.AddItem(std::make_unique<TagItem>("TI", "Rotary pump"));
    AddItem(RecordDescItem::kNormal, "TI");
    const std::string body = Body();
    // The first place where the text occurs must be the visible one. Searching backwards from
    // there finds no {\tc, so the contents entry comes after it.
    const std::size_t shown = body.find("Rotary pump");
    ASSERT_NE(shown, std::string::npos);
    EXPECT_EQ(body.rfind("{\\tc", shown), std::string::npos); // not inside the contents entry
    EXPECT_NE(body.find("{\\tc Rotary pump}"), std::string::npos);
}

TEST_F(RecordTextFixture, WithoutTheLayoutTheRecordIsListed)
{
    // The characters 1B and 1C enclose preformatted text: the writer changes to \f11\fs16 at the
    // first and returns to \f5\fs20 at the second.
    record_.AddItem(std::make_unique<TagItem>("AB", "Listed \x1Bpre\x1C after"));
    // Without a tag table entry the field is left out of the listing.
    record_.AddItem(std::make_unique<TagItem>("ZZ", "not in the tag table"));
    record_.AddItem(std::make_unique<TagItem>("TI", ""));
    int result = 0;
    // The fixture has layout 0 only, so index 3 leads to the plain listing, which still counts as
    // a written record and returns 1.
    const std::string body = Body(3, &result);
    EXPECT_EQ(result, 1);
    EXPECT_NE(body.find("\\f11\\fs16 pre"), std::string::npos) << body;
    EXPECT_NE(body.find("\\f5\\fs20 after"), std::string::npos) << body;
    EXPECT_EQ(body.find("not in the tag table"), std::string::npos);

    TagDoc nothing;
    std::ostringstream out;
    RtfRecordWriter writer(nullptr);
    writer.BeginDocument(out);
    // An empty record gives the listing nothing to write, and the result is 0.
    EXPECT_EQ(writer.WriteRecord(out, nothing, database_, false, 5), 0);
}

TEST_F(RecordTextFixture, TheSizeLimitStopsOrWritesTheNotice)
{
    // The 500 characters can't fit into the limit of 100, so the field must be left out whole and
    // not cut in the middle.
    record_.AddItem(std::make_unique<TagItem>("AB", std::string(500, 'x')));
    AddItem(RecordDescItem::kNormal, "AB");
    for (bool withNotice : {false, true}) {
        std::ostringstream out;
        RtfRecordWriter writer(nullptr);
        // A null notice makes WriteRecord give up with -1. With a notice the text is put in place
        // of the field and the result is 1, as for a normal record.
        writer.SetSizeLimit(100, withNotice ? "Record text cut" : nullptr);
        writer.BeginDocument(out);
        const int result = writer.WriteRecord(out, record_, database_, false, 0);
        EXPECT_EQ(result, withNotice ? 1 : -1);
        EXPECT_EQ(out.str().find("xxxx"), std::string::npos);
        EXPECT_EQ(out.str().find("Record text cut") != std::string::npos, withNotice);
        EXPECT_GE(writer.StopPosition(), 0);
    }
}

TEST_F(RecordTextFixture, PicturesFollowTheBitmapsRealRowPadding)
{
    ImageRefList images;
    ImageReference* image = images.AddNew();
    // 64 one-bit pixels make rows of 8 bytes, not the 4 that 64 / 16 would claim.
    QImage page(64, 10, QImage::Format_Mono);
    // Rows filled with 0 come out as F digits: 10 rows of 8 bytes with two digits each make the
    // run of 160 searched for at the end.
    page.fill(0);
    page.setDotsPerMeterX(7874); // 200 dots per inch
    page.setDotsPerMeterY(7874);
    ASSERT_TRUE(image->LoadFromDib(ImgGetDIB(page), false));
    record_.AddItem(std::make_unique<TagItem>("IMG", 1));
    AddItem(RecordDescItem::kImage, "IMG");
    const std::string body = Body(0, nullptr, &images);
    EXPECT_NE(body.find("{\\pict\\dibitmap0\\wbmbitspixel1\\wbmplanes1\\wbmwidthbytes8\\picw64\\pich10"),
              std::string::npos)
        << body.substr(0, 200);
    // Takes 150 when the image reports no resolution. At 200 dots per inch the size in twips would
    // be 64 * 1440 / 200 = 460 by 10 * 1440 / 200 = 72, rounded down.
    const int dpi = image->GetResolution() > 0 ? image->GetResolution() : 150;
    EXPECT_NE(body.find("\\picwgoal" + std::to_string(64 * 1440 / dpi) + "\\pichgoal" +
                        std::to_string(10 * 1440 / dpi) + " "),
              std::string::npos);
    // Header, two colours, then 10 rows of 8 bytes in hexadecimal.
    EXPECT_NE(body.find(std::string(160, 'F')), std::string::npos);
    EXPECT_NE(body.find("}\n\\par"), std::string::npos);
}
