/*
 * Keeps one font in the ini file and lets the user change it. RunDefaultFontCommand reads the
 * stored settings, turns them into a QFont to start the font dialog with, and on OK turns the
 * chosen font back into settings and writes them. The two conversions meet on pixel heights and
 * the 100-900 weight scale. No state is kept between calls.
 */
#include "app/preferences/defaultfontcommand.h"

#include "platform/profile.h"
#include "platform/text.h"

#include <QFont>
#include <QFontDialog>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr const char* kSection = "DefaultFont";

} // namespace

DefaultFontSettings ReadDefaultFont(const std::string& iniPath)
{
    DefaultFontSettings font;
    // Room for 80 characters and the terminating zero.
    char name[81] = {};
    GetPrivateProfileString(kSection, "FontName", "Arial", name, sizeof name, iniPath);
    font.name = name;
    font.height = GetPrivateProfileInt(kSection, "FontHeight", -12, iniPath);
    font.weight = GetPrivateProfileInt(kSection, "FontWeight", 400, iniPath);
    font.italic = GetPrivateProfileInt(kSection, "FontItalic", 0, iniPath);
    return font;
}

// The writes run in order and stop at the first that fails, so the keys after it keep their old
// values.
bool WriteDefaultFont(const DefaultFontSettings& font, const std::string& iniPath)
{
    return WritePrivateProfileString(kSection, "FontName", font.name.c_str(), iniPath) &&
           WritePrivateProfileString(kSection, "FontHeight", std::to_string(font.height).c_str(), iniPath) &&
           WritePrivateProfileString(kSection, "FontWeight", std::to_string(font.weight).c_str(), iniPath) &&
           WritePrivateProfileString(kSection, "FontItalic", std::to_string(font.italic).c_str(), iniPath);
}

QFont ToQFont(const DefaultFontSettings& settings)
{
    QFont font(Cp1252ToQString(settings.name));
    // The sign is dropped, so -12 gives 12 pixels. A height of 0 leaves the size a new QFont has,
    // as Qt takes only sizes above 0.
    if (settings.height != 0)
        font.setPixelSize(std::abs(settings.height));
    // Weights on the 100-900 scale, as stored.
    font.setWeight(static_cast<QFont::Weight>(std::clamp(settings.weight, 100, 900)));
    font.setItalic(settings.italic != 0);
    return font;
}

DefaultFontSettings FromQFont(const QFont& font)
{
    DefaultFontSettings settings;
    settings.name = QStringToCp1252(font.family());
    // Qt gives a pixel size of -1 for a font set in points. Its points are then converted at 96
    // dots per inch and rounded: 9 pt gives 12, and 10 pt gives 13.33, so 13.
    const int pixels = font.pixelSize() > 0 ? font.pixelSize()
                                            : static_cast<int>(font.pointSizeF() * 96.0 / 72.0 + 0.5);
    settings.height = -pixels;
    settings.weight = static_cast<int>(font.weight());
    settings.italic = font.italic() ? 1 : 0;
    return settings;
}

bool RunDefaultFontCommand(QWidget* parent, const std::string& iniPath)
{
    bool chosen = false;
    const QFont font = QFontDialog::getFont(&chosen, ToQFont(ReadDefaultFont(iniPath)), parent,
                                            QStringLiteral("Default Font"));
    if (chosen)
        WriteDefaultFont(FromQFont(font), iniPath);
    // Tells whether the user chose a font, whatever the write returned.
    return chosen;
}
