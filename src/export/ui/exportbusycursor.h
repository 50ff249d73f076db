#pragma once
// The busy cursor of an export run from one of the export dialogs: the standard wait cursor
// while the export runs, except over the dialog's Cancel and Help buttons, where the normal
// cursor comes back.

#include "records/waitcursor.h"

#include <QObject>
#include <QPointer>

#include <optional>
#include <vector>

class QWidget;

class ExportBusyCursor : public QObject {
public:
    // dialog: the export dialog whose button box holds the Cancel and Help buttons.
    explicit ExportBusyCursor(QWidget& dialog);
    ~ExportBusyCursor() override;
    ExportBusyCursor(const ExportBusyCursor&) = delete;
    ExportBusyCursor& operator=(const ExportBusyCursor&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowNormal();
    void ShowBusy();

    WaitCursor wait_;
    std::vector<QPointer<QWidget>> buttons_; // Cancel and Help
    std::optional<CursorToken> normal_;      // the normal cursor while over one of them
};
