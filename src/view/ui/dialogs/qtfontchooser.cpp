/*
 * Converts fonts between LOGFONT and QFont, and wraps QFontDialog in a function that converts the
 * start font, shows the dialog and converts the answer back, or returns nullopt at Cancel.
 */
#include "view/ui/dialogs/qtfontchooser.h"

#include "platform/text.h"

#include <QFontDialog>
#include <QString>

#include <algorithm>

#include <cmath>

QFont QFontFromLogFont(const LOGFONT& font)
{
    QFont qfont(Cp1252ToQString(FaceName(font)));
    // The sign of the height is ignored. At 96 pixels per inch, -16 gives 16 * 72 / 96 = 12
    // points; 0 leaves Qt's default size.
    const int height = font.lfHeight < 0 ? -font.lfHeight : font.lfHeight;
    if (height > 0)
        qfont.setPointSize(std::max(1, static_cast<int>(std::lround(height * 72.0 / ScreenPixelsPerInchY()))));
    if (font.lfWeight > 0)
        qfont.setWeight(static_cast<QFont::Weight>(std::clamp(static_cast<int>(font.lfWeight), 100, 900)));
    qfont.setItalic(font.lfItalic != 0);
    qfont.setUnderline(font.lfUnderline != 0);
    qfont.setStrikeOut(font.lfStrikeOut != 0);
    return qfont;
}

LOGFONT LogFontFromQFont(const QFont& qfont)
{
    LOGFONT font;
    SetFaceName(font, QStringToCp1252(qfont.family()).c_str());
    // Qt reports -1 points for a font sized in pixels; 9 is used then.
    const int points = qfont.pointSize() > 0 ? qfont.pointSize() : 9;
    font.lfHeight = HeightFromPoints(points);
    font.lfWeight = static_cast<int>(qfont.weight());
    font.lfItalic = qfont.italic() ? 1 : 0;
    font.lfUnderline = qfont.underline() ? 1 : 0;
    font.lfStrikeOut = qfont.strikeOut() ? 1 : 0;
    return font;
}

FontChooser MakeQtFontChooser(QWidget* parent)
{
    return [parent](const LOGFONT& start) -> std::optional<LOGFONT> {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, QFontFromLogFont(start), parent);
        if (!ok)
            return std::nullopt;
        return LogFontFromQFont(chosen);
    };
}
