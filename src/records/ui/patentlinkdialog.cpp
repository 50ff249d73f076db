/*
 * Loads the stored link settings into the controls when built and writes them back on OK. The
 * constructor also routes the button box: OK to accept, Cancel to reject, which writes nothing,
 * and Help to ShowHelp. accept closes through QDialog::accept only after both writes succeed.
 */
#include "records/ui/patentlinkdialog.h"

#include "ui_patentlinkdialog.h"

#include "platform/stringtable.h"
#include "platform/text.h"
#include "platform/ui/helpfile.h"
#include "records/patents/patentlinks.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

constexpr int kSaveFailedText = 15503;
constexpr int kHelpContext = 15500; // the dialog's resource id, its help topic

} // namespace

PatentLinkDialog::PatentLinkDialog(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::PatentLinkDialog>())
{
    // setupUi creates the controls, so it must run before any line that uses a member of ui_.
    ui_->setupUi(this);
    (IsLinkToMicroPatent() ? ui_->linkToMicroPatent : ui_->linkToDelphion)->setChecked(true);
    ui_->enableLinks->setChecked(ReadPatentLinksEnable());
    connect(ui_->buttonBox, &QDialogButtonBox::accepted, this, &PatentLinkDialog::accept);
    connect(ui_->buttonBox, &QDialogButtonBox::rejected, this, &PatentLinkDialog::reject);
    connect(ui_->buttonBox, &QDialogButtonBox::helpRequested, this, &PatentLinkDialog::ShowHelp);
}

// Defined here because the header only forward-declares the Ui class, and unique_ptr needs the
// complete type to delete it.
PatentLinkDialog::~PatentLinkDialog() = default;

void PatentLinkDialog::accept()
{
    // Both writes run before either result is tested, so a failed first one does not skip the
    // second.
    const bool linkTo = ui_->linkToMicroPatent->isChecked() ? SetLinkToMicroPatent()
                                                            : SetLinkToDelphion();
    const bool enable = WritePatentLinksEnable(ui_->enableLinks->isChecked());
    if (!linkTo || !enable) {
        ReportSaveFailure();
        return;
    }
    QDialog::accept();
}

void PatentLinkDialog::ReportSaveFailure()
{
    // The text is plain ASCII, so Latin-1 gives the same characters as the model's code page.
    QMessageBox::warning(this, windowTitle(), Cp1252ToQString(ResourceString(kSaveFailedText)));
}

void PatentLinkDialog::ShowHelp()
{
    ShowHelpFile(this, kHelpContext);
}
