#pragma once
// Column planning: the columns of a new chart are planned before any row exists, from the tag
// tables of the chart's databases, the groups file, the records' contents and the template
// the user picked. ColumnDesignInfo is one planned column; ColumnDesignSet (columndesignset.h)
// is the plan of one build. The texts of the cells follow the rules of chart/celltext/.

#include <cstdint>
#include <string>

class TagEntry;
class TagItem;

// The kinds of planned column, each with the sort type its chart column receives.
enum class ColumnKind : std::int32_t {
    kText = 0,
    kNumeric = 1,
    kStatus = 2,
    kSubTable = 3,
    kImage = 4,
    kDrugName = 5,
    kCasNumber = 6,
    kIcd9 = 7,
};

// The kind of column a definition TYPE gives; a tag with sub-columns is a sub-table whatever
// its TYPE.
ColumnKind ColumnKindOf(const TagEntry& entry);
// The sort type of a column of that kind (1 alphabetic, 2 numeric, 3 development phase,
// 0 not sortable, 8 drug name, 4 CAS registry number, 7 ICD-9 code).
std::int32_t SortTypeOf(ColumnKind kind);

struct ColumnDesignInfo {
    static constexpr std::int32_t kDefaultWidth = 120;

    ColumnDesignInfo() = default;
    // The design for one tag of a definition: tag, title, TITLE, DEFCOL, truncation, and
    // either the sub-columns selected by TCOLS or the definition's width and kind.
    explicit ColumnDesignInfo(const TagEntry& entry);

    // Adds 1 to occurrences when the item has content for this column: an image number
    // above 0 for an image column, cell content for every other kind.
    void CountOccurrence(const TagItem& item);

    // Whether the column is one of the program's own ("#DBNAME", "#RNUM", "#LINK").
    bool IsProgramColumn() const { return isDbName || isRecordNumber || isLink; }

    std::int32_t id = 0; // 1-based; 0 until the column list is built
    bool titleColumn = false;
    bool defaultColumn = false;
    bool isDbName = false;
    bool isRecordNumber = false;
    bool isLink = false;
    ColumnKind kind = ColumnKind::kText;
    bool linkFullText = false;
    bool hasLinkFullText = false; // linkFullText came from a template and is to be applied
    std::string tag;
    std::string title;
    std::string subColumnSpec; // sub-table: "width\tname" of each selected sub-column, TAB-joined
    std::int16_t subColumnMask = -1;
    std::int32_t truncMode = 0; // the definition's TRUNC mode; only NONE (3) changes the cells
    std::int32_t occurrences = 0;
    bool visible = true;
    std::int32_t width = kDefaultWidth;
};
