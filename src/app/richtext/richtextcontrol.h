#pragma once
// The rich-text control of the record view and the record printout: a record's RTF is
// loaded (replacing what was shown), shown read-only, searched, selected and copied.

#include <QTextEdit>

#include <string_view>

class RichTextControl : public QTextEdit {
    Q_OBJECT
public:
    explicit RichTextControl(QWidget* parent = nullptr);

    // Loads rtf (Windows-1252 bytes) in place of the text shown.
    void SetTerBuffer(std::string_view rtf);
    // Finds text from position start on; on success selects it and gives its position and
    // length.
    bool TerSearchReplace(const QString& text, int start, int& foundPosition, int& length);
    // Moves the caret to the first occurrence of text (to the top for an empty text); false
    // when it is not found.
    bool TerGotoLine(const QString& text);
    int GetTerCursorPos() const;
    void DeselectTerText();
};
