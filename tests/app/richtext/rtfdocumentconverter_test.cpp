/*
 * Feeds RTF strings to RtfDocumentConverter and inspects the QTextDocument it fills: runs and
 * their formats, paragraph settings, tables, pictures and hidden text. Malformed and random input
 * merely has to come through conversion and layout. The later tests cover searching in
 * RichTextControl and paging with RichTextPager, whose return value is the start handed to the
 * next call.
 */
#include "app/richtext/rtfdocumentconverter.h"

#include "app/richtext/richtextcontrol.h"
#include "app/richtext/richtextpager.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextTable>

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// Every text run of the document's top-level blocks with its character format.
std::vector<QTextFragment> Fragments(const QTextDocument& document)
{
    // QTextDocument's begin() and next() walk the blocks in document order, and those inside table
    // cells come up too.
    std::vector<QTextFragment> fragments;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            fragments.push_back(it.fragment());
    return fragments;
}

// Matches a whole run, so text split over two formats isn't found. The result points into the
// caller's vector, which has to outlive it.
const QTextFragment* Find(const std::vector<QTextFragment>& fragments, const QString& text)
{
    for (const QTextFragment& fragment : fragments)
        if (fragment.text() == text)
            return &fragment;
    return nullptr;
}

std::string PngHex()
{
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toHex().toStdString();
}

// Each test adds the closing brace of the outer group. The two \trowd ... \row sequences follow
// each other directly and have to end up as one table of two rows.
const std::string kRecord =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}"
    "{\\colortbl;\\red255\\green0\\blue0;}"
    "\\pard\\f0\\fs20 {\\b Title:} {\\i Widget} plain\\par "
    "\\pard\\qc\\f1\\fs28 Centred caf\\'e9\\par "
    "\\trowd\\cellx1000\\cellx2000\\pard\\intbl PN\\cell US 123\\cell\\row "
    "\\trowd\\cellx1000\\cellx2000\\pard\\intbl AD\\cell 1999\\cell\\row "
    "\\pard After the table\\par ";

TEST(RtfDocumentConverter, ShowsFontsRunsAndParagraphs)
{
    QTextDocument document;
    RtfDocumentConverter::Convert(kRecord + "}", document);
    const auto fragments = Fragments(document);
    const QTextFragment* title = Find(fragments, "Title:");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(title->charFormat().fontFamilies().toStringList(), QStringList{"Arial"});
    // \fs counts half points, so \fs20 is 10 points.
    EXPECT_DOUBLE_EQ(title->charFormat().fontPointSize(), 10.0);
    const QTextFragment* widget = Find(fragments, "Widget");
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->charFormat().fontItalic());
    EXPECT_NE(widget->charFormat().fontWeight(), QFont::Bold);
    const QTextFragment* centred = Find(fragments, QString::fromUtf8("Centred caf\xc3\xa9"));
    ASSERT_NE(centred, nullptr);
    EXPECT_EQ(centred->charFormat().fontFamilies().toStringList(), QStringList{"Times New Roman"});
    EXPECT_EQ(document.findBlock(centred->position()).blockFormat().alignment(), Qt::AlignHCenter);
    EXPECT_TRUE(document.toPlainText().contains("After the table"));
}

TEST(RtfDocumentConverter, TablesKeepTheirRowsAndCells)
{
    QTextDocument document;
    RtfDocumentConverter::Convert(kRecord + "}", document);
    QTextTable* table = nullptr;
    for (QTextFrame* frame : document.rootFrame()->childFrames())
        if ((table = qobject_cast<QTextTable*>(frame)))
            break;
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rows(), 2);
    ASSERT_EQ(table->columns(), 2);
    const auto cellText = [table](int r, int c) {
        QTextCursor cursor = table->cellAt(r, c).firstCursorPosition();
        cursor.setPosition(table->cellAt(r, c).lastCursorPosition().position(), QTextCursor::KeepAnchor);
        return cursor.selectedText().trimmed();
    };
    EXPECT_EQ(cellText(0, 0), "PN");
    EXPECT_EQ(cellText(0, 1), "US 123");
    EXPECT_EQ(cellText(1, 1), "1999");
}

TEST(RtfDocumentConverter, PicturesAreShown)
{
    QTextDocument document;
    // The picture is offered twice: as PNG under \shppict and as a metafile under \nonshppict for
    // readers that don't know the first. Just one may show, so the count below is 1.
    RtfDocumentConverter::Convert("{\\rtf1\\ansi Before{\\*\\shppict{\\pict\\pngblip\\picw6\\pich4 " +
                                      PngHex() + "}}{\\nonshppict{\\pict\\wmetafile8 0102}}After}",
                                  document);
    int images = 0;
    for (const QTextFragment& fragment : Fragments(document))
        if (fragment.charFormat().isImageFormat())
            ++images;
    EXPECT_EQ(images, 1);
    // An image takes up one object replacement character in the text, removed here so that just
    // the words are compared.
    EXPECT_EQ(document.toPlainText().remove(QChar::ObjectReplacementCharacter), "BeforeAfter");
}

TEST(RtfDocumentConverter, DeviceIndependentBitmapsAreShown)
{
    QImage image(5, 3, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    // A BMP file is a 14-byte file header followed by the bitmap's info header and pixels;
    // \dibitmap carries the part after those 14 bytes.
    const std::string dib = bmp.mid(14).toHex().toStdString(); // without the file header
    QTextDocument document;
    RtfDocumentConverter::Convert("{\\rtf1 {\\pict\\dibitmap0\\wbmbitspixel24\\picw5\\pich3\n" + dib + "\n}}",
                                  document);
    const auto fragments = Fragments(document);
    ASSERT_EQ(fragments.size(), 1u);
    ASSERT_TRUE(fragments[0].charFormat().isImageFormat());
    const QString name = fragments[0].charFormat().toImageFormat().name();
    const QImage shown = document.resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>();
    EXPECT_EQ(shown.size(), QSize(5, 3));
    EXPECT_EQ(shown.pixelColor(2, 1), QColor(Qt::blue));
}

TEST(RtfDocumentConverter, HiddenRaisedAndIndentedTextAsTheRecordWriterWritesIt)
{
    QTextDocument document;
    // H, a raised 2 and O read on as H2O. \v hides the text up to \v0, the \tc group is dropped,
    // and \par leaves an empty paragraph behind it, hence the final line break.
    RtfDocumentConverter::Convert("{\\rtf1 \\pard\\li720\\fi-360 H{\\up\\fs16 2}O \\v<tag>\\v0 x{\\tc toc}\\par}",
                                  document);
    EXPECT_EQ(document.toPlainText(), "H2O x\n");
    const auto fragments = Fragments(document);
    const QTextFragment* two = Find(fragments, "2");
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->charFormat().verticalAlignment(), QTextCharFormat::AlignSuperScript);
    // Twips become pixels at 96 per inch: 720 / 1440 * 96 = 48, and the first-line indent of -360
    // gives -24.
    EXPECT_DOUBLE_EQ(document.begin().blockFormat().leftMargin(), 48.0);
    EXPECT_DOUBLE_EQ(document.begin().blockFormat().textIndent(), -24.0);
}

TEST(RtfDocumentConverter, HostileInputNeverCrashes)
{
    std::vector<std::string> cases = {
        "", "{", "}}}}", "\\", "{\\rtf1\\", "{\\rtf1 \\'", "{\\rtf1 \\'zz}", "{\\u-70000?}",
        "{\\fs999999999999999999 big}", "{\\pict\\pngblip 89504e47}", "{\\pict\\pngblip zz",
        "\\cell\\cell\\row\\row", "{\\intbl a\\cell", std::string(100000, '{') + "deep",
        std::string(5000, '}') + "x", "{\\*\\unknown {nested} text}", "\\uc99\\u65 abc",
    };
    std::string cells = "{\\rtf1 ";
    for (int i = 0; i < 200; ++i)
        cells += "\\intbl x\\cell";
    cases.push_back(cells + "\\row}");
    // The fixed seed yields the same noise on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int n = 0; n < 50; ++n) {
        std::string noise(2000, '\0');
        // The literal has 24 characters, so the remainder never reaches its terminating null.
        for (char& c : noise)
            c = "{}\\abcfsiu0123456789' -*"[random() % 24];
        cases.push_back(noise);
    }
    for (const std::string& rtf : cases) {
        QTextDocument document;
        RtfDocumentConverter::Convert(rtf, document);
        // Setting a width and asking for the size forces a layout, so a structure that converts
        // but can't be laid out fails too.
        document.setTextWidth(300);
        EXPECT_GE(document.size().height(), 0.0);
    }
}

TEST(RichTextControl, ShowsReadOnlyAndSearches)
{
    RichTextControl control;
    control.SetTerBuffer(kRecord + "}");
    EXPECT_TRUE(control.isReadOnly());
    int position = -1;
    int length = 0;
    ASSERT_TRUE(control.TerSearchReplace("Widget", 0, position, length));
    EXPECT_EQ(length, 6);
    EXPECT_EQ(control.textCursor().selectedText(), "Widget");
    EXPECT_FALSE(control.TerSearchReplace("Widget", position + 1, position, length));
    control.DeselectTerText();
    EXPECT_FALSE(control.textCursor().hasSelection());
    EXPECT_TRUE(control.TerGotoLine("After"));
    EXPECT_GT(control.GetTerCursorPos(), 0);
    EXPECT_FALSE(control.TerGotoLine("absent"));
    control.SetTerBuffer("{\\rtf1 other}");
    EXPECT_EQ(control.toPlainText(), "other");
}

TEST(RichTextPager, PagesContinueWhereTheLastStopped)
{
    std::string rtf = "{\\rtf1\\ansi\\fs24 ";
    for (int i = 0; i < 120; ++i)
        rtf += "Line " + std::to_string(i) + "\\par ";
    QTextDocument document;
    RtfDocumentConverter::Convert(rtf + "}", document);
    RichTextPager pager(document);
    QImage page(400, 300, QImage::Format_RGB32);
    QPainter painter(&page);
    std::vector<int> starts = {0};
    // PrintPage returns the position where the next page starts, or 0 once the document is done.
    for (int next = pager.PrintPage(&painter, QRectF(0, 0, 400, 300), 0); next != 0;
         next = pager.PrintPage(&painter, QRectF(0, 0, 400, 300), next)) {
        // Starts have to grow, and the count is capped at well above what 120 short lines need;
        // without these two limits a pager that stands still would loop forever.
        ASSERT_GT(next, starts.back());
        starts.push_back(next);
        ASSERT_LT(starts.size(), 200u);
    }
    EXPECT_GT(starts.size(), 3u);
    // Every page starts at the beginning of a line.
    for (int start : starts)
        EXPECT_EQ(document.findBlock(start).position(), start);
}

TEST(RichTextPager, APageBreakStartsANewPage)
{
    QTextDocument document;
    RtfDocumentConverter::Convert("{\\rtf1 first record\\par\\pard\\page second record\\par}", document);
    RichTextPager pager(document);
    // Two short lines fit easily into a height of 1000, so it takes \page to end the first page.
    // No painter is given, since the returned position is all that is looked at.
    const int second = pager.PrintPage(nullptr, QRectF(0, 0, 400, 1000), 0);
    ASSERT_GT(second, 0);
    EXPECT_TRUE(document.findBlock(second).text().startsWith("second"));
}

} // namespace
