#pragma once
// How often each value occurs: the values in the order they were first met, each with its
// count. Values are compared ignoring case (ASCII letters), and the form met first is kept.

#include <string>
#include <unordered_map>
#include <vector>

struct CountElement {
    std::string value;
    int count = 0;

    bool operator==(const CountElement&) const = default;
};

class CountList {
public:
    // An empty value is not counted.
    void CountValue(const std::string& value);
    void Clear();

    const std::vector<CountElement>& Elements() const { return elements_; }

private:
    std::vector<CountElement> elements_;
    // The value with its ASCII letters folded, to find its element at once.
    std::unordered_map<std::string, std::size_t> index_;
};
