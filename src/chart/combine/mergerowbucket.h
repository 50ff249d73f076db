#pragma once
// The rows of a combine, sorted into buckets: one bucket per row of the new chart, holding
// every source row that carries the same record (its versions), newest first. A user row has
// a bucket of its own. MergeBucketIndex finds the bucket of a record without walking them all.

#include "chart/cells/chartcell.h"
#include "chart/rows/row.h"
#include "records/dates/datetime.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

// One source row in a bucket.
struct MergeRowEntry {
    int chart = 0;      // source chart index
    int row = 0;        // stored row index in that chart
    int recordKey = 0;  // 0: a user row
    bool HasRecord() const { return recordKey != 0; }
    int database = -1;  // merged database index, -1 for a user row
    int imageNumber = 0;
    bool HasImage() const { return imageNumber > 0; }
    std::string accession;             // without its leading blanks and zeros
    std::unique_ptr<DateTime> date;    // null when the record has none
    std::optional<std::string> titleKey;

    // While the combined row is made: the source row and its cells by combined column.
    std::unique_ptr<Row> sourceRow;
    std::vector<std::unique_ptr<ChartCell>> cells;

    // Whether this row carries the same record as other: the same merged database and equal
    // accession numbers when both have one, otherwise equal title keys when both have one.
    bool SameRecordAs(const MergeRowEntry& other) const;
};

struct MergeRowBucket {
    std::vector<MergeRowEntry> entries; // newest first; never empty

    const MergeRowEntry& Newest() const { return entries.front(); }
    // Keeps the newest first: an entry with a date goes before the first entry that has no
    // date or an earlier one (after those of an equal date); one without a date goes last.
    // Returns whether the entry became the newest.
    bool Insert(MergeRowEntry entry);
};

// The buckets by the keys of their newest entries, so that a record finds the first bucket
// it belongs to in the order the buckets were made.
class MergeBucketIndex {
public:
    // The first bucket (in order made) whose newest entry carries the same record; -1 for none.
    int Find(const MergeRowEntry& entry) const;
    void Add(int bucket, const MergeRowEntry& newest);
    void Remove(int bucket, const MergeRowEntry& newest);

private:
    using Key = std::tuple<int, std::string>;
    static int First(const std::map<Key, std::set<int>>& index, const Key& key);
    static void Erase(std::map<Key, std::set<int>>& index, const Key& key, int bucket);

    std::map<Key, std::set<int>> byAccession_;      // newest entries with an accession
    std::map<Key, std::set<int>> byTitle_;          // newest entries with a title key
    std::map<Key, std::set<int>> byTitleNoNumber_;  // ... of those, the ones without accession
};
