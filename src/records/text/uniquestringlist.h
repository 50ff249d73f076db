#pragma once
// A list of strings without duplicates (ignoring ASCII case), kept sorted (ascending,
// ignoring case) or in insertion order, as chosen when it is made.

#include <memory>
#include <string>
#include <vector>

class UniqueStringList {
public:
    explicit UniqueStringList(bool sorted);

    // Adds a copy of s unless a string equal to it ignoring case is there already.
    void Add(const std::string& s);
    // The element equal to s, compared exactly (case-sensitive); null when absent. So a
    // string that differs only in case is refused by Add and yet not found by Find. The
    // pointer stays valid until Clear.
    const std::string* Find(const std::string& s) const;
    // out receives the elements in list order with sep between them (empty for an empty
    // list); a null sep joins without separator.
    void Join(std::string& out, const char* sep) const;

    int Count() const { return static_cast<int>(items_.size()); }
    // The element at index (0 <= index < Count()), in list order.
    const std::string& At(int index) const { return *items_.at(static_cast<std::size_t>(index)); }
    void Clear() { items_.clear(); }
    bool IsSorted() const { return sorted_; }

private:
    bool sorted_;
    // Each string on the heap of its own, so that what Find answers survives later Adds.
    std::vector<std::unique_ptr<std::string>> items_;
};
