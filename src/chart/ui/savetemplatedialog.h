#pragma once
// "Save Chart as Template": saves the layout of the open chart as a template of its database
// key under a title, a new one typed or an existing one chosen to be replaced. The title list
// holds the library's templates of the chart's key; OK is enabled once a title is there. A
// title that exists is replaced only after the user agreed; every failure to save is reported
// and the dialog stays open.

#include <QDialog>

#include <memory>
#include <vector>

class ChartDoc;
class TemplateLibrary;
struct CTCdbase_entry;

namespace Ui {
class SaveTemplateDialog;
}

class SaveTemplateDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kResourceId = 16;
    static constexpr int kHelpContext = 16;
    static constexpr int kMaxTitleLength = 255;

    // doc and library are not owned and must outlive the dialog.
    SaveTemplateDialog(QWidget* parent, ChartDoc* doc, TemplateLibrary* library);
    ~SaveTemplateDialog() override;

    void accept() override;

protected:
    virtual void ShowHelp();

private:
    void SetupWindow();
    void EvTitleChange();
    const CTCdbase_entry* SelectedEntry() const;
    bool ReportResult(int result);

    std::unique_ptr<Ui::SaveTemplateDialog> ui_;
    ChartDoc* doc_;
    TemplateLibrary* library_;
    std::vector<const CTCdbase_entry*> entries_;
};
