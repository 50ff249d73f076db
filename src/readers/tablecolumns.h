#pragma once
// TableColumns: the column names of a tabular input (CSV and HTML tables), taken from its
// header cells. A record's fields are named after its columns and must be unique, so a name
// equal to an earlier one gets one "$" per equal earlier name: the third "A" becomes "A$$" (past 16 equal names the count follows in
// digits, so that hostile headers cannot make the names grow with the square of their size).

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TableColumns {
public:
    // More columns than a spreadsheet can hold are no export's header: cells beyond them are
    // read and dropped, as cells beyond the last column of a row are.
    static constexpr std::size_t kMaxColumns = 16384;

    // Appends the column for a header cell's text; nothing once kMaxColumns are there.
    void Add(const std::string& headerText);

    std::size_t Count() const { return names_.size(); }
    bool Empty() const { return names_.empty(); }
    const std::string& At(std::size_t index) const { return names_[index]; }
    const std::vector<std::string>& Names() const { return names_; }

    // Whether a column has that name, exactly or ignoring ASCII letter case.
    bool Has(std::string_view name, bool ignoreCase) const;

private:
    std::vector<std::string> names_;
    std::unordered_map<std::string, std::size_t> seen_; // header text -> times met
};
