#pragma once
// The about box: the program's logo with a line below it and the version text beside the OK
// button. The version text is the one given, or the build's version and date.

#include <QDialog>
#include <QPixmap>

#include <memory>
#include <optional>

namespace Ui {
class gxAboutDlg;
}

class gxAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit gxAboutDlg(QWidget* parent = nullptr, std::optional<QString> versionText = {});
    ~gxAboutDlg() override;

    QString VersionText() const;
    const QPixmap& Logo() const { return logo_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<Ui::gxAboutDlg> ui_;
    QPixmap logo_;
};

// The program's logo: its title on a banner, drawn at run time.
QPixmap DrawAboutLogo(const QString& title);
