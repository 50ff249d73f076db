/*
 * Rebuilds priorities from parallel lists that arrive one field at a time. AddColumn fills one
 * member of each item by position and, for dates, lets DateNote normalise the text and offer it as
 * the earliest. Finish then writes one line per item, and the earliest date as PRD.
 */
#include "analysis/micropatent/micropriorityim.h"

#include "records/dates/datetime.h"

namespace {

std::string& ColumnOf(MicroPriorityIM::priority_data& item, MicroPriorityIM::Column column)
{
    switch (column) {
    case MicroPriorityIM::Column::Date:
        return item.date;
    case MicroPriorityIM::Column::Country:
        return item.country;
    case MicroPriorityIM::Column::Number:
        break;
    }
    return item.number;
}

} // namespace

void MicroPriorityIM::AddColumn(Column column, const std::vector<std::string>& tokens)
{
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        std::string token = tokens[i];
        if (column == Column::Date)
            DateNote(token);
        // The longest list sets the number of items; with two dates and three numbers, the third
        // item has an empty date.
        if (i >= items_.size())
            items_.emplace_back();
        ColumnOf(items_[i], column) = std::move(token);
    }
}

void MicroPriorityIM::DateNote(std::string& text)
{
    DateTime date;
    // Text that does not parse stays as it came and does not count for the earliest date.
    if (!date.ParseDateText(text))
        return;
    earliest_.Offer(date);
    text = steptext::IsoDate(date);
}

bool MicroPriorityIM::Finish(TagDoc* record)
{
    if (!items_.empty()) {
        std::string lines;
        for (std::size_t i = 0; i < items_.size(); ++i) {
            const priority_data& item = items_[i];
            if (i > 0)
                lines += '\n';
            lines += item.country;
            // The blank is added only between two present parts, as in "US 5000000".
            if (!item.country.empty() && !item.number.empty())
                lines += ' ';
            lines += item.number + '\t' + item.date;
        }
        // Every line holds its TAB, so PR is written even when no column was given.
        steptext::AddItemIfNotEmpty(record, "PR", lines);
    }
    // The application date is only a fallback, and is decided here because its field may come
    // before the priority dates.
    if (!earliest_.Found() && !applicationDate_.empty())
        DateNote(applicationDate_);
    earliest_.WriteItem(record, "PRD");
    return true;
}
