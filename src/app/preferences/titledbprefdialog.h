#pragma once
// The "Chart Title Preferences" dialog (dialog 63) of the Options menu: how database names
// appear in chart titles. OK writes the choice; the application then tells every open
// document, so that every view shows its title again.

#include <QDialog>

#include <memory>

namespace Ui {
class TitleDBPrefDialog;
}

class TitleDBPrefDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 63;
    static constexpr int kTitleChangedEvent = 101; // the view notification of a new title

    explicit TitleDBPrefDialog(QWidget* parent = nullptr);
    ~TitleDBPrefDialog() override;

    void accept() override;

private:
    std::unique_ptr<Ui::TitleDBPrefDialog> ui_;
};
