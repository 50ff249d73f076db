#pragma once
// "Print": what to print — the chart, records, or both — which records (the current one, all,
// or a range of visible rows with records) and in which record layout. The caller's options
// change only at "&Print"; an invalid range value is reported and the dialog stays open with
// the focus on it. "P&rint Setup..." and "P&age Setup..." run while the dialog stays open.

#include "platform/ui/helpfile.h"
#include "export/print/printoptions.h"

#include <QDialog>

#include <functional>
#include <memory>

class QRadioButton;
class StyleList;

namespace Ui {
class CPrintDlg;
}

class CPrintDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kResourceId = 42;
    static constexpr int kHelpContext = 13;

    // options, styles and rememberedMode must outlive the dialog. rememberedMode is the
    // record mode that the Records check box brings back after it was unchecked; it lasts
    // beyond the dialog. printSetup runs the printer's setup dialog over this dialog;
    // pageSetup sends Page Setup to the chart view. Either may be empty.
    CPrintDlg(QWidget* parent, PrintOptions& options, const StyleList& styles, int& rememberedMode,
              std::function<void(QWidget*)> printSetup = {}, std::function<void()> pageSetup = {});
    ~CPrintDlg() override;

    void accept() override;

    // What the controls show now (for tests).
    const PrintOptions& Working() const { return working_; }

protected:
    // The help file when it is installed, else the message that none is.
    virtual void ShowHelp() { ShowHelpFile(this, kHelpContext); }

private:
    void Fill();
    void SetMode(int mode);
    QRadioButton* RadioOf(int mode) const;
    void ChartToggled();
    void RecordsClicked();
    void RadioClicked(int mode);
    void RangeEdited();
    void StyleChosen(int index);
    // The value of a range edit; -1, after the message and with the focus on the edit, when
    // it is not valid.
    int ReadRangeValue(int which);

    std::unique_ptr<Ui::CPrintDlg> ui_;
    PrintOptions& options_;
    const StyleList& styles_;
    int& remembered_;
    std::function<void(QWidget*)> printSetup_;
    std::function<void()> pageSetup_;
    PrintOptions working_;
    bool filling_ = false; // notifications while the controls are filled are not the user's
};
