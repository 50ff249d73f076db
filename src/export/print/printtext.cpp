/*
 * Makes the fonts of the printouts, measures wrapped text and draws it. WrappedHeight and
 * DrawWrapped both rely on Qt's word wrap, but DrawWrapped uses whatever font the painter has, so
 * callers must set the font they measured with and keep the same width.
 */
#include "export/print/printtext.h"

#include "platform/text.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

QFont PrintFontOf(const LOGFONT& font)
{
    QFont made(Cp1252ToQString(FaceName(font)));
    // The sign of lfHeight is dropped: -16 and 16 both give 16 pixels, and 0 gives 12.
    const int height = std::abs(static_cast<int>(font.lfHeight));
    made.setPixelSize(height > 0 ? height : 12);
    if (font.lfWeight > 0)
        made.setWeight(static_cast<QFont::Weight>(std::clamp(static_cast<int>(font.lfWeight), 100, 900)));
    made.setItalic(font.lfItalic != 0);
    made.setUnderline(font.lfUnderline != 0);
    made.setStrikeOut(font.lfStrikeOut != 0);
    // Measured once for every device: the same layout on paper and in the preview.
    made.setHintingPreference(QFont::PreferNoHinting);
    return made;
}

QFont ArialBold(int height, bool italic)
{
    QFont made(QStringLiteral("Arial"));
    made.setPixelSize(height);
    made.setWeight(QFont::Bold);
    made.setItalic(italic);
    made.setHintingPreference(QFont::PreferNoHinting);
    return made;
}

QString PrintText(std::string_view text)
{
    QString shown = Cp1252ToQString(text);
    // The pairs must go first; replacing lone CRs before them would turn one CR LF into two line
    // feeds.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

int WrappedHeight(const QFont& font, const QString& text, int width)
{
    const QFontMetrics metrics(font);
    // The huge height leaves the wrapping alone to decide the result.
    return metrics.boundingRect(QRect(0, 0, std::max(1, width), 1 << 24), Qt::TextWordWrap, text).height();
}

int LineHeight(const QFont& font) { return QFontMetrics(font).height(); }

Qt::Alignment AlignmentOfJustify(int justify)
{
    switch (justify) {
    case 1:
        return Qt::AlignHCenter;
    case 2:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

void DrawWrapped(QPainter& painter, const QRectF& rect, const QString& text, Qt::Alignment align)
{
    if (rect.width() <= 0 || rect.height() <= 0 || text.isEmpty())
        return;
    painter.save();
    // Intersecting keeps the clip the caller has already set.
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.drawText(rect, int(align | Qt::AlignTop | Qt::TextWordWrap), text);
    painter.restore();
}
