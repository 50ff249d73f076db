#pragma once
// "Apply Chart Template" (and, while a chart is made, "Select Initial Chart Template"): the
// user picks one of the given templates, which is read from its file and handed to the
// caller. A template whose file has gone gives a message and no template.

#include <QDialog>

#include <memory>
#include <vector>

class ChartTemplate;
class TemplateLibrary;
struct CTCdbase_entry;

namespace Ui {
class ApplyChartView;
}

class ApplyChartView : public QDialog {
    Q_OBJECT
public:
    static constexpr int kResourceId = 15;
    static constexpr int kHelpContext = 15;
    static constexpr int kModeCreating = 0; // a chart is being made: Cancel asks first
    static constexpr int kModeOpenChart = 1;

    // The entries belong to library, which must outlive the dialog; result receives the
    // chosen template (null when it could not be read).
    ApplyChartView(QWidget* parent, const TemplateLibrary* library, std::vector<const CTCdbase_entry*> templates,
                   std::unique_ptr<ChartTemplate>* result, int mode);
    ~ApplyChartView() override;

    void accept() override;
    void reject() override;

protected:
    virtual void ShowHelp();

private:
    void SetupWindow();
    void EvSelChange();

    std::unique_ptr<Ui::ApplyChartView> ui_;
    const TemplateLibrary* library_;
    std::vector<const CTCdbase_entry*> templates_;
    std::unique_ptr<ChartTemplate>* result_;
    int mode_;
};
