#pragma once
// "Display Columns": the chart's columns after the first in a check list (checked: shown), in
// chart order; empty hidden columns are listed only with "Show Empty Columns". Apply writes
// the order and visibility into the chart (ColListModel) and keeps the box's state as
// [Preferences] ShowAllColumns.

#include "platform/ui/helpfile.h"
#include <QDialog>

#include <memory>

class ChartDoc;
class ColListModel;

namespace Ui {
class ColListView;
}

class ColListView : public QDialog {
    Q_OBJECT
public:
    static constexpr int kResourceId = 3;
    static constexpr int kHelpContext = 3;

    // chart must outlive the dialog.
    ColListView(QWidget* parent, ChartDoc& chart);
    ~ColListView() override;

    void accept() override;
    ColListModel& Model() { return *model_; }

protected:
    virtual void ShowHelp() { ShowHelpFile(this, kHelpContext); }

private:
    void FillList(int caret);
    void UpdateStatus();
    void SelectAll();
    void MoveCaret(int delta);
    void ShowEmptyClicked();

    std::unique_ptr<Ui::ColListView> ui_;
    std::unique_ptr<ColListModel> model_;
    bool showAllPreference_ = false;
};
