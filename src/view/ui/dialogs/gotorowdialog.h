#pragma once
// "Go To Row": asks for a row number (as displayed, from 1). The caller's number is replaced
// only at Apply; text that is no number gives 0.

#include "platform/ui/helpfile.h"
#include <QDialog>

#include <memory>

namespace Ui {
class GoToRowDialog;
}

class GoToRowDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kResourceId = 58;
    static constexpr int kHelpContext = 58;
    static constexpr int kMaxDigits = 5;

    // number may be null (the edit starts empty and Apply stores nothing).
    GoToRowDialog(QWidget* parent, int* number);
    ~GoToRowDialog() override;

    void accept() override;

protected:
    virtual void ShowHelp() { ShowHelpFile(this, kHelpContext); }

private:
    std::unique_ptr<Ui::GoToRowDialog> ui_;
    int* number_;
};
