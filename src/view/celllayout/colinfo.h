#pragma once
// A column header: the title, the column's width, its sub-column headers when its cells hold
// sub-tables, and whether its cells show pictures instead of text.

#include "view/celllayout/subcolinfo.h"
#include "view/celllayout/thinginfo.h"

#include <memory>
#include <optional>
#include <vector>

class ColInfo : public ThingInfo {
public:
    ColInfo() : ThingInfo(Kind::kColumn) {}

    // The sub-column header at index, made (with every one before it) on first use.
    SubColInfo& GetSubThing(int index);
    // Null when there is no sub-column header at index.
    const SubColInfo* FindSubThing(int index) const;
    int SubColumnCount() const { return static_cast<int>(subColumns_.size()); }
    bool HasSubColumns() const { return !subColumns_.empty(); }

    // Gives the column the width, shared by its sub-columns in proportion to their present
    // widths (a sub-column without a usable width counts as wide as the average of the
    // others); without sub-columns the width is the column's size.
    void ShareWidth(int width);

    bool IsPictureColumn() const { return pictureColumn_; }
    void SetPictureColumn(bool on) { pictureColumn_ = on; }
    bool IsTitleWrapped() const { return titleWrapped_; }
    int TitleHeight() const { return titleHeight_; }

    // Measures the title and the sub-column headers. A title wider than the column widens it;
    // the new width (and the sub-column that took the difference, -1 for the column itself) is
    // then left in GrownWidth for the grid to report to its owner.
    void Measure(const MeasureContext& context) override;
    struct Growth {
        int width = 0;
        int subColumn = -1;
    };
    const std::optional<Growth>& GrownWidth() const { return grown_; }
    // Also destroys the sub-column headers and clears the picture-column flag.
    void Reset() override;

private:
    std::vector<std::unique_ptr<SubColInfo>> subColumns_;
    bool pictureColumn_ = false;
    bool titleWrapped_ = false;
    int titleHeight_ = 0;
    std::optional<Growth> grown_;
};
