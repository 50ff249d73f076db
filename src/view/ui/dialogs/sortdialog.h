#pragma once
// "Sort Rows": the user picks the sort keys of a chart, an ordered list of columns each with a
// direction, from the columns that can be sorted. The dialog edits only the SortOrder it is
// given; the chart view's sort operation commits it and sorts when the dialog returns
// Accepted ("&Sort"), so a cancelled dialog changes nothing in the chart. Keys are reordered
// by dragging them in "Sort Order:"; a double click adds or removes one.

#include "view/sort/sortdialogseam.h"

#include <QDialog>
#include <QIcon>

#include <memory>

class QListWidget;
class QPushButton;
class SortOrder;

namespace Ui {
class SortDialog;
}

class SortDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kResourceId = 11;
    static constexpr int kHelpContext = 11;

    // order must outlive the dialog.
    SortDialog(QWidget* parent, SortOrder& order);
    ~SortDialog() override;

    // What the dialog's buttons and lists do, also for tests.
    void AddSelected();
    void RemoveSelected();
    void ToggleSelectedDirection();
    void MoveKey(int from, int target);

protected:
    virtual void ShowHelp();

private:
    void Fill(int selectKey);
    void MakeDefault(QPushButton* button);
    void UpdateButtons();
    void KeysMoved(int from, int target);

    std::unique_ptr<Ui::SortDialog> ui_;
    SortOrder& order_;
    QIcon ascending_;
    QIcon descending_;
    bool filling_ = false;
};

// The sort operation's dialog as the chart window runs it.
class QtSortDialogSeam : public SortDialogSeam {
public:
    explicit QtSortDialogSeam(QWidget* parent) : parent_(parent) {}
    bool RunSortDialog(SortOrder& order) override;

private:
    QWidget* parent_;
};
