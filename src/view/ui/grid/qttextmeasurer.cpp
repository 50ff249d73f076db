/*
 * Builds a QFont for each distinct logical font on first use, and both measuring and painting take
 * their fonts from that store, so measured and drawn text agree.
 */
#include "view/ui/grid/qttextmeasurer.h"

#include "platform/text.h"

#include <QFontMetrics>

#include <cstdlib>

QtTextMeasurer::QtTextMeasurer(QFont base) : base_(std::move(base)) {}

const QFont& QtTextMeasurer::FontFor(const LOGFONT* font) const
{
    if (!font)
        return base_;
    const auto key = std::make_tuple(FaceName(*font), font->lfHeight, font->lfWeight, int(font->lfItalic), int(font->lfUnderline));
    auto found = fonts_.find(key);
    if (found != fonts_.end())
        return found->second;
    QFont made = base_;
    const std::string face = FaceName(*font);
    if (!face.empty())
        made.setFamily(Cp1252ToQString(face));
    // The sign of the height is dropped, so -13 and 13 both give 13 pixels; 0 keeps the base size.
    if (font->lfHeight != 0)
        made.setPixelSize(std::abs(font->lfHeight));
    // A weight of 700 gives bold and 400 normal, while 0 keeps the base weight.
    if (font->lfWeight > 0)
        made.setWeight(font->lfWeight >= 600 ? QFont::Bold : QFont::Normal);
    made.setItalic(font->lfItalic != 0);
    made.setUnderline(font->lfUnderline != 0);
    // Map entries do not move when others are added, so references returned earlier stay valid.
    return fonts_.emplace(key, made).first->second;
}

GridSize QtTextMeasurer::Measure(std::string_view text, const LOGFONT* font, int width, bool wordBreak) const
{
    const QFontMetrics metrics(FontFor(font));
    const QString shown = Cp1252ToQString(text);
    if (!wordBreak) {
        const QRect bounds = metrics.boundingRect(QRect(0, 0, 0, 0), Qt::AlignLeft | Qt::TextSingleLine, shown);
        // Empty text still counts as one line high.
        return {bounds.width(), std::max(bounds.height(), metrics.height())};
    }
    const QRect bounds = metrics.boundingRect(QRect(0, 0, std::max(width, 1), 1 << 20), Qt::AlignLeft | Qt::TextWordWrap, shown);
    return {bounds.width(), std::max(bounds.height(), metrics.height())};
}

int QtTextMeasurer::LineHeight(const LOGFONT* font) const
{
    return QFontMetrics(FontFor(font)).height();
}
