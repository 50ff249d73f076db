/*
 * Checks that a LOGFONT turned into a QFont and back is still the same font, and that the font
 * chooser returns nothing on cancel and the dialog's font on accept. The chooser blocks while its
 * modal dialog is open, so the answer is queued before each call.
 */
#include "view/ui/dialogs/qtfontchooser.h"

#include <QApplication>
#include <QFontDialog>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

LOGFONT ChartFont(const char* face, int points, int weight, bool italic)
{
    LOGFONT font;
    SetFaceName(font, face);
    font.lfHeight = HeightFromPoints(points);
    font.lfWeight = weight;
    font.lfItalic = italic ? 1 : 0;
    return font;
}

TEST(QtFontChooser, ChartFontsSurviveTheWayThroughQt)
{
    for (const LOGFONT& font : {ChartFont("Arial", 9, 400, false), ChartFont("Courier New", 14, 700, true),
                                ChartFont("Times", 72, 400, true), ChartFont("Arial", 8, 700, false)}) {
        const QFont qfont = QFontFromLogFont(font);
        EXPECT_EQ(qfont.family().toStdString(), FaceName(font));
        EXPECT_EQ(qfont.italic(), font.lfItalic != 0);
        EXPECT_TRUE(SameFont(LogFontFromQFont(qfont), font)) << FaceName(font) << " " << font.lfHeight;
    }
}

TEST(QtFontChooser, CancelChangesNothingAndOkGivesTheDialogsFont)
{
    const FontChooser chooser = MakeQtFontChooser(nullptr);
    const LOGFONT start = ChartFont("Courier New", 12, 700, false);
    QFont shown;
    auto answer = [&shown](bool accept) {
        // The zero timer fires inside the dialog's own event loop, when the dialog is the active
        // modal widget. Calling answer() after chooser() would be too late, as chooser() would
        // still be waiting.
        QTimer::singleShot(0, [accept, &shown] {
            auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            shown = dialog->currentFont();
            dialog->grab().save(accept ? "/tmp/gx_fontchooser.png" : "/tmp/gx_fontchooser_cancel.png");
            accept ? dialog->accept() : dialog->reject();
        });
    };
    answer(false);
    EXPECT_FALSE(chooser(start).has_value());
    answer(true);
    const std::optional<LOGFONT> chosen = chooser(start);
    ASSERT_TRUE(chosen.has_value());
    // Nothing was edited in the dialog, so the 12 point height must come back unchanged.
    EXPECT_EQ(chosen->lfHeight, start.lfHeight) << "the dialog opens at the chart font's size";
    EXPECT_TRUE(SameFont(*chosen, LogFontFromQFont(shown)));
}

} // namespace
