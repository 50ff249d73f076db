#pragma once
// The borderless multi-line editor laid over a cell while it is edited in place. Tab, Escape,
// Ctrl+Up and Ctrl+Down end the edit instead of being typed; the grid reads which one it was.

#include <QPlainTextEdit>

class EditCell : public QPlainTextEdit {
    Q_OBJECT
public:
    enum class EndKey { kNone, kTab, kBacktab, kCancel, kUp, kDown };

    explicit EditCell(QWidget* parent);
    EndKey GetEndKey() const { return endKey_; }

signals:
    // The user pressed one of the keys that end the edit.
    void EndRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    EndKey endKey_ = EndKey::kNone;
};
