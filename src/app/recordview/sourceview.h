#pragma once
// The records window (SourceView): the full analysed records of a chart, one at a time, in a
// read-only rich-text control, with a list of the chart's visible rows to pick from, Previous
// and Next, find, copy, print and export. It is opened by the chart window's Records command on
// the current row, follows the chart through the document's notifications (the title, rows
// hidden, shown or reordered, the document closing) and reports its own moves back (109 the
// row picked in the list, 110 one back, 111 one on, 105 when it closes) so that the chart's grid
// follows. Charts of the single database "ADRD" get a toolbar that jumps to the record's
// marked sections.
//
// Entries are the displayed rows of the chart: entry i is the grid's displayed row i.
//
// Module files: sourceview.cpp (the window, the list, showing a record, the notifications),
// sourceviewcommands.cpp (the command table), sourceviewfind.cpp (find in the record),
// recordlist.h (the list's entries and the caption), recordrenderer.h (a record's RTF),
// sectiontoolbar.h and sectionmarkers.h (the "ADRD" sections), viewframe.h (the MDI child
// around a view).

#include "app/recordview/recordlist.h"
#include "app/recordview/recordrenderer.h"
#include "chart/document/chartdocview.h"
#include "export/ui/exportdialog.h"
#include "platform/commandtarget.h"
#include "view/find/findreplacedata.h"
#include "view/ui/dialogs/finddialogs.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class ChartDoc;
class ChartViewWindow;
class NavigationControlBar;
class RichTextControl;
class Row;
class SectionToolbar;

class SourceView : public QWidget, public ChartDocView, public CommandTarget {
    Q_OBJECT
public:
    // The navigation list's selection command and the commands of the window's own.
    static constexpr int kListSelection = 103;
    static constexpr int kPrintRecord = 5031;
    static constexpr int kShowChart = 5056;
    static constexpr int kRecordsAgain = 5057;
    static constexpr int kClose = 24339;

    // A window on document showing initialRow (null: the first entry) once set up.
    SourceView(ChartDoc& document, QWidget* parent, Row* initialRow);
    ~SourceView() override;

    // The chart window that opened this one: commands go to it, moves are reported to it.
    void SetChartView(ChartViewWindow* chart);
    ChartViewWindow* Chart() const;
    // Once in its frame: caption, the list at the initial row, its record shown.
    void Setup();
    // Selects the entry in the list without showing it; false when there is no such entry.
    bool SelectListItem(int index);
    // Shows the entry the list has selected and tells the chart (the list's selection command).
    void ShowListSelection();
    // The entry of row (a displayed row of the chart), -1 when row is not listed.
    int EntryOf(const Row* row) const;
    // Export's settings (the INI file and what the dialogs remember while the program runs).
    void SetExportSettings(ExportSettings settings) { exportSettings_ = std::move(settings); }

    ChartDoc* Document() const { return document_; }
    int CurrentIndex() const { return current_; }
    int EntryCount() const { return static_cast<int>(entries_.size()); }
    const std::vector<RecordListEntry>& Entries() const { return entries_; }
    Row* ShownRow() const { return shown_; }
    bool IsAdrd() const { return adrd_; }
    int CurrentSection() const { return currentSection_; }
    RichTextControl& Text() const { return *text_; }
    NavigationControlBar& Navigation() const { return *navigation_; }
    SectionToolbar* Sections() const { return sections_; }
    // The find data: the window's own until it shares the main frame's (ShareFindData).
    FindReplaceData& FindData() { return *findData_; }
    void ShareFindData(FindReplaceData& data) { findData_ = &data; }
    FindDialog* OpenFindDialog() const { return findDialog_; }

    // Previous and Next: the nearest entry before (after) the current one that shows; the chart
    // is told (110, 111).
    void Previous();
    void Next();
    // A section command (201..207): goes to the section; pressed twice in a row, it becomes the
    // section every further record opens at.
    void GoToSection(int command);
    // Find in the shown record with the find data: a new search from the caret (findNext false)
    // or the next match; after a failed Find Next, from the record's top.
    void FindInRecord(bool findNext);

    // --- ChartDocView
    void DocumentNotify(int event, long value) override;

    // --- CommandTarget (sourceviewcommands.cpp)
    bool HandlesCommand(int command) const override;
    bool IsCommandEnabled(int command) const override;
    void RunCommand(int command) override;

    QSize sizeHint() const override { return {640, 520}; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Command {
        std::function<void()> run;
        std::function<bool()> enabled; // null: always
    };

    void UpdateCaption();
    // Fills the list from the chart and selects row's entry; current_ becomes its index (left
    // as it was when row is not listed).
    void FillRecordList(const Row* row);
    bool ShowRecord(int index);
    void LoadSections();
    // The caret to the section's place (the top for the top and a section the record lacks).
    void MoveToSection(int command);
    void MoveTo(int index, int event);
    void UpdateButtons();
    void RowsChanged();
    void LayoutChildren();
    // The document is closing: the window leaves it and closes.
    void DocumentGone();
    // The window leaves its document, telling the chart (105) that it closes.
    void Cleanup();
    void Notify(int event, long value);
    // The row's index in the chart's rows, -1 when the chart no longer has it.
    int ModelRowOf(const Row* row) const;
    // sourceviewfind.cpp
    void OpenFind();
    void OnFindRequest();
    // sourceviewcommands.cpp
    void RegisterCommands();
    void Add(int command, std::function<void()> run, std::function<bool()> enabled = {});
    void ForwardToChart(int command);
    bool ChartEnables(int command) const;
    void HideShownRow();
    void ActivateChart();
    void PrintRecord();
    void RunExport();
    void CloseFrame();

    ChartDoc* document_; // null once the document has gone
    Row* initialRow_;
    QPointer<ChartViewWindow> chart_;
    std::vector<RecordListEntry> entries_;
    int current_ = -1;
    int pending_ = -1;
    Row* shown_ = nullptr;
    bool adrd_ = false;
    int currentSection_ = 201;
    int lastSection_ = 0;
    std::map<std::string, int> sectionPlaces_;
    RichTextControl* text_ = nullptr;
    NavigationControlBar* navigation_ = nullptr;
    SectionToolbar* sections_ = nullptr;
    RecordRenderer renderer_;
    bool notifying_ = false;
    bool searchFailed_ = false;
    bool cleanedUp_ = false;
    FindReplaceData ownFindData_;
    FindReplaceData* findData_ = &ownFindData_; // never null
    QPointer<FindDialog> findDialog_;
    ExportSettings exportSettings_;
    std::map<int, Command> commands_;
};
