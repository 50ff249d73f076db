/*
 * Groups source rows that carry the same record, newest first, and finds the group of a record
 * through ordered maps. The maps hold the keys of a bucket's newest entry alone, so a caller has
 * to remove the bucket from the index before inserting into it and add it again afterwards with
 * the entry that is then the newest. Several buckets may share a key, and the lowest bucket number
 * wins.
 */
#include "chart/combine/mergerowbucket.h"


#include <algorithm>

bool MergeRowEntry::SameRecordAs(const MergeRowEntry& other) const
{
    if (database != other.database)
        return false;
    // Two different accession numbers settle the matter even if the titles agree; titles are
    // compared when at least one number is absent.
    if (!accession.empty() && !other.accession.empty())
        return accession == other.accession;
    return titleKey && other.titleKey && *titleKey == *other.titleKey;
}

bool MergeRowBucket::Insert(MergeRowEntry entry)
{
    auto at = entries.end();
    if (entry.date) {
        // With dates 2003, 2001 and none in the bucket, a new 2001 goes third: behind its equal
        // and before the undated entry.
        at = std::find_if(entries.begin(), entries.end(), [&entry](const MergeRowEntry& existing) {
            return !existing.date || *entry.date > *existing.date;
        });
    }
    // This is asked before the insert, which may invalidate the iterator. In an empty bucket begin
    // equals end, so the entry counts as newest.
    const bool newest = at == entries.begin();
    entries.insert(at, std::move(entry));
    return newest;
}

int MergeBucketIndex::First(const std::map<Key, std::set<int>>& index, const Key& key)
{
    const auto found = index.find(key);
    // The set is ordered, so its first element is the lowest bucket number.
    return found == index.end() || found->second.empty() ? -1 : *found->second.begin();
}

void MergeBucketIndex::Erase(std::map<Key, std::set<int>>& index, const Key& key, int bucket)
{
    const auto found = index.find(key);
    if (found == index.end())
        return;
    found->second.erase(bucket);
    if (found->second.empty())
        index.erase(found);
}

int MergeBucketIndex::Find(const MergeRowEntry& entry) const
{
    // With an accession number: a bucket of the same number, or one whose newest entry has
    // no number but the same title. Without one: any bucket of the same title.
    int best = -1;
    // If the number leads to bucket 5 and the title to bucket 2, bucket 2 is the answer.
    const auto consider = [&best](int bucket) {
        if (bucket >= 0 && (best < 0 || bucket < best))
            best = bucket;
    };
    if (!entry.accession.empty()) {
        consider(First(byAccession_, {entry.database, entry.accession}));
        if (entry.titleKey)
            consider(First(byTitleNoNumber_, {entry.database, *entry.titleKey}));
    } else if (entry.titleKey) {
        consider(First(byTitle_, {entry.database, *entry.titleKey}));
    }
    return best;
}

void MergeBucketIndex::Add(int bucket, const MergeRowEntry& newest)
{
    if (!newest.accession.empty())
        byAccession_[{newest.database, newest.accession}].insert(bucket);
    if (newest.titleKey) {
        byTitle_[{newest.database, *newest.titleKey}].insert(bucket);
        if (newest.accession.empty())
            byTitleNoNumber_[{newest.database, *newest.titleKey}].insert(bucket);
    }
}

// Expects the same newest entry that Add was given; with another one the old keys would stay
// behind and lead to this bucket.
void MergeBucketIndex::Remove(int bucket, const MergeRowEntry& newest)
{
    if (!newest.accession.empty())
        Erase(byAccession_, {newest.database, newest.accession}, bucket);
    if (newest.titleKey) {
        Erase(byTitle_, {newest.database, *newest.titleKey}, bucket);
        if (newest.accession.empty())
            Erase(byTitleNoNumber_, {newest.database, *newest.titleKey}, bucket);
    }
}
