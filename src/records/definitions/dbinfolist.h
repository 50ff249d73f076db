#pragma once
// The database definitions of one chart, owned, in order: a record's database index is a
// 0-based position in this list.

#include "records/definitions/dbinformation.h"

#include <cstddef>
#include <memory>
#include <vector>

class DBInfoList {
public:
    DBInfoList() = default;
    DBInfoList(const DBInfoList&) = delete;
    DBInfoList& operator=(const DBInfoList&) = delete;

    // Appends a new empty definition and returns it.
    DBInformation* AddNew();
    // Appends info, taking it over, and returns its 0-based index; -1 when an entry with the
    // same DBCODE (ignoring case) is there already or info is null: info then stays the
    // caller's.
    int AddIfNew(std::unique_ptr<DBInformation>& info);

    // 0-based; null out of range.
    DBInformation* GetAt(int index) const;
    // The first entry whose DBCODE equals code ignoring case; a null code matches only an
    // entry without code. Null when there is none.
    DBInformation* FindByCode(const char* code) const;
    // The 0-based index of FindByCode's entry, -1 when there is none.
    int IndexOfCode(const char* code) const;

    int Count() const { return static_cast<int>(items_.size()); }
    bool IsEmpty() const { return items_.empty(); }
    // Deletes every definition.
    void Clear() { items_.clear(); }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<std::unique_ptr<DBInformation>> items_;
};
