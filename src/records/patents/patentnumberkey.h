#pragma once
// The sort key of a record identifier such as "EP-1234567A": its letter prefix and its number
// part, so that identifiers sort by country first and then by number within a country.

#include <optional>
#include <string>

class PatentNumberKey {
public:
    // Splits text at once; a null text makes a key that sorts before every other.
    explicit PatentNumberKey(const char* text);

    // Negative, 0 or positive as a sorts before, with or after b; case is ignored.
    static int Compare(const PatentNumberKey& a, const PatentNumberKey& b);
    // The same for keys that may be missing: a missing key sorts first, two are equal.
    static int Compare(const PatentNumberKey* a, const PatentNumberKey* b);

    int Kind() const { return kind_; }          // 2: split into prefix and number; 1: not
    const char* Text() const;                    // whole text, or the prefix for kind 2; may be null
    const std::string& Number() const { return number_; } // kind 2: digits and trailing letters

private:
    int kind_ = 1;
    std::optional<std::string> text_;
    std::string number_;
};
