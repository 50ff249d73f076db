#pragma once
// Undo and redo of chart edits. Every editing operation of the chart view records, in the
// direction it was called with, a record that holds the values it replaced; replaying the
// record calls the same operation with those values, and that call records the record that
// takes it back again on the other list. UndoInfo is the record, UndoList the newest-first
// list of them, unGroupSilent the marker that lets several records count as one step.
//
// Module files: undoinfo.h (the record base), undolist.h (the list and its units),
// ungroupsilent.h (the group marker), unedit.h (cell text and image), unfont.h (font records),
// unjustify.h (alignment records), unhighlight.h with highlightstate.h (highlights),
// uncolwidth.h (column and sub-column widths). Records of the row, column and layout
// operations, sorting and the clipboard have files of their own beside these.
//
// Records hold model indices and copies of values, never pointers to rows or cells: each is
// valid for the chart as it is right after the edit it takes back, which the list order keeps.

#include <string>

class ChartView;

// The string ids of the undo records' action names and of the Undo and Redo menu texts.
namespace UndoNames {
inline constexpr int kUndoFormat = 5377;   // "&Undo %s\tAlt+BkSp"
inline constexpr int kRedoFormat = 5378;   // "&Redo %s\tShift+Alt+BkSp"
inline constexpr int kEdit = 5379;
inline constexpr int kColumnWidth = 5380;
inline constexpr int kNewRow = 5381;
inline constexpr int kUserTitle = 5382;
inline constexpr int kNewColumn = 5384;
inline constexpr int kFontChange = 5385;
inline constexpr int kJustify = 5387;
inline constexpr int kSubColumnWidth = 5388;
inline constexpr int kFontRegular = 5389;
inline constexpr int kFontBold = 5390;
inline constexpr int kFontItalic = 5391;
inline constexpr int kFontLarger = 5392;
inline constexpr int kFontSmaller = 5393;
inline constexpr int kAlignRight = 5394;
inline constexpr int kAlignLeft = 5395;
inline constexpr int kAlignCenter = 5396;
inline constexpr int kSort = 5397;
inline constexpr int kRowOptions = 5398;
inline constexpr int kColumnOptions = 5399;
inline constexpr int kApplyTemplate = 5400;
inline constexpr int kHideRow = 5401;
inline constexpr int kHideRows = 5402;
inline constexpr int kEditImage = 5403;
inline constexpr int kGroup = 5404;
inline constexpr int kColumnProperties = 5405;
inline constexpr int kRowProperties = 5406;
inline constexpr int kHighlight = 5408;
inline constexpr int kColumnInternals = 5409;
} // namespace UndoNames

class UndoInfo {
public:
    explicit UndoInfo(int nameId) : nameId_(nameId) {}
    virtual ~UndoInfo() = default;
    UndoInfo(const UndoInfo&) = delete;
    UndoInfo& operator=(const UndoInfo&) = delete;

    // The string id of the action name the Undo and Redo items show.
    int GetName() const { return nameId_; }
    // The action name as the menu shows it (at most 49 characters).
    virtual std::string GetNameText() const;
    // Replays the record's operation on view with its stored values in direction (1 undo,
    // 2 redo); the operation records its inverse on the other list. The base does nothing.
    virtual int Undo(ChartView& view, int direction);
    // Group markers answer true; PerformUndo replays their units instead of them.
    virtual bool IsGroup() const { return false; }

private:
    int nameId_;
};
