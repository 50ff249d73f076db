/*
 * Draws the logo in code and shows it in a dialog of fixed size. The constructor fills the widgets
 * first, then measures them, and hands the sizes to LayOutAbout for the placing. The logo is no
 * widget: it is kept as a pixmap, and paintEvent puts it at the top left, the area the layout
 * leaves free for it.
 */
#include "app/about/gxaboutdlg.h"

#include "ui_gxaboutdlg.h"

#include "app/about/aboutlayout.h"
#include "app/about/projectrcversion.h"
#include "platform/gxapp.h"
#include "platform/text.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

QPixmap DrawAboutLogo(const QString& title)
{
    QPixmap logo(400, 200);
    QPainter painter(&logo);
    QLinearGradient sky(0, 0, 0, 200);
    sky.setColorAt(0, QColor(18, 52, 100));
    sky.setColorAt(1, QColor(60, 120, 180));
    painter.fillRect(logo.rect(), sky);
    painter.setPen(QColor(255, 255, 255, 60));
    for (int x = 20; x < 400; x += 24)
        painter.drawLine(x, 130, x, 180); // the chart's columns
    for (int y = 130; y <= 180; y += 10)
        painter.drawLine(20, y, 380, y);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(30);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(0, 30, 400, 80), Qt::AlignCenter | Qt::TextWordWrap, title);
    return logo;
}

gxAboutDlg::gxAboutDlg(QWidget* parent, std::optional<QString> versionText)
    : QDialog(parent), ui_(std::make_unique<Ui::gxAboutDlg>())
{
    ui_->setupUi(this);
    const gxApp* app = gxApp::Instance();
    // Without an application object the box still opens, under the fixed title.
    const QString title = Cp1252ToQString(app ? app->GetIdentity().ApplicationTitle() : "Vorlin Grallix");
    setWindowTitle(title);
    logo_ = DrawAboutLogo(title);
    // An empty string that is passed in counts as given and is shown as it is; only a missing
    // value brings in the build's version.
    ui_->versionText->setText(versionText ? *versionText
                                          : QString::fromStdString(ProjectRCVersion().VersionText()));
    connect(ui_->okButton, &QPushButton::clicked, this, &QDialog::accept);

    // Measured after the text is set, because the label's size hint depends on its text.
    const QSize button = ui_->okButton->sizeHint();
    const AboutLayout layout = LayOutAbout(logo_.size(), button, ui_->versionText->sizeHint().height());
    setFixedSize(layout.dialog);
    ui_->versionText->setGeometry(layout.text);
    ui_->okButton->setGeometry(layout.button);
    // Centred on the area free of task bars; without a screen the position is left to the window
    // system.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
}

// Defined here because unique_ptr needs the complete Ui::gxAboutDlg to delete it, and the header
// only declares that class.
gxAboutDlg::~gxAboutDlg() = default;

QString gxAboutDlg::VersionText() const
{
    return ui_->versionText->text();
}

void gxAboutDlg::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.drawPixmap(0, 0, logo_);
    // The logo fills rows 0 to 199, so the line at y 200 lies directly below it.
    painter.drawLine(0, logo_.height(), logo_.width(), logo_.height());
}
