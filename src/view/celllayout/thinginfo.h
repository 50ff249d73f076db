#pragma once
// The descriptor of one position of the grid: a header, the corner or a cell. It holds what the
// chart view put there (text, font, alignment, colours, shown flag) and what the last layout
// made of it (measured size, placed rectangle, selected flag).

#include "chart/fonts/font.h"
#include "view/celllayout/gridrect.h"
#include "view/celllayout/textmeasurer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum class CellAlignment { kLeft = 0, kCenter = 1, kRight = 2 };

class ColInfo;

// What a descriptor is told while it is measured: the column header of its column and the
// width the layout gives it.
struct MeasureContext {
    const TextMeasurer& measurer;
    const ColInfo* column = nullptr;
};

class ThingInfo {
public:
    enum class Kind { kControl, kColumn, kRow, kCell, kImageCell, kSubColumn };

    explicit ThingInfo(Kind kind) : kind_(kind) {}
    virtual ~ThingInfo() = default;
    ThingInfo(const ThingInfo&) = delete;
    ThingInfo& operator=(const ThingInfo&) = delete;

    Kind GetKind() const { return kind_; }

    // The text stays in the chart's cells and columns; the descriptor keeps its own copy so
    // that a later change of the chart never leaves it pointing at freed text.
    const std::string& GetText() const { return text_; }
    virtual void SetText(std::string text) { text_ = std::move(text); }

    const LOGFONT* GetFont() const { return font_; }
    void SetFont(const LOGFONT* font) { font_ = font; }
    CellAlignment GetAlignment() const { return alignment_; }
    void SetAlignment(CellAlignment alignment) { alignment_ = alignment; }
    // 0x00BBGGRR as the chart stores colours; the default is white.
    std::uint32_t GetBkColor() const { return bkColor_; }
    void SetBkColor(std::uint32_t color) { bkColor_ = color; }
    std::uint32_t GetTextColor() const { return textColor_; }
    void SetTextColor(std::uint32_t color) { textColor_ = color; }
    bool IsShown() const { return shown_; }
    void SetShown(bool shown) { shown_ = shown; }
    bool IsSelectedFlag() const { return selected_; }
    void SetSelected(bool selected) { selected_ = selected; }

    // The size the view gave (column width, row height) and the size the last measure found.
    int GetSize() const { return size_; }
    void SetSize(int size) { size_ = size; }
    GridSize GetMeasured() const { return measured_; }
    const GridRect& GetRect() const { return rect_; }
    void SetRect(const GridRect& rect) { rect_ = rect; }

    // Finds the size this descriptor needs in the context.
    virtual void Measure(const MeasureContext& context) = 0;
    // Forgets what the view put here and what the last layout made of it: shown, no size, no
    // text, no font, nothing measured or placed, not selected. Alignment and colours stay.
    virtual void Reset();

protected:
    void SetMeasured(GridSize size) { measured_ = size; }

private:
    Kind kind_;
    std::string text_;
    const LOGFONT* font_ = nullptr;
    CellAlignment alignment_ = CellAlignment::kLeft;
    std::uint32_t bkColor_ = 0xFFFFFF;
    std::uint32_t textColor_ = 0x000000;
    bool shown_ = true;
    bool selected_ = false;
    int size_ = 0;
    GridSize measured_;
    GridRect rect_;
};
