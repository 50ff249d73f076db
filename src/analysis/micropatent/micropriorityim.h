#pragma once
// MicroPriorityIM: the priorities of one MicroPatent record, gathered from its parallel
// lists of dates, countries and numbers, and the application date that stands in for the
// earliest priority date when there is none. Finish writes "PR" and "PRD".

#include "analysis/generic/steptext.h"
#include "records/definitions/analysisintermediate.h"

#include <string>
#include <vector>

class MicroPriorityIM : public AnalysisIMData {
public:
    struct priority_data {
        std::string date;
        std::string country;
        std::string number;
    };
    enum class Column { Date, Country, Number };

    // Stores the tokens in order into the column of the elements, first element first; tokens
    // left over make new elements. Dates are noted (DateNote) first.
    void AddColumn(Column column, const std::vector<std::string>& tokens);
    // The application date, as the field shows it.
    void SetApplicationDate(std::string date) { applicationDate_ = std::move(date); }

    // When DateTime::ParseDateText reads text, takes it into the earliest date and rewrites
    // text as "%04d-%02d-%02d"; otherwise text stays.
    void DateNote(std::string& text);

    const std::vector<priority_data>& Items() const { return items_; }

    // "PR": one line per element, country, a blank when country and number are both given,
    // number, TAB, date. "PRD": the earliest priority date, else the application date's.
    bool Finish(TagDoc* record) override;

private:
    std::vector<priority_data> items_;
    std::string applicationDate_;
    steptext::EarliestDate earliest_;
};
