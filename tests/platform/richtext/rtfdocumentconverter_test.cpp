/*
 * Converts small RTF texts into a QTextDocument and inspects the result through Qt's own model:
 * fragments for character formats, blocks for paragraph formats, frames for tables and resources
 * for pictures. Fragments and Find locate a run by its exact text, and kRecord is a sample shared
 * by the font and table tests. The last test feeds in malformed and random RTF and then forces a
 * layout.
 */
#include "platform/richtext/rtfdocumentconverter.h"

#include "guiapplicationsuite.h"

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

class RtfDocumentConverterTest : public GuiApplicationSuite {};

// Every text run of the document's top-level blocks with its character format.
std::vector<QTextFragment> Fragments(const QTextDocument& document)
{
    std::vector<QTextFragment> fragments;
    // Qt joins neighbouring characters of equal format into one fragment, so a run can be looked
    // up by its whole text only if its format does not change midway.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            fragments.push_back(it.fragment());
    return fragments;
}

// Returns the first exact match or null. The pointer refers into the vector, so the caller has to
// keep that vector alive and unchanged, not pass a temporary.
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

// The outer group is left open so that a test can add more before closing it; callers append the
// final brace. The two \trowd rows have equal cell edges and are expected to become one table.
const std::string kRecord =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}"
    "{\\colortbl;\\red255\\green0\\blue0;}"
    "\\pard\\f0\\fs20 {\\b Title:} {\\i Widget} plain\\par "
    "\\pard\\qc\\f1\\fs28 Centred caf\\'e9\\par "
    "\\trowd\\cellx1000\\cellx2000\\pard\\intbl PN\\cell US 123\\cell\\row "
    "\\trowd\\cellx1000\\cellx2000\\pard\\intbl AD\\cell 1999\\cell\\row "
    "\\pard After the table\\par ";

TEST_F(RtfDocumentConverterTest, ShowsFontsRunsAndParagraphs)
{
    QTextDocument document;
    RtfDocumentConverter::Convert(kRecord + "}", document);
    const auto fragments = Fragments(document);
    const QTextFragment* title = Find(fragments, "Title:");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(title->charFormat().fontFamilies().toStringList(), QStringList{"Arial"});
    // RTF gives font sizes in half-points, so \fs20 is 10 points.
    EXPECT_DOUBLE_EQ(title->charFormat().fontPointSize(), 10.0);
    const QTextFragment* widget = Find(fragments, "Widget");
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->charFormat().fontItalic());
    // Bold was set inside the group of the title, so closing that group has to bring back the
    // earlier format.
    EXPECT_NE(widget->charFormat().fontWeight(), QFont::Bold);
    const QTextFragment* centred = Find(fragments, QString::fromUtf8("Centred caf\xc3\xa9"));
    ASSERT_NE(centred, nullptr);
    EXPECT_EQ(centred->charFormat().fontFamilies().toStringList(), QStringList{"Times New Roman"});
    EXPECT_EQ(document.findBlock(centred->position()).blockFormat().alignment(), Qt::AlignHCenter);
    EXPECT_TRUE(document.toPlainText().contains("After the table"));
}

TEST_F(RtfDocumentConverterTest, TablesKeepTheirRowsAndCells)
{
    QTextDocument document;
    RtfDocumentConverter::Convert(kRecord + "}", document);
    QTextTable* table = nullptr;
    // The cast gives null for a frame that is not a table, so after a loop without a match table
    // is null and the assertion below catches it.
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

TEST_F(RtfDocumentConverterTest, PicturesAreShown)
{
    QTextDocument document;
    // The same picture comes twice, as PNG in \shppict and as a metafile in \nonshppict for
    // readers that do not know the first. Showing both would give two images.
    RtfDocumentConverter::Convert("{\\rtf1\\ansi Before{\\*\\shppict{\\pict\\pngblip\\picw6\\pich4 " +
                                      PngHex() + "}}{\\nonshppict{\\pict\\wmetafile8 0102}}After}",
                                  document);
    int images = 0;
    for (const QTextFragment& fragment : Fragments(document))
        if (fragment.charFormat().isImageFormat())
            ++images;
    EXPECT_EQ(images, 1);
    // Qt holds an inline image as one object replacement character, which is removed so that only
    // the real text is compared.
    EXPECT_EQ(document.toPlainText().remove(QChar::ObjectReplacementCharacter), "BeforeAfter");
}

TEST_F(RtfDocumentConverterTest, DeviceIndependentBitmapsAreShown)
{
    QImage image(5, 3, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    // A BMP file starts with a 14-byte file header that \dibitmap data does not carry; the
    // bitmap's own header comes first there.
    const std::string dib = bmp.mid(14).toHex().toStdString(); // without the file header
    QTextDocument document;
    RtfDocumentConverter::Convert("{\\rtf1 {\\pict\\dibitmap0\\wbmbitspixel24\\picw5\\pich3\n" + dib + "\n}}",
                                  document);
    const auto fragments = Fragments(document);
    // A single fragment also shows that the line breaks around the hex digits did not turn into
    // text.
    ASSERT_EQ(fragments.size(), 1u);
    ASSERT_TRUE(fragments[0].charFormat().isImageFormat());
    const QString name = fragments[0].charFormat().toImageFormat().name();
    const QImage shown = document.resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>();
    EXPECT_EQ(shown.size(), QSize(5, 3));
    EXPECT_EQ(shown.pixelColor(2, 1), QColor(Qt::blue));
}

TEST_F(RtfDocumentConverterTest, HiddenRaisedAndIndentedTextAsTheRecordWriterWritesIt)
{
    QTextDocument document;
    // Indents are in twips, 1440 to the inch: 720 is half an inch, or 48 pixels at 96 per inch,
    // and -360 gives -24. The hidden <tag> and the \tc entry must leave no text, and the closing
    // \par starts the empty paragraph behind the final newline.
    RtfDocumentConverter::Convert("{\\rtf1 \\pard\\li720\\fi-360 H{\\up\\fs16 2}O \\v<tag>\\v0 x{\\tc toc}\\par}",
                                  document);
    EXPECT_EQ(document.toPlainText(), "H2O x\n");
    const auto fragments = Fragments(document);
    const QTextFragment* two = Find(fragments, "2");
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->charFormat().verticalAlignment(), QTextCharFormat::AlignSuperScript);
    EXPECT_DOUBLE_EQ(document.begin().blockFormat().leftMargin(), 48.0);
    EXPECT_DOUBLE_EQ(document.begin().blockFormat().textIndent(), -24.0);
}

TEST_F(RtfDocumentConverterTest, HostileInputNeverCrashes)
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
    std::mt19937 random(7);
    for (int n = 0; n < 50; ++n) {
        std::string noise(2000, '\0');
        // The literal holds exactly 24 characters, mostly RTF syntax and digits, so the noise
        // often forms control words. The modulus has to change along with it.
        for (char& c : noise)
            c = "{}\\abcfsiu0123456789' -*"[random() % 24];
        cases.push_back(noise);
    }
    for (const std::string& rtf : cases) {
        QTextDocument document;
        RtfDocumentConverter::Convert(rtf, document);
        // Setting a width and asking for the size makes Qt lay the document out, so a structure
        // that breaks only in layout is caught too.
        document.setTextWidth(300);
        EXPECT_GE(document.size().height(), 0.0);
    }
}

} // namespace
