#pragma once
// Where the about box puts its logo, version text and OK button: the box is the logo's width
// plus 2 wide; below the logo a band as high as the taller of the text and the button plus
// 16, both centred on its middle line; the text at x 8, the button 8 pixels from the right.

#include <QRect>
#include <QSize>

struct AboutLayout {
    QSize dialog;
    QRect text;
    QRect button;
};

AboutLayout LayOutAbout(QSize logo, QSize button, int textHeight);
