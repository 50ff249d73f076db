// Find in the shown record: the records window's own Find dialog and Find Next over the find
// data the main frame shares with every records window (what to find, match case, whole word). Find Next after the end was reached
// starts again at the record's top.

#include "app/recordview/sourceview.h"

#include "app/richtext/richtextcontrol.h"
#include "platform/text.h"
#include "platform/ui/qtuiservices.h"
#include "platform/uiservices.h"

#include <QTextCursor>
#include <QTextDocument>

void SourceView::OpenFind()
{
    if (!findDialog_) {
        auto* dialog = new FindDialog(this, *findData_);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        connect(dialog, &FindDialogBase::FindReplaceRequested, this, [this] { OnFindRequest(); });
        findDialog_ = dialog;
    }
    findDialog_->show();
    findDialog_->raise();
    findDialog_->activateWindow();
}

void SourceView::OnFindRequest()
{
    if (findData_->Has(FindReplaceData::kDialogTerm) || !document_)
        return;
    FindInRecord(false);
}

void SourceView::FindInRecord(bool findNext)
{
    if (findData_->findText.empty() || !shown_)
        return;
    QTextDocument::FindFlags flags;
    if (findData_->Has(FindReplaceData::kMatchCase))
        flags |= QTextDocument::FindCaseSensitively;
    if (findData_->Has(FindReplaceData::kWholeWord))
        flags |= QTextDocument::FindWholeWords;
    // From the caret, which after a match stands at its end, so that the next match is found;
    // Find Next after a failed search starts again at the top.
    const int start = findNext && searchFailed_ ? 0 : text_->textCursor().selectionEnd();
    text_->DeselectTerText();
    const QTextCursor found = text_->document()->find(Cp1252ToQString(findData_->findText), start, flags);
    if (!found.isNull()) {
        text_->setTextCursor(found);
        text_->ensureCursorVisible();
        searchFailed_ = false;
        return;
    }
    searchFailed_ = true;
    std::unique_ptr<QtWidgetWindow> owner =
        std::make_unique<QtWidgetWindow>(findDialog_ && findDialog_->isVisible() ? static_cast<QWidget*>(findDialog_)
                                                                                  : static_cast<QWidget*>(this));
    MessageBoxRequest request;
    request.owner = owner.get();
    request.caption = "Find";
    request.text = start == 0 ? "Search string not found in record." : "Reached end of record.";
    request.icon = MessageIcon::Exclamation;
    UserInterface().ShowMessageBox(request);
}
