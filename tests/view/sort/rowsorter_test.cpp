/*
 * Sorts small charts built in memory and compares the resulting order of cell texts with a written
 * list. Rows owns the rows and hands raw pointers to RowSorter, whose result is a list of row
 * indices that Sorted turns back into texts. A negative sort type asks for descending order. Rows
 * with equal keys keep their input order in both directions, and several expected lists depend on
 * that.
 */
#include "view/sort/rowsorter.h"

#include "chart/cells/cellentry.h"
#include "chart/rows/row.h"
#include "view/sort/sortkeys.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Rows of one or more text cells.
class Rows {
public:
    // An empty inner list gives a row without cells.
    explicit Rows(const std::vector<std::vector<std::string>>& texts)
    {
        for (const auto& cells : texts) {
            auto row = std::make_unique<Row>();
            for (const std::string& t : cells)
                row->AddTextCell(t.c_str());
            // The pointer stays good after the move below, since only ownership moves and the Row
            // keeps its heap address.
            pointers.push_back(row.get());
            owned.push_back(std::move(row));
        }
    }
    // The column only picks the text to return; the sort keys name their own columns. Every row
    // needs a cell in that column.
    std::vector<std::string> Sorted(const std::vector<SortKeySpec>& keys, int column = 0, std::vector<int>* groups = nullptr)
    {
        PhaseRankList phases(false);
        std::vector<std::string> out;
        for (int i : RowSorter(phases).Sort(pointers, keys, groups))
            out.push_back(pointers[static_cast<std::size_t>(i)]->GetCellEntry(column, 0)->GetText());
        return out;
    }
    std::vector<std::unique_ptr<Row>> owned;
    std::vector<Row*> pointers;
};

using Texts = std::vector<std::string>;

Rows OneColumn(const Texts& texts)
{
    std::vector<std::vector<std::string>> cells;
    for (const std::string& t : texts)
        cells.push_back({t});
    return Rows(cells);
}

TEST(RowSorter, NumericKeys)
{
    // The keys are leading integers: "1,234" stops at the comma and reads 1, and "" reads 0, so
    // the order is -3, 0, 1, 9, 10.
    Rows rows = OneColumn({"10", "9", "1,234", "", "-3"});
    EXPECT_EQ(rows.Sorted({{0, SortType::kNumeric}}), (Texts{"-3", "", "1,234", "9", "10"}));
    EXPECT_EQ(rows.Sorted({{0, -SortType::kNumeric}}), (Texts{"10", "9", "1,234", "", "-3"}));
}

TEST(RowSorter, RealKeysWithNanAndTextHaveOneDefinedPlace)
{
    Rows rows = OneColumn({"2.5", "nan", "-inf", "abc", "NaN", "1e3", "0"});
    // NaN before every number; a text without a number reads 0; equal keys keep their order.
    EXPECT_EQ(rows.Sorted({{0, SortType::kReal}}), (Texts{"nan", "NaN", "-inf", "abc", "0", "2.5", "1e3"}));
    EXPECT_EQ(rows.Sorted({{0, -SortType::kReal}}), (Texts{"1e3", "2.5", "abc", "0", "-inf", "nan", "NaN"}));
}

TEST(RowSorter, SortedOrderIsConsistentForRandomMixedReals)
{
    const char* pool[] = {"nan", "-nan", "inf", "-inf", "1", "-1", "0", "x", "", "1e308", "1e-308", "3.5"};
    // The fixed seed gives the same 500 rows on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::vector<std::vector<std::string>> cells;
    for (int i = 0; i < 500; ++i)
        cells.push_back({pool[random() % std::size(pool)]});
    Rows rows(cells);
    const Texts sorted = rows.Sorted({{0, SortType::kReal}});
    for (std::size_t k = 1; k < sorted.size(); ++k)
        EXPECT_LE(CompareReals(LeadingReal(sorted[k - 1]), LeadingReal(sorted[k])), 0) << k;
}

TEST(RowSorter, UnparsableDatesSortFirstAscendingAndLastDescending)
{
    // "n/a" and "00/00/00" share key 0, so they stay in input order whichever way the dates run.
    Rows rows = OneColumn({"March 5, 1999", "n/a", "1950-01-01", "00/00/00", "January 2000"});
    EXPECT_EQ(rows.Sorted({{0, SortType::kDate}}),
              (Texts{"n/a", "00/00/00", "1950-01-01", "March 5, 1999", "January 2000"}));
    EXPECT_EQ(rows.Sorted({{0, -SortType::kDate}}),
              (Texts{"January 2000", "March 5, 1999", "1950-01-01", "n/a", "00/00/00"}));
}

TEST(RowSorter, SecondKeySortsRunsOfTheFirstAndOnlyTheFirstMakesGroups)
{
    // "A" and "a" tie on the first key, so the second puts "1" before "2". Groups follow sorted
    // positions, not row indices: the two tied rows are group 0 and "B" is group 1.
    Rows rows({{"B", "1"}, {"A", "2"}, {"a", "1"}});
    std::vector<int> groups;
    EXPECT_EQ(rows.Sorted({{0, SortType::kAlphabetic}, {1, SortType::kNumeric}}, 1, &groups), (Texts{"1", "2", "1"}));
    EXPECT_EQ(groups, (std::vector<int>{0, 0, 1}));
}

TEST(RowSorter, PhasesCasIcdAndPatentNumbers)
{
    EXPECT_EQ(OneColumn({"Launched", "Research", "Phase II", "whatever"}).Sorted({{0, SortType::kPhase}}),
              (Texts{"whatever", "Research", "Phase II", "Launched"}));
    EXPECT_EQ(OneColumn({"7732-18-5", "64-17-5", "50-00-0"}).Sorted({{0, SortType::kCasNumber}}),
              (Texts{"50-00-0", "64-17-5", "7732-18-5"}));
    EXPECT_EQ(OneColumn({"250.1", "100", "99.1", "250"}).Sorted({{0, SortType::kIcd9}}),
              (Texts{"99.1", "100", "250", "250.1"}));
    EXPECT_EQ(OneColumn({"US 5000001", "us5000000", "EP1"}).Sorted({{0, SortType::kPatentNumber}}),
              (Texts{"EP1", "us5000000", "US 5000001"}));
}

TEST(RowSorter, DrugNameKeyFollowsTheCellText)
{
    Rows rows = OneColumn({"beta", "alpha"});
    EXPECT_EQ(rows.Sorted({{0, SortType::kDrugName}}), (Texts{"alpha", "beta"}));
    // A key kept from the first sort would still place this row as "alpha", before "beta".
    rows.pointers[1]->GetCellEntry(0, 0)->SetText("omega");
    EXPECT_EQ(rows.Sorted({{0, SortType::kDrugName}}), (Texts{"beta", "omega"}));
}

TEST(RowSorter, MissingCellSortsAsMissingText)
{
    // Sort is called directly because Sorted would read a text from the row that has no cell.
    Rows rows({{"b"}, {}, {"a"}});
    PhaseRankList phases(false);
    EXPECT_EQ(RowSorter(phases).Sort(rows.pointers, {{0, SortType::kAlphabetic}}), (std::vector<int>{1, 2, 0}));
}

} // namespace
