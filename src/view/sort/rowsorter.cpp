/*
 * Sorts positions instead of the rows themselves: each key's cells are read once into a KeyColumn,
 * a list of indexes is sorted by those values, and the indexes are returned in their new order. A
 * single key with a plain value takes a shorter path through SortOneKey; other sorts compare key
 * by key with CompareOn. Both paths use stable sorts, so rows equal on every key keep their
 * incoming order. Groups are numbered afterwards from the first key alone.
 */
#include "view/sort/rowsorter.h"

#include "chart/cells/cellentry.h"
#include "chart/rows/row.h"
#include "records/patents/patentnumberkey.h"
#include "view/sort/sortkeys.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string_view>

namespace {

// One row's value of one key: the text for the text rules, a number for the others.
struct KeyValue {
    // Neither this pointer nor drug is owned here, so what they point at must stay unchanged until
    // the sort is done.
    const char* text = nullptr;
    std::int32_t integer = 0;
    double real = 0;
    const PatentNumberKey* drug = nullptr;
};

struct KeyColumn {
    int rule = SortType::kAlphabetic;
    bool descending = false;
    // Parallel to the incoming rows: values[i] belongs to rows[i] and stays there, while only the
    // index list is reordered.
    std::vector<KeyValue> values;
};

KeyColumn ExtractKey(const std::vector<Row*>& rows, const SortKeySpec& spec, PhaseRankList& phases)
{
    KeyColumn key;
    key.rule = SortType::Rule(spec.sortType);
    key.descending = SortType::IsDescending(spec.sortType);
    key.values.resize(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        KeyValue& v = key.values[i];
        const CellEntry* entry = rows[i]->GetCellEntry(spec.columnId, 0);
        // A missing cell stays null for the text comparisons, while the number rules below receive
        // an empty text.
        v.text = entry ? entry->GetText() : nullptr;
        const std::string_view text = v.text ? std::string_view(v.text) : std::string_view();
        switch (key.rule) {
        case SortType::kNumeric: v.integer = LeadingInteger(text); break;
        case SortType::kPhase: v.integer = phases.RankOf(text); break;
        case SortType::kDate: v.integer = ParseSortDate(text); break;
        case SortType::kReal: v.real = LeadingReal(text); break;
        case SortType::kDrugName:
            // The key is set on the row before it is fetched, so sorting by drug name writes to
            // the rows, unlike the other rules.
            rows[i]->SetDrugNameKey(v.text ? v.text : "");
            v.drug = rows[i]->GetDrugNameKey();
            break;
        // The remaining rules compare v.text directly and need nothing prepared.
        default: break;
        }
    }
    return key;
}

int CompareValues(int rule, const KeyValue& a, const KeyValue& b)
{
    switch (rule) {
    case SortType::kNumeric:
    case SortType::kPhase:
    case SortType::kDate: return CompareIntegers(a.integer, b.integer);
    case SortType::kReal: return CompareReals(a.real, b.real);
    case SortType::kCasNumber: return CompareCasNumbers(a.text, b.text);
    case SortType::kIcd9: return CompareIcd9Codes(a.text, b.text);
    case SortType::kDrugName: return PatentNumberKey::Compare(a.drug, b.drug);
    case SortType::kPatentNumber: return ComparePatentNumberText(a.text, b.text);
    // A rule without a case of its own is compared alphabetically.
    default: return CompareAlphabetic(a.text, b.text);
    }
}

int CompareOn(const KeyColumn& key, int a, int b)
{
    const auto& va = key.values[static_cast<std::size_t>(a)];
    const auto& vb = key.values[static_cast<std::size_t>(b)];
    // Descending swaps the operands, so that the values without a value go last.
    return key.descending ? CompareValues(key.rule, vb, va) : CompareValues(key.rule, va, vb);
}

// One key alone: its values sorted beside their positions, with the rule's comparison fixed,
// so that the common sort costs little more than a sort of the bare keys.
template <class Value, class Compare>
void SortByOneKey(std::vector<int>& order, const KeyColumn& key, Value (*value)(const KeyValue&), Compare compare)
{
    std::vector<std::pair<Value, int>> items;
    items.reserve(order.size());
    for (int i : order)
        items.emplace_back(value(key.values[static_cast<std::size_t>(i)]), i);
    // Swapping the operands, rather than reversing an ascending result, keeps equal rows in their
    // incoming order. Values 5, 7, 5 at positions 0, 1, 2 give 1, 0, 2 when descending; reversing
    // would give 1, 2, 0.
    if (key.descending)
        std::stable_sort(items.begin(), items.end(), [&](const auto& a, const auto& b) { return compare(b.first, a.first) < 0; });
    else
        std::stable_sort(items.begin(), items.end(), [&](const auto& a, const auto& b) { return compare(a.first, b.first) < 0; });
    for (std::size_t k = 0; k < items.size(); ++k)
        order[k] = items[k].second;
}

std::int32_t IntegerOf(const KeyValue& v) { return v.integer; }
double RealOf(const KeyValue& v) { return v.real; }
const char* TextOf(const KeyValue& v) { return v.text; }

// True when the key was sorted here; rules without a plain value go the general way.
bool SortOneKey(std::vector<int>& order, const KeyColumn& key)
{
    switch (key.rule) {
    case SortType::kNumeric:
    case SortType::kPhase:
    case SortType::kDate: SortByOneKey(order, key, &IntegerOf, &CompareIntegers); return true;
    case SortType::kReal: SortByOneKey(order, key, &RealOf, &CompareReals); return true;
    case SortType::kAlphabetic: SortByOneKey(order, key, &TextOf, &CompareAlphabetic); return true;
    // The order is left untouched here, so the caller can still sort it the general way.
    default: return false;
    }
}

} // namespace

// Entry k of the result is the old position of the row that now comes k-th: {2, 0, 1} puts the
// third row first.
std::vector<int> RowSorter::Sort(const std::vector<Row*>& rows, const std::vector<SortKeySpec>& keys,
                                 std::vector<int>* groups)
{
    std::vector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    if (groups)
        groups->assign(rows.size(), 0);
    // Without keys the result is the incoming order, with every row in group 0.
    if (keys.empty() || rows.empty())
        return order;
    std::vector<KeyColumn> columns;
    columns.reserve(keys.size());
    for (const SortKeySpec& spec : keys)
        columns.push_back(ExtractKey(rows, spec, phases_));
    // The condition does the work itself: when SortOneKey returns true, order is already sorted
    // and the general sort is skipped.
    if (columns.size() != 1 || !SortOneKey(order, columns.front())) {
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            for (const KeyColumn& key : columns) {
                // The first key that tells the two rows apart decides; later keys are consulted
                // only on a tie.
                if (const int c = CompareOn(key, a, b))
                    return c < 0;
            }
            return false;
        });
    }
    if (groups) {
        int group = 0;
        for (std::size_t k = 1; k < order.size(); ++k) {
            // Equal values stand next to each other after the sort, so comparing neighbours is
            // enough: first-key values 3, 3, 5, 7 give groups 0, 0, 1, 2. Differences in later
            // keys open no new group.
            if (CompareOn(columns.front(), order[k - 1], order[k]) != 0)
                ++group;
            (*groups)[k] = group;
        }
    }
    return order;
}
