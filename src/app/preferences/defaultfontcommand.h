#pragma once
// The Default Font command of the Options menu: the font of new charts, kept in
// [DefaultFont] FontName, FontHeight (a negative height is a character height in pixels),
// FontWeight and FontItalic. OK writes all four as decimal numbers; Cancel writes nothing.

#include <string>

class QFont;
class QWidget;

struct DefaultFontSettings {
    std::string name = "Arial";
    int height = -12;
    int weight = 400;
    int italic = 0;
};

DefaultFontSettings ReadDefaultFont(const std::string& iniPath);
bool WriteDefaultFont(const DefaultFontSettings& font, const std::string& iniPath);

// The Qt font for the settings, and the settings for a chosen Qt font.
QFont ToQFont(const DefaultFontSettings& font);
DefaultFontSettings FromQFont(const QFont& font);

// Runs the "Default Font" font dialog on parent; true when the user chose a font.
bool RunDefaultFontCommand(QWidget* parent, const std::string& iniPath);
