#pragma once
// "Display Rows": every row of the chart in a check list (checked: shown), in chart order;
// the user checks, moves and drags rows, and Apply writes the order and visibility into the
// chart (RowListModel). Apply with no row checked is refused with a message.

#include "platform/ui/helpfile.h"
#include <QDialog>

#include <memory>

class ChartDoc;
class RowListModel;

namespace Ui {
class RowListView;
}

class RowListView : public QDialog {
    Q_OBJECT
public:
    static constexpr int kResourceId = 10;
    static constexpr int kHelpContext = 10;

    // chart must outlive the dialog.
    RowListView(QWidget* parent, ChartDoc& chart);
    ~RowListView() override;

    void accept() override;
    RowListModel& Model() { return *model_; }

protected:
    virtual void ShowHelp() { ShowHelpFile(this, kHelpContext); }

private:
    void SetupWindow();
    void UpdateStatus();
    void SelectAll();
    void MoveCaret(int delta);

    std::unique_ptr<Ui::RowListView> ui_;
    std::unique_ptr<RowListModel> model_;
};
