#include "view/ui/window/qtclipboardseam.h"

#include "view/clipboard/cellblock.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

namespace {

TEST(QtClipboardSeam, RenderingsRoundTripThroughTheSystemClipboard)
{
    QtClipboardSeam seam;
    ClipboardData data;
    data.formats[ClipFormat::kNative] = std::string("GXN3\0\1binary", 12);
    data.formats[ClipFormat::kText] = "caf\xe9\tb";
    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    data.picture = picture;
    ASSERT_TRUE(seam.Put(data));
    EXPECT_EQ(seam.Get(ClipFormat::kNative), data.formats[ClipFormat::kNative]);
    EXPECT_EQ(seam.Get(ClipFormat::kText), "caf\xe9\tb");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("caf\u00e9\tb"));
    EXPECT_FALSE(seam.Get(ClipFormat::kDif));
    const auto back = seam.GetPicture();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->size(), QSize(8, 4));
}

TEST(QtClipboardSeam, TextFromAnotherProgram)
{
    QGuiApplication::clipboard()->setText(QString::fromUtf8("a\tb\nc\u00e9"));
    QtClipboardSeam seam;
    EXPECT_EQ(seam.Get(ClipFormat::kText), "a\tb\nc\xe9");
    EXPECT_FALSE(seam.Get(ClipFormat::kNative));
    EXPECT_FALSE(seam.GetPicture());
}

} // namespace
