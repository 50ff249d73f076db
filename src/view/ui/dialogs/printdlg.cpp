/*
 * Lets the user edit a copy of the print options, working_, and writes the caller's object only at
 * the end of accept. The constructor connects the controls to small handlers and then calls Fill;
 * a handler changes working_, and SetMode sets the Records box and the radios from it. The texts
 * of the two range edits stay out of working_: accept reads them through ReadRangeValue.
 * remembered_ refers to the caller's integer and is written at once, so it changes even when the
 * dialog is cancelled.
 */
#include "view/ui/dialogs/printdlg.h"

#include "ui_printdlg.h"

#include "export/print/recordnumber.h"
#include "export/print/stylelist.h"
#include "platform/text.h"
#include "platform/uiservices.h"

#include <QSignalBlocker>

namespace {

// The edits hold at most this many characters, as the range values are read.
constexpr int kRangeChars = 16;

} // namespace

CPrintDlg::CPrintDlg(QWidget* parent, PrintOptions& options, const StyleList& styles, int& rememberedMode,
                     std::function<void(QWidget*)> printSetup, std::function<void()> pageSetup)
    : QDialog(parent),
      ui_(std::make_unique<Ui::CPrintDlg>()),
      options_(options),
      styles_(styles),
      remembered_(rememberedMode),
      printSetup_(std::move(printSetup)),
      pageSetup_(std::move(pageSetup)),
      working_(options)
{
    ui_->setupUi(this);
    connect(ui_->printButton, &QPushButton::clicked, this, &CPrintDlg::accept);
    connect(ui_->cancelButton, &QPushButton::clicked, this, &CPrintDlg::reject);
    connect(ui_->helpButton, &QPushButton::clicked, this, [this] { ShowHelp(); });
    // Calling an empty std::function throws, so both setup callbacks are tested first.
    connect(ui_->printSetupButton, &QPushButton::clicked, this, [this] {
        if (printSetup_)
            printSetup_(this);
    });
    connect(ui_->pageSetupButton, &QPushButton::clicked, this, [this] {
        if (pageSetup_)
            pageSetup_();
        // The page setup callback gets no parent window, so the dialog makes itself the active
        // window again afterwards.
        activateWindow();
    });
    // clicked, textEdited and activated report user actions, not setChecked, setText or
    // setCurrentIndex, so SetMode can set the controls without coming back into these handlers.
    connect(ui_->chartCheck, &QCheckBox::clicked, this, [this] { ChartToggled(); });
    connect(ui_->recordsCheck, &QCheckBox::clicked, this, [this] { RecordsClicked(); });
    connect(ui_->currentRadio, &QRadioButton::clicked, this, [this] { RadioClicked(PrintOptions::kCurrentRecord); });
    connect(ui_->allRadio, &QRadioButton::clicked, this, [this] { RadioClicked(PrintOptions::kAllRecords); });
    connect(ui_->fromRadio, &QRadioButton::clicked, this, [this] { RadioClicked(PrintOptions::kRecordRange); });
    connect(ui_->fromEdit, &QLineEdit::textEdited, this, [this] { RangeEdited(); });
    connect(ui_->toEdit, &QLineEdit::textEdited, this, [this] { RangeEdited(); });
    connect(ui_->styleCombo, &QComboBox::activated, this, [this](int index) { StyleChosen(index); });
    ui_->fromEdit->setMaxLength(kRangeChars);
    ui_->toEdit->setMaxLength(kRangeChars);
    Fill();
}

CPrintDlg::~CPrintDlg() = default;

void CPrintDlg::Fill()
{
    filling_ = true;
    ui_->fromEdit->setText(QString::number(working_.from));
    // The end value kLastRecord is shown as a word; ReadRangeValue hands the same constant to
    // ParseRecordNumber.
    ui_->toEdit->setText(working_.to == PrintOptions::kLastRecord ? QStringLiteral("last")
                                                                  : QString::number(working_.to));
    ui_->styleCombo->clear();
    for (const StyleList::Entry& entry : styles_.Entries())
        ui_->styleCombo->addItem(Cp1252ToQString(entry.name));
    // A style index that the list does not have falls back to the first: with 5 styles, 7 becomes
    // 0. An empty list also gives 0, with the combo box disabled.
    if (working_.style < 0 || working_.style >= styles_.Count())
        working_.style = 0;
    ui_->styleCombo->setEnabled(styles_.Count() > 0);
    if (styles_.Count() > 0)
        ui_->styleCombo->setCurrentIndex(working_.style);
    ui_->chartCheck->setChecked(working_.chart);
    ui_->pageSetupButton->setEnabled(working_.chart);
    SetMode(working_.recordMode);
    filling_ = false;
}

// The null result for other values is also SetMode's test for whether a number is a record mode at
// all.
QRadioButton* CPrintDlg::RadioOf(int mode) const
{
    switch (mode) {
    case PrintOptions::kCurrentRecord:
        return ui_->currentRadio;
    case PrintOptions::kAllRecords:
        return ui_->allRadio;
    case PrintOptions::kRecordRange:
        return ui_->fromRadio;
    default:
        return nullptr;
    }
}

// The Records box and the radios always show the mode: checked with one radio for a record
// mode, unchecked with none for 0.
void CPrintDlg::SetMode(int mode)
{
    working_.recordMode = RadioOf(mode) ? mode : PrintOptions::kNoRecords;
    ui_->recordsCheck->setChecked(working_.recordMode != PrintOptions::kNoRecords);
    for (const int each : {PrintOptions::kCurrentRecord, PrintOptions::kAllRecords, PrintOptions::kRecordRange})
        RadioOf(each)->setChecked(each == working_.recordMode);
}

void CPrintDlg::ChartToggled()
{
    if (filling_)
        return;
    working_.chart = ui_->chartCheck->isChecked();
    ui_->pageSetupButton->setEnabled(working_.chart);
}

void CPrintDlg::RecordsClicked()
{
    if (filling_)
        return;
    // The stored mode decides, not the box, which Qt has already toggled by now; SetMode then sets
    // the box to match. Unchecking saves the mode first, so a range choice comes back as a range
    // at the next click.
    if (working_.recordMode != PrintOptions::kNoRecords) {
        remembered_ = working_.recordMode;
        SetMode(PrintOptions::kNoRecords);
    } else {
        SetMode(remembered_);
    }
}

void CPrintDlg::RadioClicked(int mode)
{
    if (filling_)
        return;
    SetMode(mode);
    if (mode == PrintOptions::kRecordRange)
        ui_->fromEdit->setFocus();
}

void CPrintDlg::RangeEdited()
{
    if (filling_)
        return;
    // Typing in either edit chooses the range mode; once it is chosen, further keystrokes change
    // nothing here.
    if (working_.recordMode != PrintOptions::kRecordRange)
        SetMode(PrintOptions::kRecordRange);
}

void CPrintDlg::StyleChosen(int index)
{
    if (filling_)
        return;
    // Choosing a record layout while no records are to be printed brings back the remembered
    // record mode.
    if (working_.recordMode == PrintOptions::kNoRecords)
        SetMode(remembered_);
    working_.style = index < 0 ? 0 : index;
}

int CPrintDlg::ReadRangeValue(int which)
{
    QLineEdit* edit = which == 0 ? ui_->fromEdit : ui_->toEdit;
    const int value = ParseRecordNumber(QStringToCp1252(edit->text().left(kRangeChars)), PrintOptions::kLastRecord);
    // A negative result marks text that is not valid. The whole text is selected, so that typing
    // replaces it.
    if (value < 0) {
        MessageBoxRequest box;
        box.caption = "Please check value";
        box.text = which == 0 ? "Record \"from\" value is not valid" : "Record \"to\" value is not valid";
        box.icon = MessageIcon::Information;
        UserInterface().ShowMessageBox(box);
        edit->setFocus();
        edit->selectAll();
    }
    return value;
}

void CPrintDlg::accept()
{
    // Starting from the caller's options keeps their old range when the mode is not a range.
    PrintOptions chosen = options_;
    chosen.recordMode = working_.recordMode;
    chosen.chart = working_.chart;
    if (working_.recordMode == PrintOptions::kRecordRange) {
        const int from = ReadRangeValue(0);
        // Returning at the first bad value gives one message at a time and leaves options_
        // untouched.
        if (from < 0)
            return;
        const int to = ReadRangeValue(1);
        if (to < 0)
            return;
        chosen.from = from;
        chosen.to = to;
    }
    chosen.style = working_.style;
    options_ = chosen;
    QDialog::accept();
}
