#pragma once
// The section toolbar of the records window for charts of "ADRD" records: one exclusive button
// per marked section of a record, the first the record's top. A button is enabled when the
// shown record has that section; pressing one asks the window to go there.

#include <QToolBar>

#include <map>
#include <string_view>

class QButtonGroup;
class QToolButton;

class SectionToolbar : public QToolBar {
    Q_OBJECT
public:
    // The section commands, the top of the record first.
    static constexpr int kTop = 201;
    static constexpr int kLast = 207;

    // The marker code of a section command; null for the top and unknown commands.
    static const char* MarkerCode(int command);
    // The section command of a marker code; 0 for a code the bar has no button for.
    static int CommandOf(std::string_view code);

    explicit SectionToolbar(QWidget* parent);

    void EnableSection(int command, bool on);
    bool IsSectionEnabled(int command) const;
    // Shows command's button pressed (the others released), without asking to go there.
    void Press(int command);
    int Pressed() const;
    QToolButton* Button(int command) const;

signals:
    void SectionChosen(int command);

private:
    QButtonGroup* group_;
    std::map<int, QToolButton*> buttons_;
};
