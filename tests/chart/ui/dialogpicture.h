#pragma once
// Pictures of dialogs as the user sees them: a grab of the shown dialog saved in the test
// process's own temporary folder (kept for a look when GX_KEEP_TEST_TEMP is set), and what the
// tests read from the picture: the dark (text) pixels inside one control.

#include <QApplication>
#include <QImage>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace dialogpicture {

// The dialog shown, laid out and grabbed; the picture is saved as name.png in the temporary
// folder and returned.
inline QImage Take(QWidget& dialog, const std::string& name)
{
    dialog.show();
    dialog.adjustSize();
    QApplication::processEvents();
    const QImage picture = dialog.grab().toImage();
    const std::filesystem::path path = std::filesystem::temp_directory_path() / (name + ".png");
    EXPECT_TRUE(picture.save(QString::fromStdString(path.string()))) << path;
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
    return picture;
}

// Pixels darker than mid-gray inside the control, as the dialog's picture shows it.
inline int DarkPixelsIn(const QImage& picture, const QWidget& dialog, const QWidget* control)
{
    if (!control)
        return 0;
    const QRect area(control->mapTo(&dialog, QPoint(0, 0)), control->size());
    const qreal ratio = picture.devicePixelRatio();
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QPoint at(int(x * ratio), int(y * ratio));
            if (picture.valid(at) && qGray(picture.pixel(at)) < 110)
                ++dark;
        }
    return dark;
}

} // namespace dialogpicture
