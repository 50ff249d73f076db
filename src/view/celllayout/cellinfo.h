#pragma once
// A text cell. A plain cell measures its text word-wrapped to the column; a cell of a column
// with sub-columns keeps its sub-table laid out line by line and field by field (offsets into
// its own text, never cut to a narrower integer), re-read after every change of the text.

#include "view/celllayout/colinfo.h"
#include "view/celllayout/thinginfo.h"

#include <cstddef>
#include <string_view>
#include <vector>

class CellInfo : public ThingInfo {
public:
    struct SubField {
        std::size_t start = 0;
        std::size_t length = 0;
    };
    struct SubLine {
        std::vector<SubField> fields;
        int height = 0;
    };

    // A plain cell's text is drawn this much narrower than the cell: the frame's two lines and
    // 6 pixels on the left.
    static constexpr int kTextInset = 8;

    CellInfo() : ThingInfo(Kind::kCell) {}
    explicit CellInfo(Kind kind) : ThingInfo(kind) {}

    // A new text discards the sub-table layout, so the next measure reads it again.
    void SetText(std::string text) override;
    void Measure(const MeasureContext& context) override;
    void Reset() override;

    bool HasSubTable() const { return !lines_.empty(); }
    const std::vector<SubLine>& SubLines() const { return lines_; }
    std::string_view FieldText(const SubField& field) const;
    // Horizontal insets of the sub-cells' text by the cell's alignment.
    int LeftInset() const;
    int RightInset() const;

private:
    void ReadSubTable(int subColumns);
    void MeasureSubTable(const MeasureContext& context);

    std::vector<SubLine> lines_;
    // Every paint measures the cells it shows; a plain cell whose text, font and width are
    // unchanged keeps its last height instead of asking the font metrics again.
    int measuredWidth_ = -1;
    const LOGFONT* measuredFont_ = nullptr;
    // The same for a sub-table: the sub-column widths it was last measured at.
    bool measuredSubTable_ = false;
    std::vector<int> measuredSubWidths_;
};
