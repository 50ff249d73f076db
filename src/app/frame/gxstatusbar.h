#pragma once
// The main frame's status bar: one message text (the menu hints and the program's messages)
// in a 10-point font.

#include <QStatusBar>

class GxStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit GxStatusBar(QWidget* parent = nullptr);
    void SetText(const QString& text);
    QString Text() const;
};
