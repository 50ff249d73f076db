/*
 * Fills an editable title list from the library's templates for the chart's key, then builds a
 * template from the chart and saves it under the title in the box. SetupWindow prepares the
 * controls, EvTitleChange keeps OK in step with the title, and accept does the saving.
 * SelectedEntry decides between replacing a listed template and saving a new one, and ReportResult
 * turns the library's result code into a message or success.
 */
#include "chart/ui/savetemplatedialog.h"

#include "platform/ui/helpfile.h"
#include "ui_savetemplatedialog.h"

#include "chart/document/chartdoc.h"
#include "chart/templates/charttemplate.h"
#include "chart/templates/templatelibrary.h"
#include "platform/gxapp.h"
#include "platform/profile.h"
#include "platform/text.h"
#include "platform/uiservices.h"

#include <QPushButton>

#include <algorithm>

namespace {

constexpr const char* kExistsQuestion = "A template of that name already exists.\nDo you want to replace the template?";
constexpr const char* kNoFolderText =
    "The template directory was not present,\nand could not be created.  Create the\ndirectory 'template' in "
    "the installed\nlocation and then try saving again.";
constexpr const char* kNotWrittenText = "The template could not be written to the template directory.";

// [Debug] TemplatePageSetup: the page-setup check box is shown only when it is not 0.
bool ShowsPageSetupChoice()
{
    // Without an application object there is no settings file to ask, so the check box stays
    // hidden.
    const gxApp* app = gxApp::Instance();
    return app && GetPrivateProfileInt("Debug", "TemplatePageSetup", 0, app->IniPath()) != 0;
}

MessageAnswer Ask(const char* caption, const char* text, MessageButtons buttons, MessageIcon icon)
{
    MessageBoxRequest box;
    box.caption = caption;
    box.text = text;
    box.buttons = buttons;
    box.icon = icon;
    return UserInterface().ShowMessageBox(box);
}

} // namespace

SaveTemplateDialog::SaveTemplateDialog(QWidget* parent, ChartDoc* doc, TemplateLibrary* library)
    : QDialog(parent), ui_(std::make_unique<Ui::SaveTemplateDialog>()), doc_(doc), library_(library)
{
    ui_->setupUi(this);
    connect(ui_->buttonBox, &QDialogButtonBox::accepted, this, &SaveTemplateDialog::accept);
    connect(ui_->buttonBox, &QDialogButtonBox::rejected, this, &SaveTemplateDialog::reject);
    connect(ui_->buttonBox, &QDialogButtonBox::helpRequested, this, &SaveTemplateDialog::ShowHelp);
    connect(ui_->titleCombo, &QComboBox::currentIndexChanged, this, &SaveTemplateDialog::EvTitleChange);
    connect(ui_->titleCombo, &QComboBox::editTextChanged, this, &SaveTemplateDialog::EvTitleChange);
    SetupWindow();
}

SaveTemplateDialog::~SaveTemplateDialog() = default;

void SaveTemplateDialog::SetupWindow()
{
    const char* key = doc_->GetTemplateKey();
    // A chart without a template key gets an empty list, but a title can still be typed.
    if (key)
        entries_ = library_->GetTemplatesFor(key);
    std::sort(entries_.begin(), entries_.end(),
              [](const CTCdbase_entry* a, const CTCdbase_entry* b) { return a->title < b->title; });
    // Each item carries its index into the sorted entries_, which SelectedEntry reads back.
    // Reordering entries_ after this loop would make titles point at the wrong templates.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        ui_->titleCombo->addItem(Cp1252ToQString(entries_[i]->title), static_cast<qulonglong>(i));
    // Qt selects the first item added to an empty combo box. Clearing index and text keeps the
    // dialog from opening with a template already picked for replacement.
    ui_->titleCombo->setCurrentIndex(-1);
    ui_->titleCombo->setEditText(QString());
    std::string name = doc_->GetDatabaseNames(", ", 2).value_or("");
    if (doc_->GetDatabases().Count() > 1 && key)
        name += key;
    ui_->databaseName->setText(Cp1252ToQString(name));
    ui_->includePageSetup->setChecked(true);
    ui_->includePageSetup->setVisible(ShowsPageSetupChoice());
    // The title signals are connected before SetupWindow runs, so filling the list may already
    // have enabled OK. This line therefore comes last.
    ui_->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
}

void SaveTemplateDialog::EvTitleChange()
{
    const bool chosen = SelectedEntry() != nullptr || !ui_->titleCombo->currentText().isEmpty();
    ui_->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(chosen);
}

// The listed template whose title the combo box shows, or null for a typed title.
const CTCdbase_entry* SaveTemplateDialog::SelectedEntry() const
{
    const int index = ui_->titleCombo->currentIndex();
    // An editable combo box can keep its current index while the user types something else.
    // Comparing the texts keeps a changed title from replacing the template picked before.
    if (index < 0 || ui_->titleCombo->itemText(index) != ui_->titleCombo->currentText())
        return nullptr;
    const auto at = ui_->titleCombo->itemData(index).toULongLong();
    return at < entries_.size() ? entries_[at] : nullptr;
}

// True when saved; otherwise the failure was shown.
bool SaveTemplateDialog::ReportResult(int result)
{
    // Of the failures only kNoFolder has a text of its own; all other codes share the general
    // message.
    if (result == TemplateLibrary::kSaved)
        return true;
    if (result == TemplateLibrary::kNoFolder)
        Ask("Unable to create directory", kNoFolderText, MessageButtons::Ok, MessageIcon::Information);
    else
        Ask("Save Chart as Template", kNotWrittenText, MessageButtons::Ok, MessageIcon::Exclamation);
    return false;
}

void SaveTemplateDialog::accept()
{
    QPushButton* ok = ui_->buttonBox->button(QDialogButtonBox::Ok);
    ok->setEnabled(false);
    ChartTemplate made;
    doc_->MakeTemplate(made, false);
    // The title is cut after conversion to code page 1252, where a character is one byte, so the
    // cut at 255 cannot split one.
    made.SetTitle(QStringToCp1252(ui_->titleCombo->currentText()).substr(0, kMaxTitleLength).c_str());
    // When the check box is hidden it keeps the tick from SetupWindow, so the page setup stays in
    // the template.
    if (!ui_->includePageSetup->isChecked())
        made.SetPageSetup(nullptr);
    bool saved = false;
    // A listed title is saved over its own entry without a further question. A typed one goes
    // through SaveNewTemplate, whose kExists result leads to the question; answering No leaves
    // saved false, and the dialog stays open with OK enabled again.
    if (const CTCdbase_entry* entry = SelectedEntry()) {
        saved = ReportResult(library_->SaveTemplate(made, entry));
    } else {
        const int result = library_->SaveNewTemplate(made);
        if (result == TemplateLibrary::kExists) {
            if (Ask("Confirmation", kExistsQuestion, MessageButtons::YesNo, MessageIcon::Question) == MessageAnswer::Yes)
                saved = ReportResult(library_->SaveTemplate(made, nullptr));
        } else {
            saved = ReportResult(result);
        }
    }
    if (saved)
        QDialog::accept();
    else
        ok->setEnabled(true);
}

void SaveTemplateDialog::ShowHelp()
{
    ShowHelpFile(this, kHelpContext);
}
