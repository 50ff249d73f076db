#pragma once
// A drop-down list whose box grows by 100 pixels while its list is open and gets its own
// geometry back when the list closes, however often it is opened.

#include <QComboBox>
#include <QRect>

class ResizeComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ResizeComboBox(QWidget* parent);
    void showPopup() override;
    void hidePopup() override;

private:
    QRect before_;
    bool open_ = false;
};
