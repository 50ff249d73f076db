/*
 * Shows the pages of a chart printout one at a time in a modal window, scaled to fit or enlarged.
 * The constructor measures the printer's page through a temporary print target, hands the same
 * measurements to the printout and the preview page, then builds the control bar and the scrolled
 * client. The current page range is not a member of the window: it lives in the printer's setup
 * data, which the constructor resets and paging changes. Paging ends in ShowPage, which refreshes
 * the buttons before the status text, while zooming and resizing end in LayOutPage, which computes
 * all geometry anew.
 */
#include "export/ui/previewwindow.h"

#include "export/print/chartprintout.h"
#include "export/ui/gxpreviewpage.h"
#include "export/ui/gxprinter.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// Free space kept at both ends of the page's limiting direction.
constexpr int kPageGap = 15;
// How much larger than the client a zoomed page is laid out.
constexpr double kZoomFactor = 2.0;

// Gives the largest size with the page's proportions that leaves the gap in the limiting
// direction. A page of 2100 x 2970 in a client of 800 x 600 is limited by height, since 1.33 >
// 0.71: the height is 600 - 30 = 570 and the width 570 * 2100 / 2970, cut to 403. Sides are kept
// at 1 or more, so a tiny client never gives a negative size.
QSize FitPage(QSize page, QSize client)
{
    // An empty page also covers the case that no print target could be made, and it keeps the
    // divisions below from meeting a zero height.
    if (page.isEmpty())
        return {0, 0};
    // Relatively wider client than page: the height limits, 15 free above and below.
    const bool heightLimits = double(client.width()) / std::max(1, client.height()) >
                              double(page.width()) / page.height();
    if (heightLimits) {
        const int h = std::max(1, client.height() - 2 * kPageGap);
        return {std::max(1, int(double(h) * page.width() / page.height())), h};
    }
    const int w = std::max(1, client.width() - 2 * kPageGap);
    return {w, std::max(1, int(double(w) * page.height() / page.width()))};
}

} // namespace

// The order matters: the bar's buttons and status label must exist before UpdateButtons and
// UpdateStatus, and the window takes its place before the page is first laid out for it.
PreviewWindow::PreviewWindow(QWidget* parent, ChartDoc& doc, GxPrinter& printer,
                             std::function<void()> printCommand, QString caption)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), doc_(doc), printer_(printer),
      printCommand_(std::move(printCommand)),
      printout_(std::make_unique<ChartPrintout>(doc, "Print Preview"))
{
    setWindowTitle(caption);
    setModal(true);

    // The printer's page as the printing device gives it; the printout lays out for it.
    std::unique_ptr<PrintTarget> device = printer_.MakeTarget();
    // Without a device the page size stays invalid and both resolutions stay 0; FitPage then
    // yields an empty page and the window still opens.
    if (device) {
        printerPage_ = device->PageSize();
        printerDpiX_ = device->DpiX();
        printerDpiY_ = device->DpiY();
    }
    PrintParams params;
    params.pageSize = printerPage_;
    params.dpiX = printerDpiX_;
    params.dpiY = printerDpiY_;
    printout_->SetPrintParams(params);

    PrintSetupData& setup = printer_.SetupData();
    // Starts at page 1 whatever range an earlier print left in the shared setup. The maximum of 1
    // is provisional until UpdateButtons asks the printout.
    setup.fromPage = setup.toPage = setup.minPage = setup.maxPage = 1;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(BuildControlBar(caption));

    client_ = new QScrollArea(this);
    // The sheet must keep the size LayOutPage gives it; a resizable widget would be stretched or
    // shrunk to the viewport by the scroll area.
    client_->setWidgetResizable(false);
    client_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    client_->setBackgroundRole(QPalette::Dark);
    client_->setStyleSheet(QStringLiteral("QScrollArea { background: rgb(128,128,128); }"));
    auto* sheet = new QWidget;
    sheet->setAutoFillBackground(false);
    page_ = new GxPreviewPage(sheet, *printout_, printerPage_, printerDpiX_, printerDpiY_, 1);
    // The scroll area takes ownership of the sheet, which was created without a parent.
    client_->setWidget(sheet);
    client_->viewport()->setStyleSheet(QStringLiteral("background: rgb(128,128,128);"));
    // The viewport can change size without the dialog doing so, for instance when a scroll bar
    // appears, so its own resize events are watched.
    client_->viewport()->installEventFilter(this);
    layout->addWidget(client_, 1);

    auto* closeKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(closeKey, &QShortcut::activated, this, &QDialog::reject);
    auto* altC = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_C), this);
    connect(altC, &QShortcut::activated, this, &QDialog::reject);
    auto* pageUp = new QShortcut(QKeySequence(Qt::Key_PageUp), this);
    connect(pageUp, &QShortcut::activated, this, &PreviewWindow::PreviousPage);
    auto* pageDown = new QShortcut(QKeySequence(Qt::Key_PageDown), this);
    connect(pageDown, &QShortcut::activated, this, &PreviewWindow::NextPage);

    PlaceOverParent(parent);
    UpdateButtons();
    UpdateStatus();
    LayOutPage();
}

PreviewWindow::~PreviewWindow() = default;

// Covers the client area with one pixel more on each side: a client of 800 x 600 at (100, 100)
// gives a window of 802 x 602 at (99, 99). Without a parent the window is 800 x 600 at the screen
// origin.
void PreviewWindow::PlaceOverParent(QWidget* parent)
{
    // The parent's client area: a main window's central widget, else the whole parent.
    QWidget* client = parent;
    if (auto* main = qobject_cast<QMainWindow*>(parent); main && main->centralWidget())
        client = main->centralWidget();
    QRect area(0, 0, 800, 600);
    if (client)
        area = QRect(client->mapToGlobal(QPoint(-1, -1)), client->size() + QSize(2, 2));
    setGeometry(area);
    // A fixed size and no frame: the window can be neither resized nor dragged.
    setFixedSize(area.size());
}

QWidget* PreviewWindow::BuildControlBar(const QString& caption)
{
    auto* bar = new QWidget(this);
    QFont gadgetFont = bar->font();
    gadgetFont.setPointSize(10);
    bar->setFont(gadgetFont);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 3, 4, 3);
    row->setSpacing(0);

    previous_ = new QPushButton(QStringLiteral("Previous"), bar);
    next_ = new QPushButton(QStringLiteral("Next"), bar);
    zoom_ = new QToolButton(bar);
    zoom_->setText(QStringLiteral("Zoom"));
    zoom_->setCheckable(true);
    status_ = new QLabel(bar);
    status_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    status_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Room for about 14 average characters keeps the buttons to the right from moving while the
    // text is shorter than that.
    status_->setMinimumWidth(status_->fontMetrics().averageCharWidth() * 14);
    print_ = new QPushButton(QStringLiteral("Print"), bar);
    close_ = new QPushButton(QStringLiteral("Close"), bar);
    // Without auto-default Enter does not press a button of the bar, and without focus a click on
    // one leaves the keyboard focus where it was.
    for (QPushButton* button : {previous_, next_, print_, close_}) {
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::NoFocus);
    }
    zoom_->setFocusPolicy(Qt::NoFocus);

    row->addWidget(previous_);
    row->addWidget(next_);
    row->addSpacing(6);
    row->addWidget(zoom_);
    row->addSpacing(12);
    row->addWidget(status_);
    row->addSpacing(20);
    row->addWidget(print_);
    row->addSpacing(6);
    row->addWidget(close_);
    row->addStretch(1);
    caption_ = new QLabel(caption, bar);
    row->addWidget(caption_);

    connect(previous_, &QPushButton::clicked, this, &PreviewWindow::PreviousPage);
    connect(next_, &QPushButton::clicked, this, &PreviewWindow::NextPage);
    connect(zoom_, &QToolButton::toggled, this, &PreviewWindow::SetZoom);
    connect(print_, &QPushButton::clicked, this, [this] {
        if (printCommand_)
            printCommand_();
    });
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    return bar;
}

int PreviewWindow::Run() { return exec(); }

int PreviewWindow::FirstShownPage() const { return printer_.SetupData().fromPage; }

int PreviewWindow::MaxPage() const { return printer_.SetupData().maxPage; }

bool PreviewWindow::ZoomedIn() const { return zoomed_; }

QString PreviewWindow::StatusText() const { return status_->text(); }

QRect PreviewWindow::PageGeometry() const { return page_->geometry(); }

QSize PreviewWindow::ClientSize() const { return client_->viewport()->size(); }

// The first and last page of the range move together, so the range stays one page wide. At the
// minimum page the call does nothing, which also covers the Page Up key, as the shortcut does not
// look at the button's state.
void PreviewWindow::PreviousPage()
{
    PrintSetupData& setup = printer_.SetupData();
    if (setup.fromPage > setup.minPage) {
        --setup.fromPage;
        --setup.toPage;
        ShowPage(setup.fromPage);
    }
}

// The maximum is fetched again before the comparison, so the step is checked against the
// printout's present page count and not the one stored at the last update.
void PreviewWindow::NextPage()
{
    UpdateButtons(); // refreshes the max page
    PrintSetupData& setup = printer_.SetupData();
    if (setup.toPage < setup.maxPage) {
        ++setup.fromPage;
        ++setup.toPage;
        ShowPage(setup.fromPage);
    }
}

void PreviewWindow::ShowPage(int page)
{
    page_->SetPage(page);
    paged_ = true;
    // UpdateButtons comes first because it stores the maximum page that UpdateStatus then prints.
    UpdateButtons();
    UpdateStatus();
}

// Serves both the Zoom button and callers in code. A caller that changes the state causes one
// nested call through toggled; that call finds the button already matching and goes no deeper. The
// outer call then repeats the layout with the same values.
void PreviewWindow::SetZoom(bool zoomed)
{
    if (zoom_->isChecked() != zoomed)
        zoom_->setChecked(zoomed); // comes back here through toggled
    zoomed_ = zoomed;
    paged_ = true;
    LayOutPage();
    UpdateStatus();
}

// Also writes the printout's page count into the shared setup, with at least 1 for a printout that
// reports none. On page 3 of 3 Previous is enabled and Next is not.
void PreviewWindow::UpdateButtons()
{
    PrintSetupData& setup = printer_.SetupData();
    setup.maxPage = std::max(1, printout_->GetDialogInfo().maxPage);
    previous_->setEnabled(setup.fromPage != 1);
    next_->setEnabled(setup.toPage != setup.maxPage);
}

void PreviewWindow::UpdateStatus()
{
    const PrintSetupData& setup = printer_.SetupData();
    status_->setText(paged_ ? QStringLiteral("Page %1 of %2").arg(setup.fromPage).arg(setup.maxPage)
                            : QStringLiteral("Page 1"));
}

// Sizes the sheet to hold the page and its gaps, but never smaller than the viewport, and centres
// the page on it. With a client of 800 x 600 and a fitted page of 403 x 570 the sheet is 800 x 600
// and the page sits at (198, 15). Zoomed, the page is 806 x 1140 and the sheet 836 x 1170, so the
// page sits at (15, 15) and both directions scroll.
void PreviewWindow::LayOutPage()
{
    // Resize events may come before the client and page exist, and resizing the sheet below can
    // lead back here through the event filter; both cases end at this test.
    if (!client_ || !page_ || laying_)
        return;
    // Scroll bars coming and going resize the viewport while the page is placed.
    laying_ = true;
    const QSize client = client_->viewport()->size();
    QSize pageSize = FitPage(printerPage_, client);
    if (zoomed_)
        pageSize = QSize(int(pageSize.width() * kZoomFactor), int(pageSize.height() * kZoomFactor));
    const QSize sheet(std::max(client.width(), pageSize.width() + 2 * kPageGap),
                      std::max(client.height(), pageSize.height() + 2 * kPageGap));
    client_->widget()->resize(sheet);
    page_->setGeometry((sheet.width() - pageSize.width()) / 2,
                       (sheet.height() - pageSize.height()) / 2, pageSize.width(),
                       pageSize.height());
    // A fitted page returns to the sheet's origin, as the position scrolled to while zoomed has no
    // meaning for it.
    if (!zoomed_) {
        client_->horizontalScrollBar()->setValue(0);
        client_->verticalScrollBar()->setValue(0);
    }
    laying_ = false;
}

// Only reacts to the resize and does not consume it; the base class decides what becomes of the
// event.
bool PreviewWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (client_ && watched == client_->viewport() && event->type() == QEvent::Resize && !laying_)
        LayOutPage();
    return QDialog::eventFilter(watched, event);
}

void PreviewWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    LayOutPage();
}
