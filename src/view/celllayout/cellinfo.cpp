#include "view/celllayout/cellinfo.h"

#include "chart/celltext/subtablereader.h"

#include <algorithm>

void CellInfo::SetText(std::string text)
{
    ThingInfo::SetText(std::move(text));
    lines_.clear();
    measuredWidth_ = -1;
    measuredSubTable_ = false;
}

void CellInfo::Reset()
{
    ThingInfo::Reset();
    lines_.clear();
    measuredWidth_ = -1;
    measuredSubTable_ = false;
}

std::string_view CellInfo::FieldText(const SubField& field) const
{
    const std::string& text = GetText();
    if (field.start >= text.size())
        return {};
    return std::string_view(text).substr(field.start, field.length);
}

int CellInfo::LeftInset() const
{
    return GetAlignment() == CellAlignment::kRight ? 0 : 2;
}

int CellInfo::RightInset() const
{
    return GetAlignment() == CellAlignment::kLeft ? 0 : 2;
}

void CellInfo::ReadSubTable(int subColumns)
{
    lines_.clear();
    const std::string& text = GetText();
    SubTableReader reader(text, subColumns);
    const int count = reader.CountLines();
    for (int line = 0; line < count; ++line) {
        SubLine subLine;
        for (int i = 0; i < subColumns; ++i) {
            SubTableReader::Field field;
            if (reader.ReadField(field) && !field.empty)
                subLine.fields.push_back({static_cast<std::size_t>(field.text.data() - text.data()), field.text.size()});
            else
                subLine.fields.push_back({text.size(), 0});
        }
        lines_.push_back(std::move(subLine));
        // A text ending in a line feed counts one line more than the reader reaches.
        if (!reader.NextLine())
            break;
    }
}

void CellInfo::MeasureSubTable(const MeasureContext& context)
{
    const ColInfo& column = *context.column;
    if (lines_.empty())
        ReadSubTable(column.SubColumnCount());
    // A sub-table measured at the same sub-column widths in the same font keeps its heights.
    std::vector<int> widths;
    for (int i = 0; i < column.SubColumnCount(); ++i) {
        const SubColInfo* sub = column.FindSubThing(i);
        widths.push_back(sub ? sub->GetSize() : 0);
    }
    widths.push_back(LeftInset()); // the alignment narrows the fields too
    if (measuredSubTable_ && widths == measuredSubWidths_ && measuredFont_ == GetFont() && GetMeasured().width == column.GetSize())
        return;
    int height = 0;
    for (SubLine& line : lines_) {
        int tallest = 0;
        for (std::size_t i = 0; i < line.fields.size(); ++i) {
            const SubColInfo* sub = column.FindSubThing(static_cast<int>(i));
            // The width the painter gives the field's text: the sub-cell less its frame and
            // both insets, so that what is measured is what is drawn.
            const int width = std::max(0, (sub ? sub->GetSize() : 0) - 2 - LeftInset() - RightInset());
            const std::string_view text = FieldText(line.fields[i]);
            const GridSize size = context.measurer.Measure(text.empty() ? std::string_view(" ") : text, GetFont(), width, true);
            tallest = std::max(tallest, size.height);
        }
        line.height = tallest + 2;
        height += line.height;
    }
    SetMeasured({column.GetSize(), height + 2});
    measuredSubTable_ = true;
    measuredSubWidths_ = std::move(widths);
    measuredFont_ = GetFont();
}

void CellInfo::Measure(const MeasureContext& context)
{
    const ColInfo* column = context.column;
    const int width = column ? column->GetSize() : 0;
    SetSize(width);
    if ((column && column->HasSubColumns()) || (column && column->IsPictureColumn()))
        measuredWidth_ = -1;
    if (!column || !column->HasSubColumns())
        measuredSubTable_ = false;
    if (column && column->HasSubColumns()) {
        MeasureSubTable(context);
        return;
    }
    if (column && column->IsPictureColumn()) {
        SetMeasured({width, width / 2 + 2});
        return;
    }
    if (measuredWidth_ == width && measuredFont_ == GetFont())
        return;
    const std::string_view text = GetText().empty() ? std::string_view(" ") : std::string_view(GetText());
    // The text is drawn inside the frame with 6 more on the left: measured at that width, the
    // lines it wraps into are the lines it is drawn in, and a longer text makes the row taller.
    const GridSize size = context.measurer.Measure(text, GetFont(), std::max(0, width - kTextInset), true);
    SetMeasured({width, size.height + 2});
    measuredWidth_ = width;
    measuredFont_ = GetFont();
}
