/*
 * Plans the columns of a new chart. PlanFromDatabases makes the designs and notes in tagMaps_
 * which database and tag lead to which design; CountRecord follows these maps to count content.
 * ApplyTemplate, or FinalizeDefaultLayout when no template took effect, then settles order and
 * visibility. BuildColumnList must run before BuildTagMatrix, which needs its ids and column
 * count, and GetTagFor reads the finished matrix. The designs belong to designs_ while the maps
 * hold plain pointers, so a design must stay alive as long as its maps are used.
 */
#include "chart/planning/columndesignset.h"

#include "records/definitions/dbinfolist.h"
#include "records/definitions/dbinformation.h"
#include "records/definitions/tagtable.h"
#include "records/document/tagdoc.h"
#include "records/document/tagitem.h"
#include "records/groups/dbgroup.h"

#include <cstdio>

namespace {

constexpr const char* kDbNameTag = "#DBNAME";
constexpr const char* kRecordNumberTag = "#RNUM";
constexpr const char* kLinkTag = "#LINK";

// Sets ignoreCase for one step of the plan and gives the previous mode back at its end.
class CaseModeScope {
public:
    CaseModeScope(bool& mode, bool ignoreCase) : mode_(mode), saved_(mode) { mode_ = ignoreCase; }
    ~CaseModeScope() { mode_ = saved_; }
    CaseModeScope(const CaseModeScope&) = delete;
    CaseModeScope& operator=(const CaseModeScope&) = delete;

private:
    bool& mode_;
    bool saved_;
};

} // namespace

// Folds only a to z, so "Tag" and "TAG" share one index entry; FindDesign decides afterwards
// whether case matters.
std::string ColumnDesignSet::IndexKey(const std::string& tag) const
{
    std::string key = tag;
    for (char& c : key)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return key;
}

ColumnDesignInfo* ColumnDesignSet::AppendDesign(std::unique_ptr<ColumnDesignInfo> design)
{
    designs_.push_back(std::move(design));
    // The pointer stays good when the list is reordered, because the design itself does not move.
    return designs_.back().get();
}

void ColumnDesignSet::AddMap(int databaseIndex, const std::string& tag, ColumnDesignInfo* design)
{
    // The index keeps positions, not pointers, since tagMaps_ may move its elements as it grows.
    // The position is taken before the map is appended, and it holds only as long as no map is
    // removed or reordered.
    mapIndex_[IndexKey(tag)].push_back(tagMaps_.size());
    tagMaps_.push_back(ColumnTagMap{databaseIndex, tag, design});
}

ColumnDesignInfo* ColumnDesignSet::AddProgramColumn(const char* tag, const char* title)
{
    auto design = std::make_unique<ColumnDesignInfo>();
    design->tag = tag;
    design->title = title;
    // Compared as strings, because comparing the two pointers would compare addresses.
    design->isDbName = tag == std::string(kDbNameTag);
    design->isRecordNumber = tag == std::string(kRecordNumberTag);
    design->isLink = tag == std::string(kLinkTag);
    ColumnDesignInfo* added = AppendDesign(std::move(design));
    // Database index -1 lets FindDesign return the column for any database.
    AddMap(-1, tag, added);
    return added;
}

void ColumnDesignSet::PlanFromDatabases(DBInfoList& databases, const char* programDirectory)
{
    databaseCount_ = databases.Count();
    if (databaseCount_ > 1) {
        databaseNames_.assign(static_cast<std::size_t>(databaseCount_), std::string());
        AddProgramColumn(kDbNameTag, "Database");
    }
    // Case is ignored until the function ends, so tags that differ only in case share a column;
    // later lookups get the previous mode back.
    CaseModeScope caseMode(ignoreCase_, true);
    bool titleTaken = false;
    std::unique_ptr<DBGroup> group;
    // The first database's code picks the group. Without a group, tags of different databases are
    // not merged and each database gets columns of its own.
    if (databaseCount_ > 1 && programDirectory)
        group = DBGroup::LoadForDatabase(programDirectory, databases.GetAt(0)->GetDBCode());

    for (int i = 0; i < databaseCount_; ++i) {
        DBInformation* info = databases.GetAt(i);
        info->SetDirty(true);
        if (!databaseNames_.empty() && info->GetDBName())
            databaseNames_[static_cast<std::size_t>(i)] = info->GetDBName();
        for (const auto& entry : info->GetTagTable()->Entries()) {
            if (!entry->inChart)
                continue;
            std::string key = entry->tag;
            ColumnDesignInfo* found = nullptr;
            if (group) {
                group->MapColumnTag(info->GetDBCode(), entry->tag.c_str(), key);
                // With index -1 only maps that serve all databases match, so this finds a shared
                // group column but no database's own tag.
                found = FindDesign(-1, key);
            } else {
                found = FindDesign(i, entry->tag);
            }
            if (found) {
                // The shared column exists already, but this database's own tag needs a map too,
                // or CountRecord would not find the column for its records.
                if (group)
                    AddMap(i, entry->tag, found);
                continue;
            }
            auto design = std::make_unique<ColumnDesignInfo>(*entry);
            // The first design marked as title keeps the mark; later ones become ordinary columns.
            if (design->titleColumn) {
                if (titleTaken)
                    design->titleColumn = false;
                titleTaken = true;
            }
            ColumnDesignInfo* added = AppendDesign(std::move(design));
            AddMap(i, entry->tag, added);
            // The second map, under -1, lets the following databases find this column. If "AU" of
            // database 0 and "AUTH" of database 1 both map to "AUTHOR", one design results with
            // the maps (0, AU), (-1, AUTHOR) and (1, AUTH).
            if (group) {
                added->tag = key;
                AddMap(-1, key, added);
            }
        }
    }
}

void ColumnDesignSet::CountRecord(const TagDoc& record)
{
    const int databaseIndex = record.GetDatabaseIndex();
    for (const auto& item : record.Items()) {
        if (!item || !item->GetTag())
            continue;
        if (ColumnDesignInfo* design = FindDesign(databaseIndex, item->GetTag()))
            design->CountOccurrence(*item);
    }
    if (databaseIndex != -1)
        ++dbNameCount_;
    if (record.GetRecordNumber()) {
        ++recordNumberCount_;
        // The column is made when the first record with a number arrives, behind the columns
        // planned so far; the flag keeps later records from adding it again.
        if (!hasRecordNumber_) {
            hasRecordNumber_ = true;
            AddProgramColumn(kRecordNumberTag, "Record Num.");
        }
    }
    if (record.GetURL()) {
        ++linkCount_;
        if (!hasLink_) {
            hasLink_ = true;
            AddProgramColumn(kLinkTag, "Full Text Link");
        }
    }
}

void ColumnDesignSet::GetOccurringTags(std::vector<std::string>& tags) const
{
    // The counters CountRecord keeps for program columns show up here only after BuildColumnList
    // has copied them into the designs.
    for (const auto& design : designs_)
        if (design->occurrences > 0)
            tags.push_back(design->tag);
}

std::unique_ptr<ColumnDesignInfo> ColumnDesignSet::NewUserColumn()
{
    auto design = std::make_unique<ColumnDesignInfo>();
    char tag[16];
    // The counter is raised first, so 0 gives "^01"; 99 gives "^100", as %02d sets only a least
    // width. No map is added, so FindDesign does not reach the column.
    std::snprintf(tag, sizeof tag, "^%02d", ++userColumnCounter_);
    design->tag = tag;
    return design;
}

const char* ColumnDesignSet::GetDatabaseName(int databaseIndex) const
{
    // The names are filled only for two or more databases. A database without a name gives an
    // empty string, not null.
    if (databaseIndex < 0 || databaseIndex >= databaseCount_ || databaseNames_.empty())
        return nullptr;
    return databaseNames_[static_cast<std::size_t>(databaseIndex)].c_str();
}

ColumnDesignInfo* ColumnDesignSet::FindDesign(int databaseIndex, const std::string& tag) const
{
    const auto it = mapIndex_.find(IndexKey(tag));
    if (it == mapIndex_.end())
        return nullptr;
    // Candidates are tried in the order they were added and the first match wins. With ignoreCase_
    // off, "au" passes over a map for "AU" and the search goes on.
    for (std::size_t position : it->second) {
        const ColumnTagMap& map = tagMaps_[position];
        if (map.databaseIndex != -1 && map.databaseIndex != databaseIndex)
            continue;
        if (ignoreCase_ || map.tag == tag)
            return map.design;
    }
    return nullptr;
}

ColumnDesignInfo* ColumnDesignSet::FindById(int id) const
{
    // Ids are given by BuildColumnList; designs still waiting for one share the id 0.
    for (const auto& design : designs_)
        if (design->id == id)
            return design.get();
    return nullptr;
}

// Hands the design to the caller while its maps go on pointing to it, so the caller must keep it
// alive, as ApplyTemplate does by putting it back. Null when the design is not in the list.
std::unique_ptr<ColumnDesignInfo> ColumnDesignSet::TakeDesign(ColumnDesignInfo* design)
{
    for (auto it = designs_.begin(); it != designs_.end(); ++it) {
        if (it->get() != design)
            continue;
        // Moved out before the erase, which would otherwise destroy the design.
        std::unique_ptr<ColumnDesignInfo> taken = std::move(*it);
        designs_.erase(it);
        return taken;
    }
    return nullptr;
}

void ColumnDesignSet::ApplyTemplate(int databaseIndex,
                                    const std::vector<TemplateColumnChoice>& columns)
{
    std::list<std::unique_ptr<ColumnDesignInfo>> chosen;
    for (std::size_t n = 0; n < columns.size(); ++n) {
        const TemplateColumnChoice& column = columns[n];
        std::unique_ptr<ColumnDesignInfo> design;
        if (ColumnDesignInfo* found = FindDesign(databaseIndex, column.tag))
            design = TakeDesign(found); // null when an earlier template column took it
        else if (column.visible && !column.tag.empty() && column.tag[0] == '^')
            design = NewUserColumn();
        if (!design)
            continue;
        design->visible = column.visible;
        design->titleColumn = n == 0;
        // A width of 0 or less, like a missing title, leaves the planned value in place.
        if (column.width > 0)
            design->width = column.width;
        if (column.title)
            design->title = *column.title;
        design->linkFullText = column.linkFullText;
        design->hasLinkFullText = true;
        chosen.push_back(std::move(design));
    }
    // No template column could be used: the designs are unchanged, and FinalizeDefaultLayout may
    // still lay out the chart.
    if (chosen.empty())
        return;
    // Only designs the template did not take are left in the list. They are hidden rather than
    // dropped, which keeps their maps valid, and the chosen ones then go in front in template
    // order.
    for (auto& design : designs_) {
        design->visible = false;
        design->titleColumn = false;
    }
    designs_.splice(designs_.begin(), chosen);
    templateApplied_ = true;
}

namespace {

// A program column has no items of its own; its content is the count of records that gave
// it a value.
int EffectiveOccurrences(const ColumnDesignInfo& design, int dbNames, int recordNumbers,
                         int links)
{
    if (design.occurrences > 0)
        return design.occurrences;
    if (design.isDbName)
        return dbNames;
    if (design.isRecordNumber)
        return recordNumbers;
    if (design.isLink)
        return links;
    return 0;
}

} // namespace

void ColumnDesignSet::FinalizeDefaultLayout()
{
    if (templateApplied_)
        return;
    int defaults = 0;
    for (auto it = designs_.begin(); it != designs_.end(); ++it) {
        if ((*it)->titleColumn) {
            designs_.splice(designs_.begin(), designs_, it);
            // The moved element is now at the front, so going on from it would walk the same
            // designs again.
            break;
        }
    }
    for (const auto& design : designs_)
        if (design->defaultColumn)
            ++defaults;
    for (auto& design : designs_) {
        const int content =
            EffectiveOccurrences(*design, dbNameCount_, recordNumberCount_, linkCount_);
        // Content comes first: an empty column is hidden even when it is a default one. The
        // defaults counted above include empty ones, so a single empty default column is enough to
        // hide the unmarked columns.
        if (content == 0)
            design->visible = false;
        else if (defaults > 0)
            design->visible = design->titleColumn || design->defaultColumn;
        else
            design->visible = true;
    }
}

std::vector<PlannedColumn> ColumnDesignSet::BuildColumnList()
{
    std::vector<PlannedColumn> columns;
    columns.reserve(designs_.size());
    for (auto& design : designs_) {
        if (design->IsProgramColumn() && design->occurrences == 0)
            design->occurrences =
                EffectiveOccurrences(*design, dbNameCount_, recordNumberCount_, linkCount_);
        // Design ids start at 1 and column ids at 0. The counter is not reset, so build the list
        // once per plan: ids above columnCount_ are skipped by BuildTagMatrix.
        design->id = ++idCounter_;
        PlannedColumn column;
        column.id = design->id - 1;
        column.header = design->title;
        // A sub-table's header carries its sub-columns after a line break: one of 14 characters
        // named "Number" adds "106\tNumber", from 14 * 7 + 8.
        if (design->kind == ColumnKind::kSubTable)
            column.header += "\n" + design->subColumnSpec;
        column.tag = design->tag;
        column.width = design->width;
        column.sortType = SortTypeOf(design->kind);
        column.visible = design->visible;
        column.occurrences = design->occurrences;
        column.hasLinkFullText = design->hasLinkFullText;
        column.linkFullText = design->linkFullText;
        columns.push_back(std::move(column));
    }
    columnCount_ = static_cast<int>(columns.size());
    return columns;
}

void ColumnDesignSet::BuildTagMatrix()
{
    tagMatrix_.assign(static_cast<std::size_t>(databaseCount_) *
                          static_cast<std::size_t>(columnCount_),
                      std::string());
    // Maps with index -1 belong to no single database and are skipped. When two tags of a database
    // lead to the same column, the later map overwrites the earlier.
    for (const ColumnTagMap& map : tagMaps_) {
        if (map.databaseIndex < 0 || map.databaseIndex >= databaseCount_ || !map.design ||
            map.design->id <= 0 || map.design->id > columnCount_)
            continue;
        // One row per database: with 3 columns, database 1 and design id 2 give 1 * 3 + 1 = 4.
        const std::size_t index =
            static_cast<std::size_t>(map.databaseIndex) * static_cast<std::size_t>(columnCount_) +
            static_cast<std::size_t>(map.design->id - 1);
        tagMatrix_[index] = map.tag;
    }
}

const char* ColumnDesignSet::GetTagFor(int databaseIndex, int columnIndex) const
{
    if (databaseIndex < 0 || databaseIndex >= databaseCount_ || columnIndex < 0 ||
        columnIndex >= columnCount_ || tagMatrix_.empty())
        return nullptr;
    const std::string& tag =
        tagMatrix_[static_cast<std::size_t>(databaseIndex) * static_cast<std::size_t>(columnCount_) +
                   static_cast<std::size_t>(columnIndex)];
    // An empty cell means the database has no tag for this column, as for program and user
    // columns. The pointer lasts until the matrix is built again.
    return tag.empty() ? nullptr : tag.c_str();
}
