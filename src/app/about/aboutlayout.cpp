/*
 * Computes the about box's geometry from sizes alone, without touching a widget.
 */
#include "app/about/aboutlayout.h"

#include <algorithm>

AboutLayout LayOutAbout(QSize logo, QSize button, int textHeight)
{
    AboutLayout layout;
    layout.dialog = QSize(logo.width() + 2, logo.height() + std::max(button.height(), textHeight) + 16);
    // Middle of the band below the logo: logo 200, button 24 and text 16 high give a dialog of 240
    // and a middle of 220.
    const int middle = (layout.dialog.height() + logo.height()) / 2;
    // The 22 leaves 8 pixels between text and button: with a logo 400 and a button 80 wide, the
    // text ends at 306 and the button starts at 314.
    layout.text = QRect(8, middle - textHeight / 2, logo.width() - button.width() - 22, textHeight);
    layout.button = QRect(QPoint(layout.dialog.width() - 8 - button.width(), middle - button.height() / 2),
                          button);
    return layout;
}
