/*
 * A read-only text view that loads RTF through a converter into its own Qt document; searches and
 * caret positions then refer to that document, not to the RTF bytes.
 */
#include "app/richtext/richtextcontrol.h"

#include "platform/richtext/rtfdocumentconverter.h"

#include <QTextCursor>
#include <QTextDocument>

RichTextControl::RichTextControl(QWidget* parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void RichTextControl::SetTerBuffer(std::string_view rtf)
{
    RtfDocumentConverter::Convert(rtf, *document());
    moveCursor(QTextCursor::Start);
}

bool RichTextControl::TerSearchReplace(const QString& text, int start, int& foundPosition, int& length)
{
    const QTextCursor found = document()->find(text, start);
    // Without a match the selection, foundPosition and length stay as they were.
    if (found.isNull())
        return false;
    setTextCursor(found);
    foundPosition = found.selectionStart();
    length = found.selectionEnd() - found.selectionStart();
    return true;
}

bool RichTextControl::TerGotoLine(const QString& text)
{
    if (text.isEmpty()) {
        moveCursor(QTextCursor::Start);
        return true;
    }
    const QTextCursor found = document()->find(text);
    if (found.isNull())
        return false;
    QTextCursor caret = found;
    // Setting the position drops the selection, leaving a bare caret in front of the match.
    caret.setPosition(found.selectionStart());
    setTextCursor(caret);
    ensureCursorVisible();
    return true;
}

int RichTextControl::GetTerCursorPos() const
{
    return textCursor().position();
}

void RichTextControl::DeselectTerText()
{
    QTextCursor caret = textCursor();
    caret.clearSelection();
    // textCursor gave a copy, so the change shows only once it is set back.
    setTextCursor(caret);
}
