// NewChartBuilder: one chart row made from one analysed record and the column plan.
#include "chart/builders/linkanchor.h"
#include "chart/builders/newchartbuilder.h"
#include "chart/rows/row.h"
#include "records/document/tagdoc.h"
#include "records/document/tagitem.h"

#include <cstring>
#include <string_view>

namespace {

// The lines of a sub-table, each keeping the columns of the mask, joined by CR LF.
std::string SubTableText(const char* text, std::uint16_t mask)
{
    std::string joined;
    if (!text)
        return joined;
    std::string_view rest(text);
    bool first = true;
    while (true) {
        // Without a further LF, end is npos: substr then takes the whole rest, and the loop stops
        // after this line.
        const std::size_t end = rest.find('\n');
        std::string line(rest.substr(0, end));
        FilterSubColumns(line, mask);
        // The separator goes before each line but the first. A text ending in LF has an empty last
        // line, so "a\n" counts as two lines.
        if (!first)
            joined += "\r\n";
        joined += line;
        first = false;
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
    return joined;
}

} // namespace

// Every path through the loop adds exactly one cell, an empty one where there is nothing to show,
// so the cell at position id - 1 belongs to column id. Leaving a cell out would shift the rest of
// the row. Build has to fill designById_ and the tag matrix first.
std::unique_ptr<Row> NewChartBuilder::MakeRow(const TagDoc& record, int columnCount) const
{
    auto row = std::make_unique<Row>();
    int imageNumber = 0;
    const int databaseIndex = record.GetDatabaseIndex();
    for (int id = 1; id <= columnCount; ++id) {
        // An id without a planned column gives a null design; it matches none of the special tags
        // below and ends as an empty cell.
        const ColumnDesignInfo* design =
            static_cast<std::size_t>(id) < designById_.size() ? designById_[static_cast<std::size_t>(id)] : nullptr;
        // A lasting empty string, so that the reference tag has something to bind to when there is
        // no design.
        static const std::string kNoTag;
        const std::string& tag = design ? design->tag : kNoTag;
        if (tag == "#DBNAME") {
            const char* name = databaseIndex >= 0 ? plan_.GetDatabaseName(databaseIndex) : nullptr;
            row->AddTextCell(name ? name : "");
            continue;
        }
        if (tag == "#RNUM") {
            const char* number = record.GetRecordNumber();
            row->AddTextCell(number ? number : "");
            continue;
        }
        if (tag == "#LINK") {
            const auto anchor = MakeFullTextLink(record.GetURL());
            row->AddTextCell(anchor ? anchor->c_str() : "");
            continue;
        }
        // Databases may name the same column by different tags, so the tag is looked up for this
        // record's database. Ids count from 1 and the matrix columns from 0, hence id - 1.
        const char* recordTag = design ? plan_.GetTagFor(databaseIndex, id - 1) : nullptr;
        const TagItem* item = recordTag && *recordTag ? record.FindItem(recordTag) : nullptr;
        if (!item) {
            row->AddTextCell("");
            continue;
        }
        // An item can only be found through a design, so design is not null from here on.
        if (design->kind == ColumnKind::kSubTable) {
            row->AddTextCell(
                SubTableText(item->GetString(), static_cast<std::uint16_t>(design->subColumnMask))
                    .c_str());
            continue;
        }
        if (design->kind == ColumnKind::kImage) {
            // Only a picture the chart holds reaches a cell; "not loaded" (-1) never does.
            ImageReference* image =
                item->GetType() == TagItem::kTypeInt ? GetImage(item->GetInt()) : nullptr;
            if (image) {
                row->AddImageCell(image);
                // With several image columns the last picture shown gives the row its number; a
                // row without one keeps 0.
                imageNumber = item->GetInt();
            } else {
                row->AddTextCell("");
            }
            continue;
        }
        std::string text;
        if (GetItemCellText(*item, text))
            PrepareCellText(*design, text, truncation_);
        row->AddTextCell(text.c_str());
    }
    row->SetDatabaseIndex(databaseIndex);
    row->SetImageNumber(imageNumber);
    return row;
}
