#pragma once
// "Row Properties": what the chart knows of a row's record (database, date, accession number,
// status) and the row's publisher URL, which the user may change. The caller's record
// (RowPropertyData) gets the URL only at OK.

#include <QDialog>

#include <memory>

struct RowPropertyData;

namespace Ui {
class RowPropertyDialog;
}

class RowPropertyDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kResourceId = 62;
    static constexpr int kMaxUrlLength = 950;

    // data must outlive the dialog.
    RowPropertyDialog(QWidget* parent, RowPropertyData& data);
    ~RowPropertyDialog() override;

    void accept() override;

private:
    void SetupWindow();
    void LimitUrl();

    std::unique_ptr<Ui::RowPropertyDialog> ui_;
    RowPropertyData& data_;
};
