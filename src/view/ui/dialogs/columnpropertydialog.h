#pragma once
// "Column Properties": a column's title, width, sort type and full-text link setting. The
// caller's record (ColumnPropertyData) is written only at OK, with "unchanged" where the user
// left a value as it was.

#include "platform/ui/helpfile.h"
#include <QDialog>

#include <memory>

struct ColumnPropertyData;

namespace Ui {
class ColumnPropertyDialog;
}

class ColumnPropertyDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kResourceId = 60;
    static constexpr int kHelpContext = 60;

    // data must outlive the dialog.
    ColumnPropertyDialog(QWidget* parent, ColumnPropertyData& data);
    ~ColumnPropertyDialog() override;

    void accept() override;

protected:
    virtual void ShowHelp() { ShowHelpFile(this, kHelpContext); }

private:
    void SetupWindow();

    std::unique_ptr<Ui::ColumnPropertyDialog> ui_;
    ColumnPropertyData& data_;
};
