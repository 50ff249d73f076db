#pragma once
// What the Display Columns dialog works on: the chart's columns as a check list in chart order
// (checked: shown). The first column is never listed; it is set aside and keeps its place and
// visibility. Unless empty columns are shown, a column that is empty and hidden is not listed
// either: it rides along as a child of the listed item before it (or of the first column), so
// that it stays right after that column whatever is moved. Apply writes the order, with the
// columns' entries of the column offset table, and the visibility into the chart.

#include <string>
#include <vector>

class ChartDoc;
class Column;

// A column made by the user ("^" tag) or by the program ("#" tag other than "#RNUM" and
// "#LINK").
bool IsAddedColumnTag(const char* tag);

struct ColListItem {
    Column* column = nullptr;
    std::string text;   // the title, followed by "  (empty)" for an empty column
    std::string source; // database abbreviation, "User" or "Vorlin" when the source column is on
    bool empty = false;
    bool visible = true; // visibility when made; the stored choice while out of the list
    bool checked = true;
    bool user = false; // the source is "User" or "Vorlin"
    std::vector<ColListItem> children;
};

class ColListModel {
public:
    // showAll: [Preferences] ShowAllColumns, every column listed from the start.
    ColListModel(ChartDoc& chart, bool showAll);

    int Count() const { return static_cast<int>(items_.size()); }
    const ColListItem& Item(int index) const { return items_[static_cast<std::size_t>(index)]; }
    const ColListItem& Aside() const { return aside_; }
    void SetChecked(int index, bool checked);
    int CheckedCount() const;
    void SelectAll();
    bool Move(int from, int to);
    bool OrderChanged() const { return orderChanged_; }
    void SetOrderChanged() { orderChanged_ = true; }

    bool HasSourceColumn() const { return sourceColumn_; }
    // The "Show Empty Columns" box is offered only when some column is empty and hidden.
    bool OffersEmptyColumns() const { return offersEmpty_; }
    bool ShowsEmptyColumns() const { return showEmpty_; }
    // Lists the empty hidden columns (on) or takes the unchecked empty ones out again (off);
    // returns the index the item at caret has afterwards (-1 when it left the list).
    int ShowEmptyColumns(bool on, int caret);
    // "%4d columns, %4d selected".
    std::string StatusText() const;

    // Writes order and visibility; a real change marks the chart modified and has the views
    // rebuilt. Returns whether anything changed.
    bool Apply();

private:
    ColListItem MakeItem(Column& column) const;
    static std::string ItemText(const ColListItem& item);
    void SetShown(ColListItem& item);

    ChartDoc& chart_;
    ColListItem aside_;
    std::vector<ColListItem> items_;
    bool sourceColumn_ = false;
    bool offersEmpty_ = false;
    bool showEmpty_ = false;
    bool orderChanged_ = false;
};
