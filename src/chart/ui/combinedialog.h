#pragma once
// "Create Combined Chart": the open charts in one list, the charts to combine in a second
// list in the order the user puts them (by dragging; the first is the base of the combine),
// a short description of the chart last selected, and "&Create", which runs the Merger with
// a progress dialog. After a combine that succeeded the dialog closes with OK and
// GetResultPath names the new chart file, which the application opens as an untitled chart;
// a combine that failed is reported and the dialog stays open.

#include "chart/combine/mergeoptions.h"
#include "chart/document/chartinfo.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class ChartInfoDragListBox;
class ChartInfoListBox;
class QtWidgetWindow;

namespace Ui {
class MergeDialog;
}

class MergeDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kResourceId = 46;
    static constexpr int kHelpContext = 46;

    // charts: the open charts in the document manager's order. The options are read from the
    // program's INI file now.
    MergeDialog(QWidget* parent, std::vector<std::unique_ptr<ChartInfo>> charts);
    ~MergeDialog() override;

    const MergeOptions& Options() const { return options_; }
    // The new chart file after a combine that succeeded; empty before.
    const std::string& GetResultPath() const { return resultPath_; }
    // The charts of the right list in combine order.
    std::vector<const ChartInfo*> ChartsToCombine() const;
    const ChartInfo* CurrentChart() const { return current_; }
    // The description text of a chart (none: empty).
    static std::string Describe(const ChartInfo* chart);

protected:
    virtual void ShowHelp();

private:
    void SetupWindow(std::vector<std::unique_ptr<ChartInfo>> charts);
    void UpdateButtons();
    void Move(ChartInfoListBox& from, ChartInfoListBox& to);
    void SelectionChanged(ChartInfoListBox& list);
    void SetCurrent(const ChartInfo* chart);
    void CmCreate();
    void ShowStop(const std::string& text, const char* caption);

    std::unique_ptr<Ui::MergeDialog> ui_;
    std::unique_ptr<QtWidgetWindow> window_;
    MergeOptions options_;
    const ChartInfo* current_ = nullptr;
    std::string resultPath_;
};
