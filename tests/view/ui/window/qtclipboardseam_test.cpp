/*
 * Puts renderings on the application's clipboard through the seam and reads them back, then reads
 * content placed there directly through Qt. Both tests share the one process-wide clipboard, and
 * each replaces its contents before reading, so neither depends on the other's order.
 */
#include "view/ui/window/qtclipboardseam.h"

#include "view/clipboard/cellblock.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <memory>

#include <gtest/gtest.h>

namespace {

TEST(QtClipboardSeam, RenderingsRoundTripThroughTheSystemClipboard)
{
    QtClipboardSeam seam;
    ClipboardData data;
    // The explicit length keeps all 12 bytes; built from the bare literal, the string would end at
    // the zero after GXN3, 4 bytes long.
    data.formats[ClipFormat::kNative] = std::string("GXN3\0\1binary", 12);
    data.formats[ClipFormat::kText] = "caf\u00e9\tb \u65e5";
    data.formats[ClipFormat::kHtml] = "<table><tr><td>caf\u00e9</td></tr></table>";
    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    data.picture = picture;
    ASSERT_TRUE(seam.Put(data));
    EXPECT_EQ(seam.Get(ClipFormat::kNative), data.formats[ClipFormat::kNative]);
    // Text and HTML travel as UTF-8 both ways, every character kept.
    EXPECT_EQ(seam.Get(ClipFormat::kText), "caf\u00e9\tb \u65e5");
    // Read through Qt itself, so an encoding error shared by Put and Get cannot cancel out.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("caf\u00e9\tb \u65e5"));
    EXPECT_EQ(seam.Get(ClipFormat::kHtml), "<table><tr><td>caf\u00e9</td></tr></table>");
    EXPECT_FALSE(seam.Get(ClipFormat::kDif));
    EXPECT_TRUE(seam.Has(ClipFormat::kNative));
    EXPECT_TRUE(seam.Has(ClipFormat::kText));
    EXPECT_TRUE(seam.Has(ClipFormat::kHtml));
    EXPECT_FALSE(seam.Has(ClipFormat::kDif));
    EXPECT_TRUE(seam.HasPicture());
    const auto back = seam.GetPicture();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->size(), QSize(8, 4));
}

TEST(QtClipboardSeam, TextFromAnotherProgram)
{
    QGuiApplication::clipboard()->setText(QString::fromUtf8("a\tb\nc\u00e9"));
    QtClipboardSeam seam;
    EXPECT_EQ(seam.Get(ClipFormat::kText), "a\tb\nc\u00e9");
    EXPECT_FALSE(seam.Get(ClipFormat::kNative));
    EXPECT_FALSE(seam.Get(ClipFormat::kHtml));
    EXPECT_FALSE(seam.GetPicture());
    EXPECT_FALSE(seam.HasPicture());
    // A page's HTML, decoded by Qt from the charset its meta element names.
    auto page = std::make_unique<QMimeData>();
    page->setData(QStringLiteral("text/html"),
                  QByteArray("<html><head><meta charset=\"windows-1252\"></head><body><table><tr><td>\xe9</td></tr></table>"));
    // The clipboard takes ownership of the page, hence release. The seam already exists, so Get
    // must read the clipboard's present contents.
    QGuiApplication::clipboard()->setMimeData(page.release());
    const auto html = seam.Get(ClipFormat::kHtml);
    ASSERT_TRUE(html);
    // The single byte E9 must come back as the UTF-8 pair C3 A9.
    EXPECT_NE(html->find("<td>\u00e9</td>"), std::string::npos) << *html;
}

} // namespace
