/*
 * A single label fills the bar and holds the title, while the mouse handlers turn a left double
 * click or a released right button into a signal and then pass the event on to QWidget.
 */
#include "view/ui/window/gxcontrolbar.h"

#include "platform/text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace {
constexpr std::size_t kMaxText = 255;
constexpr int kPointSize = 10;
} // namespace

GXControlBar::GXControlBar(QWidget* parent) : QWidget(parent), text_(new QLabel(this))
{
    setObjectName("chartControlBar");
    QFont bold = font();
    bold.setPointSize(kPointSize);
    bold.setBold(true);
    setFont(bold);
    text_->setFont(bold);
    // As plain text, a title containing < or & is shown literally instead of being read as markup.
    text_->setTextFormat(Qt::PlainText);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The label passes its clicks on, so the bar itself sees double and right clicks.
    text_->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(text_, 1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void GXControlBar::SetText(const std::string& text)
{
    // The cut comes before the conversion, where one byte is one character: a 300-byte title loses
    // its last 45.
    text_->setText(Cp1252ToQString(text.size() > kMaxText ? text.substr(0, kMaxText) : text));
}

QString GXControlBar::Text() const
{
    return text_->text();
}

void GXControlBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit TitleRequested();
    QWidget::mouseDoubleClickEvent(event);
}

void GXControlBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        emit MenuRequested(event->globalPosition().toPoint());
    QWidget::mouseReleaseEvent(event);
}
