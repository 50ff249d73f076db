#pragma once
// One tag (field identifier) of a database: its column title, kind of value, how a chart
// column of it is laid out and whether a new chart gives it a column at all.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TagEntry {
public:
    // Kinds of value (type). Any value not listed is generic.
    enum Type : std::int32_t {
        kGeneric = 0,
        kNumeric = 1,   // "NUM"
        kDate = 2,      // no definition keyword; kept when stored
        kScalar = 3,    // no definition keyword; kept when stored
        kCodeValue = 4, // "CODEVALUE"
        kText = 5,      // "TEXT"
        kTable = 6,     // any entry with sub-columns
        kImage = 7,     // "IMAGE"
        kStatus = 8,    // development status, "STATUS"
        kDrugName = 9,  // "DRUGNAME"
        kCasNumber = 10, // "CASNUM"
        kIcd9 = 11,     // "ICD9"
    };

    // Truncation modes (truncMode).
    enum TruncMode : std::int32_t {
        kTruncDefault = 0, // none given: the chart builder's default applies
        kTruncLines = 1,   // truncCount lines
        kTruncWords = 2,   // truncCount words
        kTruncNever = 3,
    };

    // One part of a table-type field.
    struct SubColumn {
        std::string name;
        std::int32_t width = -1;     // -1: none given
        std::int32_t thirdValue = 0; // 0 from a definition file; carried through the stream
    };

    TagEntry() = default;
    TagEntry(const TagEntry&) = delete;
    TagEntry& operator=(const TagEntry&) = delete;

    // A copy of tag, name, type, truncation, sub-column mask and sub-columns; the in-chart,
    // title and default-column flags and the width take their defaults.
    std::unique_ptr<TagEntry> Clone() const;

    // Appends a sub-column and returns it.
    SubColumn* AddSubColumn(std::string name, std::int32_t width = -1, std::int32_t thirdValue = 0);

    std::string tag;  // short tag, such as "PI"
    std::string name; // the column title and the label in the record text
    std::int32_t type = kGeneric;
    std::int32_t truncMode = kTruncDefault;
    std::int32_t truncCount = 0; // lines or words for kTruncLines and kTruncWords
    std::vector<std::unique_ptr<SubColumn>> subColumns; // in order
    std::uint16_t subColumnMask = 0; // bit i set: sub-column i+1 is shown in the chart cell
    bool inChart = true;        // cleared by "NOCHART"
    bool title = false;         // the tag gives the record's title ("TITLE")
    bool defaultColumn = false; // "DEFCOL"
    std::int32_t width = -1;    // column width ("WIDTH"); -1 none given
};
