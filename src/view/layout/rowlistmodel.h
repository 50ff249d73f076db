#pragma once
// What the Display Rows dialog works on: every row of the chart, hidden ones included, as a
// check list in chart order (checked: shown). The dialog moves and checks items; Apply writes
// the new order, with the rows' entries of the row offset table, and the visibility into the
// chart. Nothing in the chart changes before Apply.

#include <string>
#include <vector>

class ChartDoc;
class Row;

struct RowListItem {
    Row* row = nullptr;
    std::string text;   // the row's title, shortened when long
    std::string source; // the abbreviation of the row's database when the source column is on
    int number = 0;     // the row's display number when the dialog opened (0: hidden)
    bool visible = true;
    bool checked = true;
};

class RowListModel {
public:
    static constexpr std::size_t kLongTitle = 120;
    static constexpr std::size_t kTitleCut = 100;

    enum class ApplyResult { Applied, NoneChecked };

    explicit RowListModel(ChartDoc& chart);

    int Count() const { return static_cast<int>(items_.size()); }
    const RowListItem& Item(int index) const { return items_[static_cast<std::size_t>(index)]; }
    void SetChecked(int index, bool checked);
    int CheckedCount() const;
    // Unchecks everything when every item is checked, else checks everything.
    void SelectAll();
    // Moves the item at from to index to; false when either is outside the list or they are
    // equal.
    bool Move(int from, int to);
    bool OrderChanged() const { return orderChanged_; }
    void SetOrderChanged() { orderChanged_ = true; }

    // The source column is shown for a chart of more than one database.
    bool HasSourceColumn() const { return sourceColumn_; }
    int HighestNumber() const { return highestNumber_; }
    // "%4d rows, %4d selected".
    std::string StatusText() const;

    // NoneChecked (nothing changed) when no item is checked. Otherwise the order (when it
    // changed: the rows' group starts cleared) and visibility go into the chart; a real
    // change marks it modified and has the views rebuilt.
    ApplyResult Apply();

    // A row title as the list shows it: over kLongTitle characters cut after the word at
    // kTitleCut, with " ..." appended.
    static std::string ShortTitle(const char* title);

private:
    ChartDoc& chart_;
    std::vector<RowListItem> items_;
    bool sourceColumn_ = false;
    int highestNumber_ = 0;
    bool orderChanged_ = false;
};

// Shared by both list dialogs: formats the status line.
std::string ListStatusText(int count, int checked, const char* noun);
