#pragma once
// The column plan of one chart build. Calling order: PlanFromDatabases; CountRecord for every
// record; ApplyTemplate when the user picked a template; FinalizeDefaultLayout;
// BuildColumnList; BuildTagMatrix; then GetTagFor, GetDatabaseName and FindById while the rows
// are made.

#include "chart/planning/columndesigninfo.h"

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class DBInfoList;
class TagDoc;

// One mapping from a record tag to the planned column it fills. A database index of -1
// matches records of any database (program columns and the combined tags of a group).
struct ColumnTagMap {
    std::int32_t databaseIndex = -1;
    std::string tag;
    ColumnDesignInfo* design = nullptr; // not owned
};

// What a template says of one of its columns, as the plan applies it.
struct TemplateColumnChoice {
    std::string tag;
    std::optional<std::string> title; // none: the planned title stays
    std::int32_t width = -1;          // above 0: replaces the planned width
    bool visible = true;
    bool linkFullText = false;
};

// A planned column as the chart's column list receives it.
struct PlannedColumn {
    std::int32_t id = 0; // 0-based position of the column's cell in every row
    std::string header;  // the title; for a sub-table the title, "\n" and the sub-column spec
    std::string tag;
    std::int32_t width = ColumnDesignInfo::kDefaultWidth;
    std::int32_t sortType = 1;
    bool visible = true;
    std::int32_t occurrences = 0;
    bool hasLinkFullText = false;
    bool linkFullText = false;
};

class ColumnDesignSet {
public:
    ColumnDesignSet() = default;
    ColumnDesignSet(const ColumnDesignSet&) = delete;
    ColumnDesignSet& operator=(const ColumnDesignSet&) = delete;

    // Plans a column for every charted tag of every database, sharing the columns of tags that
    // the groups file (in programDirectory) maps to one combined tag when the chart holds
    // several databases. Marks every definition dirty, so that the chart file receives it.
    void PlanFromDatabases(DBInfoList& databases, const char* programDirectory);
    // Counts the record's contents per column and adds the program columns it calls for.
    void CountRecord(const TagDoc& record);
    // Appends the tag of every column with content.
    void GetOccurringTags(std::vector<std::string>& tags) const;
    // A new user column "^NN" with the next user number; the caller places it.
    std::unique_ptr<ColumnDesignInfo> NewUserColumn();
    // Null outside 0..databaseCount-1 or when the chart has one database.
    const char* GetDatabaseName(int databaseIndex) const;
    ColumnDesignInfo* FindDesign(int databaseIndex, const std::string& tag) const;
    ColumnDesignInfo* FindById(int id) const;
    // Moves the template's columns to the front in its order and hides every other one; a
    // template that matches nothing changes nothing. databaseIndex -1 for a group template.
    void ApplyTemplate(int databaseIndex, const std::vector<TemplateColumnChoice>& columns);
    // Unless a template was applied: the title column first; columns without content hidden;
    // when any column is a default column, only the title and default columns shown.
    void FinalizeDefaultLayout();
    // Numbers the columns in plan order and describes each for the chart's column list.
    std::vector<PlannedColumn> BuildColumnList();
    void BuildTagMatrix();
    // The tag that fills the column for a record of the database; null when out of range or
    // none does.
    const char* GetTagFor(int databaseIndex, int columnIndex) const;

    const std::list<std::unique_ptr<ColumnDesignInfo>>& Designs() const { return designs_; }
    const std::vector<ColumnTagMap>& TagMaps() const { return tagMaps_; }
    int DatabaseCount() const { return databaseCount_; }
    int ColumnCount() const { return columnCount_; }
    int UserColumnCounter() const { return userColumnCounter_; }
    bool TemplateApplied() const { return templateApplied_; }
    int DbNameCount() const { return dbNameCount_; }
    int RecordNumberCount() const { return recordNumberCount_; }
    int LinkCount() const { return linkCount_; }

private:
    ColumnDesignInfo* AppendDesign(std::unique_ptr<ColumnDesignInfo> design);
    void AddMap(int databaseIndex, const std::string& tag, ColumnDesignInfo* design);
    ColumnDesignInfo* AddProgramColumn(const char* tag, const char* title);
    std::unique_ptr<ColumnDesignInfo> TakeDesign(ColumnDesignInfo* design);
    std::string IndexKey(const std::string& tag) const;

    int databaseCount_ = 0;
    int columnCount_ = 0;
    int idCounter_ = 0;
    std::vector<ColumnTagMap> tagMaps_;
    // Positions in tagMaps_ by tag (folded to upper case), in list order, so that a lookup
    // does not walk every map for every item of every record.
    std::unordered_map<std::string, std::vector<std::size_t>> mapIndex_;
    std::list<std::unique_ptr<ColumnDesignInfo>> designs_;
    std::vector<std::string> tagMatrix_;
    int userColumnCounter_ = 0;
    bool templateApplied_ = false;
    // Tags are compared ignoring case while the plan is made from the definitions and exactly
    // otherwise; the mode belongs to this plan alone.
    bool ignoreCase_ = false;
    std::vector<std::string> databaseNames_;
    int dbNameCount_ = 0;
    bool hasRecordNumber_ = false;
    int recordNumberCount_ = 0;
    bool hasLink_ = false;
    int linkCount_ = 0;
};
