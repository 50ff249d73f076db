#pragma once
// A one-line text question: the chart title ("Set Title"), a row's accession number. The
// caller's text is replaced only at Apply; Cancel leaves it as it was.

#include "platform/ui/helpfile.h"
#include <QDialog>

#include <memory>
#include <string>

namespace Ui {
class TitleDlg;
}

class TitleDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kResourceId = 12;
    static constexpr int kHelpContext = 12;

    // text must outlive the dialog and is never made longer than maxLength characters. An
    // empty caption keeps "Set Title"; the prompt is the prompt, else the caption, else
    // "Enter new value:".
    TitleDlg(QWidget* parent, std::string& text, int maxLength, const std::string& caption = {},
             const std::string& prompt = {});
    ~TitleDlg() override;

    void accept() override;

protected:
    virtual void ShowHelp() { ShowHelpFile(this, kHelpContext); }

private:
    std::unique_ptr<Ui::TitleDlg> ui_;
    std::string& text_;
    int maxLength_;
};
