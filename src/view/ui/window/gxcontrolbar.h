#pragma once
// The one-line bar above a chart's grid that shows the chart's title (with its databases).
// It only reports what the user did: a double click asks for the chart title command, a right
// click for the bar's menu at the mouse position; the chart window answers both.

#include <QWidget>

#include <string>

class QLabel;

class GXControlBar : public QWidget {
    Q_OBJECT
public:
    explicit GXControlBar(QWidget* parent);

    // The text is Windows-1252 bytes; at most 255 characters are shown.
    void SetText(const std::string& text);
    QString Text() const;

signals:
    void TitleRequested();
    void MenuRequested(QPoint globalPosition);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QLabel* text_;
};
