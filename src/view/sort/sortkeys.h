#pragma once
// Sorting rows: the sort types of a column, the keys they take from a cell text and the
// comparisons between keys. Every comparison here is a strict weak ordering over all inputs:
// a text that gives no value (no number, no date, no phase) and a real number that is NaN each
// have one fixed place, so that a sort can never be thrown into disorder by a bad cell.
//
// Module files: sortkeys.h (this page: types, key parsers, comparisons), phaseranklist.h (the
// development-phase ranks), rowsorter.h (sorting a chart's rows by several keys),
// sortorder.h (the keys the Sort Rows dialog edits), chartsort.h (applying a sort to a chart
// document and taking it back), sortdialogseam.h (what the sort operation asks of its dialog).

#include <cstdint>
#include <optional>
#include <string_view>

// The sort types of a column; a negative type sorts as its absolute value, descending.
namespace SortType {
inline constexpr int kNotSortable = 0;
inline constexpr int kAlphabetic = 1;
inline constexpr int kNumeric = 2;
inline constexpr int kPhase = 3;
inline constexpr int kCasNumber = 4;
inline constexpr int kDate = 5;
inline constexpr int kReal = 6;
inline constexpr int kIcd9 = 7;
inline constexpr int kDrugName = 8;
inline constexpr int kPatentNumber = 9;
// The rule a stored type sorts by: its absolute value, 1 for 0 and for values outside -9..9.
int Rule(int sortType);
inline bool IsDescending(int sortType) { return sortType < 0; }
} // namespace SortType

// The leading decimal integer (white space, optional sign, digits), clamped to 32 bits; 0 when
// there are no digits.
std::int32_t LeadingInteger(std::string_view text);
// The leading decimal real number (with fraction and exponent); 0 when there is none. NaN
// comes back as NaN: CompareReals gives it its own place.
double LeadingReal(std::string_view text);

// Julian day number of a sort date: an English month name ("March 5, 1999", "March 1999")
// or whatever the shared date parser reads; 0 for a text that is no date, which sorts before
// every date.
std::int32_t ParseSortDate(std::string_view text);

// -1, 0 or 1. Integers over the whole 32-bit range (no subtraction).
int CompareIntegers(std::int32_t a, std::int32_t b);
// NaN sorts before every number, two NaNs are equal.
int CompareReals(double a, double b);
// Case-insensitive (ASCII letters), bytes unsigned; a missing text before any text.
int CompareAlphabetic(const char* a, const char* b);
int CompareCasNumbers(const char* a, const char* b);
int CompareIcd9Codes(const char* a, const char* b);
// White space ignored, letters compared in upper case; a missing text before any text.
int ComparePatentNumberText(const char* a, const char* b);
