#pragma once
// The modeless "Find" and "Replace" dialogs that the main frame owns and shares between all
// chart views. Each button writes the dialog's texts and options into the shared
// FindReplaceData with the request's flag and then signals FindReplaceRequested; the frame
// hands the request to the active chart view (ChartView::EvFindReplace). Closing the dialog
// sends a request with the dialog-closing flag.

#include <QDialog>

#include <memory>

struct FindReplaceData;
class QCheckBox;
class QLineEdit;

namespace Ui {
class FindDialog;
class ReplaceDialog;
}

// What the two dialogs share: the texts and options written into the data.
class FindDialogBase : public QDialog {
    Q_OBJECT
public:
    FindReplaceData& Data() const { return data_; }
    // Sends a request with the flag, the options and the texts as the dialog shows them.
    void Request(int flag);

signals:
    void FindReplaceRequested();

protected:
    FindDialogBase(QWidget* parent, FindReplaceData& data);
    // The subclass's widgets, after its form was set up.
    void Attach(QLineEdit* find, QLineEdit* replace, QCheckBox* wholeWord, QCheckBox* matchCase);
    void reject() override;
    void UpdateButtons();
    virtual void EnableRequests(bool on) = 0;

private:
    FindReplaceData& data_;
    QLineEdit* find_ = nullptr;
    QLineEdit* replace_ = nullptr;
    QCheckBox* wholeWord_ = nullptr;
    QCheckBox* matchCase_ = nullptr;
};

class FindDialog : public FindDialogBase {
    Q_OBJECT
public:
    // data must outlive the dialog.
    FindDialog(QWidget* parent, FindReplaceData& data);
    ~FindDialog() override;

private:
    void EnableRequests(bool on) override;
    std::unique_ptr<Ui::FindDialog> ui_;
};

class ReplaceDialog : public FindDialogBase {
    Q_OBJECT
public:
    ReplaceDialog(QWidget* parent, FindReplaceData& data);
    ~ReplaceDialog() override;

private:
    void EnableRequests(bool on) override;
    std::unique_ptr<Ui::ReplaceDialog> ui_;
};
