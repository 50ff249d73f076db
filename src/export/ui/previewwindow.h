#pragma once
// Print Preview: the chart printout shown one page at a time in a window that covers its
// parent's client area and runs modally. A control bar pages back and forth, zooms, sends
// Print to the chart view (the preview stays open) and closes. The page keeps the printer's
// page proportions; zoomed, it is larger than the client and scrolls.
//
// On Qt the window is a frameless dialog laid exactly over the parent's client area with a
// fixed size: it has no caption to drag and no border to resize; its caption text is the
// window title and is shown at the left of the control bar.

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

class ChartDoc;
class ChartPrintout;
class GxPreviewPage;
class GxPrinter;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;

class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    // printCommand sends Print to the chart view. The printout is the window's own, titled
    // "Print Preview".
    PreviewWindow(QWidget* parent, ChartDoc& doc, GxPrinter& printer,
                  std::function<void()> printCommand, QString caption);
    ~PreviewWindow() override;

    // Runs the window modally; the result is QDialog::Rejected once it is closed.
    int Run();

    // The page state (kept in the printer's setup data: from, to, min and max page).
    int FirstShownPage() const;
    int MaxPage() const;
    // The page's place in the client's scrolled area.
    QRect PageGeometry() const;
    QSize ClientSize() const;
    bool ZoomedIn() const;
    QString StatusText() const;
    QPushButton* PreviousButton() const { return previous_; }
    QPushButton* NextButton() const { return next_; }
    QToolButton* ZoomButton() const { return zoom_; }
    QPushButton* PrintButton() const { return print_; }
    QPushButton* CloseButton() const { return close_; }
    GxPreviewPage* Page() const { return page_; }

    void PreviousPage();
    void NextPage();
    void SetZoom(bool zoomed);

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The page is laid out again whenever the client's visible area changes size.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceOverParent(QWidget* parent);
    QWidget* BuildControlBar(const QString& caption);
    void ShowPage(int page);
    void UpdateButtons();
    void UpdateStatus();
    void LayOutPage();

    ChartDoc& doc_;
    GxPrinter& printer_;
    std::function<void()> printCommand_;
    std::unique_ptr<ChartPrintout> printout_;
    QSize printerPage_;
    int printerDpiX_ = 0;
    int printerDpiY_ = 0;
    QScrollArea* client_ = nullptr;
    GxPreviewPage* page_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    QToolButton* zoom_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* close_ = nullptr;
    QLabel* caption_ = nullptr;
    bool zoomed_ = false;
    bool laying_ = false;
    bool paged_ = false; // the status shows "of" once the page changed or zoomed
};
