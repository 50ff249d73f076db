/*
 * Shows one picture of a chart at a stepped or fitted zoom and answers the zoom, copy and chart
 * commands. Menu items, keys and clicks arrive as command ids in RunCommand, while the wheel goes
 * straight to a zoom step. Both ways change zoom_ and end in Repaint, which renders only when the
 * picture or the zoom differs from what was painted last. The document pointer is cleared when the
 * document closes, and the methods that use it check it first.
 */
#include "app/imageview/imageviewwindow.h"

#include "app/imageview/imageviewcommands.h"
#include "app/recordview/viewframe.h"
#include "app/imageview/imageviewmenu.h"
#include "app/imageview/imageviewresources.h"
#include "app/imageview/scrollingpicture.h"
#include "chart/document/chartdoc.h"
#include "platform/gxapp.h"
#include "platform/profile.h"
#include "platform/text.h"
#include "platform/uiservices.h"
#include "records/images/imagereference.h"
#include "view/ui/window/chartcommands.h"
#include "view/ui/window/chartviewwindow.h"

#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>

namespace {

bool ReadFitMayEnlarge()
{
    const gxApp* app = gxApp::Instance();
    // Without an application object, or without the setting, fitting does not enlarge.
    return app && GetPrivateProfileInt("Preferences", "ImageFitStretch", 0, app->IniPath()) != 0;
}

} // namespace

ImageViewWindow::ImageViewWindow(ChartDoc& document, QWidget* parent, const char* className, int closedEvent)
    : QWidget(parent),
      document_(&document),
      closedEvent_(closedEvent),
      fitMayEnlarge_(ReadFitMayEnlarge()),
      picture_(new ScrollingPicture(this))
{
    setObjectName(QString::fromLatin1(className));
    setFocusPolicy(Qt::StrongFocus);
    picture_->setObjectName(QStringLiteral("scrollingPicture"));
    picture_->SetPicture(ImagePlaceholder());
    // Clicks take the command path too, so the enabled check applies to them.
    connect(picture_, &ScrollingPicture::Clicked, this, [this] { RunCommand(ImageCmd::PictureClick); });
    connect(picture_, &ScrollingPicture::ContextMenuAsked, this, [this](QPoint at) { ShowContextMenu(at); });
    connect(picture_, &ScrollingPicture::WheelTurned, this, [this](int delta) { OnWheel(delta); });
    document.AttachView(this);
    // While this constructor runs, FittingActive is this class's own version, not an override;
    // each later fit or step sets the cursor again.
    UpdateZoomCursor();
}

ImageViewWindow::~ImageViewWindow()
{
    if (!document_)
        return;
    // Detached first, so the window does not receive its own closing notification.
    document_->DetachView(this);
    // The chart window forgets this window; the document is told only while the chart
    // window that opened it is there to hear it.
    if (chart_)
        document_->NotifyViews(closedEvent_, 0);
}

void ImageViewWindow::SetChartView(ChartViewWindow* chart)
{
    chart_ = chart;
}

ChartViewWindow* ImageViewWindow::ChartView() const
{
    return chart_;
}

ImageReference* ImageViewWindow::Image() const
{
    // Looked up anew on each call and not kept; number 0 means no picture.
    return document_ && imageNumber_ > 0 ? document_->GetImage(imageNumber_) : nullptr;
}

std::string ImageViewWindow::ChartTitle() const
{
    const char* title = document_ ? document_->GetChartTitle() : nullptr;
    // A std::string must not be built from a null pointer, so a missing title becomes an empty
    // one.
    return title ? title : "";
}

void ImageViewWindow::NotifyChart(int event, long value)
{
    if (document_ && chart_)
        document_->NotifyViews(event, value);
}

// --- Zoom

void ImageViewWindow::FitToWindow()
{
    // Stays empty when there is no picture, which FitZoom is told apart from a measured size.
    std::optional<std::array<int, 2>> size;
    if (ImageReference* image = Image()) {
        int measured[2] = {0, 0};
        image->GetSize(measured);
        size = std::array<int, 2>{measured[0], measured[1]};
    }
    const QSize area = FitArea();
    const int zoom = ImageZoom::FitZoom(area.width(), area.height(), size, fitMayEnlarge_);
    // paintedImage_ starts without a value, so the first fit cannot end here, even for picture
    // number 0.
    if (paintedImage_ == imageNumber_ && zoom == paintedZoom_) {
        // Nothing to paint anew: the steps stay where they were, the window fits all the same.
        zoom_.MarkFitted(zoom);
        AfterFit();
        UpdateZoomCursor();
        return;
    }
    // The zoom must be in place before Repaint, which compares it with the painted one.
    zoom_.TakeFit(zoom);
    AfterFit();
    UpdateZoomCursor();
    Repaint();
}

void ImageViewWindow::SetZoomStep(int n)
{
    // n counts the steps from 0: 0 is 66%, 4 is 400%.
    zoom_.SetZoomStep(n);
    UpdateZoomCursor();
    Repaint();
}

void ImageViewWindow::OnWheel(int delta)
{
    // No step means the turn changes nothing, and the zoom and the fit stay as they are.
    if (const std::optional<int> step = zoom_.WheelStep(delta))
        SetZoomStep(*step);
}

void ImageViewWindow::UpdateZoomCursor()
{
    // While the window fits, a click does not zoom, so the plain arrow is shown in place of a
    // magnifier.
    if (FittingActive())
        cursor_ = ZoomCursor::Arrow;
    else
        cursor_ = zoom_.Direction() > 0 ? ZoomCursor::ZoomIn : ZoomCursor::ZoomOut;
    if (cursor_ == ZoomCursor::Arrow)
        picture_->viewport()->setCursor(Qt::ArrowCursor);
    else
        picture_->viewport()->setCursor(ZoomCursorFor(zoom_.Direction()));
}

// --- Painting

QImage ImageViewWindow::Render()
{
    // A missing picture, a failed rendering and a null result all end as an empty image, which
    // Repaint replaces with the placeholder.
    if (ImageReference* image = Image())
        if (std::optional<QImage> rendered = image->GetDibAtZoom(zoom_.Zoom()); rendered && !rendered->isNull())
            return std::move(*rendered);
    return {};
}

void ImageViewWindow::Repaint()
{
    if (!document_)
        return;
    // Cleared by any repaint, so a zoom step set before the window is first shown is not
    // overwritten by the fit in showEvent.
    firstPaint_ = false;
    // A change of caption alone skips the rendering.
    if (paintedImage_ != imageNumber_ || paintedZoom_ != zoom_.Zoom()) {
        QImage rendered = Render();
        // Must be read before rendered is moved from in the next statement.
        showsPlaceholder_ = rendered.isNull();
        picture_->SetPicture(showsPlaceholder_ ? ImagePlaceholder() : std::move(rendered));
    }
    const QString caption = Cp1252ToQString(Caption());
    setWindowTitle(caption);
    // Inside the main frame the MDI child has a title of its own, which is set along with the
    // widget's.
    if (QMdiSubWindow* frame = ViewFrameOf(this))
        frame->setWindowTitle(caption);
    AfterRepaint();
    // Recorded for the placeholder too, so a picture that failed to render is not tried again
    // until its number or the zoom changes.
    paintedZoom_ = zoom_.Zoom();
    paintedImage_ = imageNumber_;
    picture_->viewport()->update();
}

void ImageViewWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The fit waits for the first showing and is not repeated when the window is hidden and shown
    // again.
    if (firstPaint_)
        FitToWindow();
}

// --- Input

void ImageViewWindow::keyPressEvent(QKeyEvent* event)
{
    // The typed text is compared, not the key code, so the number pad's plus and minus work as
    // well. "=" and "_" are accepted because on many keyboards they share keys with "+" and "-".
    const QString text = event->text();
    int command = 0;
    if (text == QLatin1String(" "))
        command = ImageCmd::ShrinkToFit;
    else if (text == QLatin1String("+") || text == QLatin1String("="))
        command = ImageCmd::ZoomIn;
    else if (text == QLatin1String("-") || text == QLatin1String("_"))
        command = ImageCmd::ZoomOut;
    if (command == 0) {
        // Other keys go to the base class, which lets them travel on to the parent.
        QWidget::keyPressEvent(event);
        return;
    }
    RunCommand(command);
    event->accept();
}

QMenu* ImageViewWindow::ShowContextMenu(QPoint globalPosition)
{
    QMenu* menu = BuildImageViewMenu(*this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // popup returns at once, so the returned pointer is good only until the menu closes.
    menu->popup(globalPosition);
    return menu;
}

// --- Commands

bool ImageViewWindow::HandlesCommand(int command) const
{
    switch (command) {
    case ChartCmd::Copy:
    case ImageCmd::ShrinkToFit:
    case ImageCmd::ZoomIn:
    case ImageCmd::ZoomOut:
    case ImageCmd::PictureClick:
    case ImageCmd::Chart:
    case ChartCmd::Records:
        return true;
    default:
        // The five zoom steps are told by their range, so their ids must stay contiguous.
        return command >= ImageCmd::Zoom66 && command <= ImageCmd::Zoom400;
    }
}

bool ImageViewWindow::IsCommandEnabled(int command) const
{
    if (!document_)
        return false;
    switch (command) {
    case ChartCmd::Copy:
        return Image() != nullptr;
    case ImageCmd::Chart:
        return chart_ != nullptr;
    case ChartCmd::Records:
        return chart_ && chart_->IsCommandEnabled(ChartCmd::Records);
    default:
        // The zoom commands are enabled whenever there is a document; an unknown id gives false.
        return HandlesCommand(command);
    }
}

void ImageViewWindow::RunCommand(int command)
{
    // This check also guards the cases below: Records uses chart_ without testing it, since the
    // command is enabled only with a chart.
    if (!IsCommandEnabled(command))
        return;
    switch (command) {
    case ChartCmd::Copy:
        Copy();
        return;
    case ImageCmd::ShrinkToFit:
        FitToWindow();
        return;
    case ImageCmd::ZoomIn:
        // At the end of the steps there is no value, and nothing is repainted.
        if (const std::optional<int> step = zoom_.ZoomInStep())
            SetZoomStep(*step);
        return;
    case ImageCmd::ZoomOut:
        if (const std::optional<int> step = zoom_.ZoomOutStep())
            SetZoomStep(*step);
        return;
    case ImageCmd::PictureClick:
        // Asks the virtual method and not zoom_, so a derived window can decide when a click
        // leaves the zoom alone.
        if (!FittingActive())
            SetZoomStep(zoom_.ClickStep());
        return;
    case ImageCmd::Chart:
        ActivateChart();
        return;
    case ChartCmd::Records:
        chart_->RunCommand(ChartCmd::Records);
        return;
    default:
        // The id's offset is the step: 5079 - 5077 = 2, which is 200%.
        if (command >= ImageCmd::Zoom66 && command <= ImageCmd::Zoom400)
            SetZoomStep(command - ImageCmd::Zoom66);
        return;
    }
}

std::optional<bool> ImageViewWindow::IsCommandChecked(int command) const
{
    if (command == ImageCmd::ShrinkToFit)
        return zoom_.IsFitting();
    // The step position is kept while the window fits, so fitting has to be excluded or two items
    // would claim the check.
    if (command >= ImageCmd::Zoom66 && command <= ImageCmd::Zoom400)
        return !zoom_.IsFitting() && zoom_.Position() == command - ImageCmd::Zoom66;
    return std::nullopt;
}

void ImageViewWindow::Copy()
{
    ImageReference* image = Image();
    // The message appears only when a picture is there and copying it fails.
    if (!image || image->CopyToClipboard())
        return;
    MessageBoxRequest request;
    request.owner = UserInterface().MainWindow();
    request.caption = "Copy Image";
    request.text = "There was a problem copying this image.";
    UserInterface().ShowMessageBox(request);
}

void ImageViewWindow::ActivateChart()
{
    if (chart_)
        ActivateViewFrame(chart_);
}

// --- Notifications

void ImageViewWindow::DocumentNotify(int event, long)
{
    if (!document_)
        return;
    if (event == kEventChartTitle) {
        // Picture and zoom are unchanged here, so this normally renews just the caption with the
        // new title.
        Repaint();
    } else if (event == kEventClose) {
        // The document goes now: nothing of it may be touched from here on.
        document_->DetachView(this);
        // With the pointer null, the destructor that runs later neither detaches again nor
        // notifies.
        document_ = nullptr;
        CloseSoon();
    }
}

void ImageViewWindow::CloseSoon()
{
    // Deleting the MDI child deletes this widget with it; without one the window itself goes.
    QWidget* frame = ViewFrameOf(this) ? static_cast<QWidget*>(ViewFrameOf(this)) : this;
    // deleteLater waits for the event loop, so hiding makes the window vanish now.
    frame->hide();
    frame->deleteLater();
}
