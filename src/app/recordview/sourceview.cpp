// The records window: construction, layout, the list of the chart's rows, showing a record,
// moving through the list and the chart's notifications.

#include "app/recordview/sourceview.h"

#include "app/recordview/sectionmarkers.h"
#include "app/recordview/sectiontoolbar.h"
#include "app/recordview/viewframe.h"
#include "app/richtext/richtextcontrol.h"
#include "chart/document/chartdoc.h"
#include "chart/rows/row.h"
#include "platform/text.h"
#include "view/ui/window/chartviewwindow.h"
#include "view/ui/grid/navigationcontrolbar.h"

#include <QAbstractTextDocumentLayout>
#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>
#include <cstring>

SourceView::SourceView(ChartDoc& document, QWidget* parent, Row* initialRow)
    : QWidget(parent), document_(&document), initialRow_(initialRow)
{
    setObjectName(QStringLiteral("sourceView"));
    const char* code = document.GetSingleDBCode();
    // The null test comes first because strcmp must not be given a null pointer. The result
    // decides once, for the life of the window, whether the section toolbar exists; elsewhere
    // sections_ is null for other charts.
    adrd_ = code && std::strcmp(code, "ADRD") == 0;
    text_ = new RichTextControl(this);
    text_->setObjectName(QStringLiteral("recordText"));
    navigation_ = new NavigationControlBar(this, kListSelection);
    navigation_->setObjectName(QStringLiteral("recordNavigation"));
    // Clicks on the bar take the same way as menu commands, through RunCommand, so a command that
    // is disabled at that moment does nothing.
    connect(navigation_, &NavigationControlBar::Command, this, [this](int command) { RunCommand(command); });
    if (adrd_) {
        sections_ = new SectionToolbar(this);
        connect(sections_, &SectionToolbar::SectionChosen, this, [this](int command) { GoToSection(command); });
    }
    RegisterCommands();
    // Attaching comes last: from here on the document can call DocumentNotify, which uses the
    // widgets made above.
    document.AttachView(this);
}

SourceView::~SourceView()
{
    // Covers a window destroyed without a close event; after one, cleanedUp_ makes this second
    // call do nothing.
    Cleanup();
}

void SourceView::SetChartView(ChartViewWindow* chart)
{
    chart_ = chart;
}

ChartViewWindow* SourceView::Chart() const
{
    return chart_.data();
}

void SourceView::Setup()
{
    UpdateCaption();
    FillRecordList(initialRow_);
    const int initial = EntryOf(initialRow_);
    // Next looks from current_ + 1 on, so current_ is put one before the wanted entry: for entry 4
    // it becomes 3. A row that is null or not listed gives -1, and the search starts at entry 0.
    current_ = initial >= 0 ? initial - 1 : -1;
    Next(); // notifications are not on yet: the chart is at that row already
    notifying_ = true;
    UpdateButtons();
    LayoutChildren();
    text_->setFocus();
}

void SourceView::UpdateCaption()
{
    if (!document_)
        return;
    const QString caption = Cp1252ToQString(RecordsCaption(document_->GetChartTitle()));
    setWindowTitle(caption);
    if (QMdiSubWindow* frame = ViewFrameOf(this))
        frame->setWindowTitle(caption);
}

// --- The list

void SourceView::FillRecordList(const Row* row)
{
    entries_ = MakeRecordList(*document_);
    ResizeComboBox& items = navigation_->Items();
    // The box stays silent until the function returns, so neither refilling it nor setting the
    // selection below emits one of its signals.
    const QSignalBlocker quiet(&items);
    items.clear();
    for (const RecordListEntry& entry : entries_)
        items.addItem(Cp1252ToQString(entry.text));
    const int index = EntryOf(row);
    if (index >= 0)
        current_ = index;
    // When row is not listed the selection stays near its old place: current_ 7 with 5 entries
    // left selects 4, and an empty list gives -1. current_ itself is not limited here; RowsChanged
    // does that afterwards.
    navigation_->SetSelection(index >= 0 ? index : std::min(current_, EntryCount() - 1));
}

int SourceView::EntryOf(const Row* row) const
{
    if (!row)
        return -1;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].row == row)
            return static_cast<int>(i);
    return -1;
}

bool SourceView::SelectListItem(int index)
{
    if (index < 0 || index >= EntryCount())
        return false;
    navigation_->SetSelection(index);
    return true;
}

void SourceView::ShowListSelection()
{
    const int index = navigation_->GetSelection();
    if (index < 0 || index >= EntryCount())
        return;
    // current_ moves and the chart is told only once the record is really on screen.
    if (ShowRecord(index)) {
        current_ = index;
        Notify(kEventGoToRow, index);
    }
    UpdateButtons();
}

// Compares addresses only and never reads through row, so it can be asked about a row the chart no
// longer holds.
int SourceView::ModelRowOf(const Row* row) const
{
    RowList& rows = document_->GetRows();
    for (int r = 0; r < rows.Count(); ++r)
        if (rows.GetRow(r) == row)
            return r;
    return -1;
}

// --- Showing a record

bool SourceView::ShowRecord(int index)
{
    if (!document_ || index < 0 || index >= EntryCount())
        return false;
    Row* row = entries_[static_cast<std::size_t>(index)].row;
    // The record on screen is not rendered again, which keeps the reader's caret and scroll
    // position when the rows change around it. Code that needs a fresh rendering has to set shown_
    // to null first, as HideShownRow does.
    if (row == shown_)
        return true;
    // The list is rebuilt whenever the chart's rows change; a row it holds is looked for in the
    // chart all the same before it is read, so that a row taken out meanwhile is never touched.
    if (ModelRowOf(row) < 0)
        return false;
    // Rendering comes before any change to the control, so a failure leaves the old text and
    // shown_ in step with each other.
    const std::optional<std::string> rtf = renderer_.Render(*document_, *row);
    if (!rtf)
        return false;
    // The anchors go into the RTF before loading and are collected from the loaded document,
    // because an offset in the RTF bytes is not a position in the text.
    text_->SetTerBuffer(MarkSectionAnchors(*rtf));
    sectionPlaces_ = TakeSectionAnchors(*text_->document());
    text_->moveCursor(QTextCursor::Start);
    shown_ = row;
    searchFailed_ = false;
    if (adrd_)
        LoadSections();
    return true;
}

void SourceView::LoadSections()
{
    // Each section counts only where it follows the ones found before it.
    int from = 0;
    for (int command = SectionToolbar::kTop + 1; command <= SectionToolbar::kLast; ++command)
        sections_->EnableSection(command, false);
    for (const char* code : kSectionCodes) {
        const auto found = sectionPlaces_.find(code);
        // With places 40, 25 and 90 for three codes in order, the first sets from to 40, the
        // second lies before it and is dropped, and the third is kept. Dropped codes also leave
        // sectionPlaces_, so MoveToSection treats them as missing.
        const bool present = found != sectionPlaces_.end() && found->second >= from;
        if (present)
            from = found->second;
        else
            sectionPlaces_.erase(code);
        sections_->EnableSection(SectionToolbar::CommandOf(code), present);
    }
    sections_->EnableSection(SectionToolbar::kTop, true);
    const char* marker = SectionToolbar::MarkerCode(currentSection_);
    // currentSection_ is kept even when this record lacks the section: only the top button is
    // pressed, and a later record that has the section opens there again.
    const bool here = marker && sectionPlaces_.count(marker) != 0;
    sections_->Press(here ? currentSection_ : SectionToolbar::kTop);
    if (here)
        MoveToSection(currentSection_);
}

void SourceView::GoToSection(int command)
{
    if (!sections_)
        return;
    // Pressing 203 once only notes it in lastSection_; a second 203 straight after makes it the
    // section to open at. The sequence 203, 205, 203 changes nothing.
    if (command == lastSection_)
        currentSection_ = command;
    lastSection_ = command;
    sections_->Press(command);
    MoveToSection(command);
}

void SourceView::MoveToSection(int command)
{
    const char* marker = SectionToolbar::MarkerCode(command);
    const auto found = marker ? sectionPlaces_.find(marker) : sectionPlaces_.end();
    if (found == sectionPlaces_.end()) {
        text_->moveCursor(QTextCursor::Start);
        text_->verticalScrollBar()->setValue(0);
        return;
    }
    QTextCursor caret(text_->document());
    // characterCount includes the final paragraph separator, so count - 1 is the last position a
    // caret can take.
    caret.setPosition(std::min(found->second, text_->document()->characterCount() - 1));
    text_->setTextCursor(caret);
    // The section's first line goes to the top of the window.
    const QRectF block = text_->document()->documentLayout()->blockBoundingRect(caret.block());
    // The scroll bar limits the value to its range, so a section near the end of the record may
    // stand lower than the top.
    text_->verticalScrollBar()->setValue(static_cast<int>(block.top()));
}

// --- Moving

void SourceView::Previous()
{
    // Entries that cannot be shown are passed over: from 5, if 4 fails, 3 is tried. If none shows,
    // current_ stays and the chart is not told.
    for (int index = current_ - 1; index >= 0; --index)
        if (ShowRecord(index)) {
            MoveTo(index, kEventPreviousRow);
            break;
        }
    UpdateButtons();
}

void SourceView::Next()
{
    for (int index = std::max(current_ + 1, 0); index < EntryCount(); ++index)
        if (ShowRecord(index)) {
            MoveTo(index, kEventNextRow);
            break;
        }
    UpdateButtons();
}

void SourceView::MoveTo(int index, int event)
{
    // The index and the list are set before the notification, so whoever asks for CurrentIndex
    // while it runs gets the new entry.
    current_ = index;
    navigation_->SetSelection(index);
    Notify(event, index);
}

void SourceView::UpdateButtons()
{
    // The same conditions stand in RegisterCommands for the two commands and must be changed
    // together. With 5 entries, entry 0 allows only Next, entry 4 only Previous, and -1 neither.
    navigation_->EnablePrevious(current_ > 0);
    navigation_->EnableNext(current_ >= 0 && current_ < EntryCount() - 1);
}

void SourceView::Notify(int event, long value)
{
    if (notifying_ && document_ && chart_)
        document_->NotifyViews(event, value);
}

// --- The chart's notifications

void SourceView::DocumentNotify(int event, long value)
{
    (void)value;
    switch (event) {
    case kEventChartTitle:
        UpdateCaption();
        break;
    case kEventRowsColumns:
        RowsChanged();
        break;
    case kEventClose:
        DocumentGone();
        break;
    default:
        break;
    }
}

void SourceView::RowsChanged()
{
    if (!document_)
        return;
    // The old value is put back at the end instead of true, so a change of rows before Setup has
    // finished does not switch reporting on early.
    const bool notifying = notifying_;
    notifying_ = false;
    FillRecordList(shown_);
    if (entries_.empty()) {
        // Nothing left to show: no record of a hidden row stays on screen.
        current_ = -1;
        // With shown_ null, ShowRecord renders again when rows come back, even if it is the same
        // row.
        shown_ = nullptr;
        text_->clear();
    } else {
        // After HideShownRow the entry number counts, not the row. Hiding entry 3 of 6 shows the
        // new entry 3, the row that followed; hiding entry 5, the last, is brought down to 4 by
        // the clamp.
        if (pending_ >= 0)
            current_ = pending_;
        current_ = std::clamp(current_, 0, EntryCount() - 1);
        ShowRecord(current_);
        navigation_->SetSelection(current_);
    }
    pending_ = -1;
    notifying_ = notifying;
    UpdateButtons();
    update();
}

// --- Window life

void SourceView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutChildren();
}

void SourceView::LayoutChildren()
{
    const int width = this->width();
    const int barHeight = navigation_->sizeHint().height();
    navigation_->SetBarSize(barHeight, width);
    int top = barHeight;
    if (sections_) {
        const int height = sections_->sizeHint().height();
        sections_->setGeometry(0, top, width, height);
        top += height;
    }
    // A window lower than its bars gives the text height 0 instead of a negative one.
    text_->setGeometry(0, top, width, std::max(0, this->height() - top));
}

void SourceView::closeEvent(QCloseEvent* event)
{
    Cleanup();
    QWidget::closeEvent(event);
}

void SourceView::Cleanup()
{
    // Closing runs this from closeEvent and again from the destructor; the flag lets the chart be
    // told and the view detached only once.
    if (cleanedUp_)
        return;
    cleanedUp_ = true;
    if (findDialog_)
        findDialog_->close();
    if (!document_)
        return;
    if (chart_)
        document_->NotifyViews(kEventRecordViewClosed);
    document_->DetachView(this);
}

void SourceView::DocumentGone()
{
    if (document_)
        document_->DetachView(this);
    document_ = nullptr;
    entries_.clear();
    shown_ = nullptr;
    current_ = -1;
    // Set before CloseFrame, whose close event calls Cleanup: that call must return at once and
    // not turn to the document again. The row pointers were dropped above for the same reason,
    // since their chart is closing.
    cleanedUp_ = true;
    if (findDialog_)
        findDialog_->close();
    CloseFrame();
}
