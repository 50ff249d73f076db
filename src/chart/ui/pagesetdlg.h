#pragma once
// The "Page Setup" dialog: edits a chart's page setup and
// hands the chosen orientation and paper to the printer. It works on a copy; nothing reaches
// the chart's page setup or the printer until OK has checked everything (margins against the
// page, no negative margin, a paper size chosen, a scale or page count of at least 1). A
// refused setting is reported in a message box captioned "Grallix" and the dialog stays open
// with the focus on the control concerned.

#include "chart/page/pagesetupprinter.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class QLineEdit;

namespace Ui {
class PageSetDlg;
}

class PageSetDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kResourceId = 18;
    static constexpr int kHelpContext = 18;

    // page and printer are not owned and must outlive the dialog; printer may be null (no
    // papers, nothing applied).
    PageSetDlg(QWidget* parent, PageSetupPrinter* printer, PgData* page);
    ~PageSetDlg() override;

    void accept() override;

    // A margin as the dialog shows it: two decimals without a zero before the point, then the
    // inch mark or " cm" (".50\"", "1.27 cm").
    static std::string FormatMargin(double value, int units);
    // The value of a margin edit's text: an optional sign, then the leading run of digits and
    // decimal points (at most 16 characters) as a decimal number; 0 when there is none.
    static double ParseMargin(const std::string& text);

    // The working copy (what the controls show), for tests.
    const PgData& WorkingCopy() const { return *working_; }

protected:
    // The help file when it is installed, else the message that none is.
    virtual void ShowHelp();

private:
    void SetupWindow();
    void ShowMargins();
    void ConvertMargins(int units);
    void SelectScaling(int mode, bool focus);
    void Refuse(PageSetupProblem problem, QWidget* focus);
    QLineEdit* MarginEdit(int index) const;

    std::unique_ptr<Ui::PageSetDlg> ui_;
    PgData* page_;
    PageSetupPrinter* printer_;
    std::unique_ptr<PgData> working_;
    std::vector<PaperInfo> papers_;
};
