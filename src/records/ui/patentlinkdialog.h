#pragma once
// The options dialog of the full-text patent links: which outside service the links of HTML
// exports go to, and whether exports make them at all. It reads [PatentLinks] when it opens
// and writes it on OK only.

#include <QDialog>

#include <memory>

namespace Ui {
class PatentLinkDialog;
}

class PatentLinkDialog : public QDialog {
    Q_OBJECT
public:
    explicit PatentLinkDialog(QWidget* parent = nullptr);
    ~PatentLinkDialog() override;

    // Writes LinkTo and Enable from the controls and closes; when the INI file cannot be
    // written the dialog says so and stays open, so that no choice is silently lost.
    void accept() override;

protected:
    // Tells the user that the options were not saved.
    virtual void ReportSaveFailure();

private:
    void ShowHelp();

    std::unique_ptr<Ui::PatentLinkDialog> ui_;
};
