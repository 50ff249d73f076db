#pragma once
// The sort types a column can be given in the Column Properties dialog, in the order the
// dialog lists them, each with its code (the sort type codes of Column).

#include <array>

struct SortTypeChoice {
    const char* name;
    int code;
};

inline constexpr std::array<SortTypeChoice, 10> kSortTypeChoices{{
    {"<Not sortable>", 0},
    {"Alphabetic", 1},
    {"CAS Registry Number", 4},
    {"Date", 5},
    {"Development Phase", 3},
    {"Drug name", 8},
    {"ICD-9 Code", 7},
    {"Numeric", 2},
    {"Numeric (real numbers)", 6},
    {"Patent number", 9},
}};

// The list index of the entry for a column's sort type. A descending type (negative) shows
// the entry of its kind; an unknown type shows the first entry.
int SortTypeChoiceIndex(int sortType);
