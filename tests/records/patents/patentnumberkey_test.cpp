/*
 * Checks how a patent identifier is split into a country prefix and a number, and how the
 * resulting keys are ordered. One table covers the split, a second compares pairs in both
 * directions, and a final sort shows the order on a whole list. Null texts and null key pointers
 * are covered as well, and sort before the others.
 */
#include "records/patents/patentnumberkey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct SplitCase {
    const char* input;
    // Kind 2 means the input was split into prefix and number. Kind 1 keeps the whole input as
    // text and leaves the number empty.
    int kind;
    const char* text;
    const char* number;
};

// Names the case by its input in test output.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << '"' << c.input << '"'; }

class PatentNumberKeySplit : public testing::TestWithParam<SplitCase> {};

TEST_P(PatentNumberKeySplit, SplitsPrefixAndNumber)
{
    const SplitCase& c = GetParam();
    const PatentNumberKey key(c.input);
    EXPECT_EQ(key.Kind(), c.kind);
    // Text() returns a character pointer, so the contents are compared here, not the addresses.
    EXPECT_STREQ(key.Text(), c.text);
    EXPECT_EQ(key.Number(), c.number);
}

// A split needs two ASCII capitals, then nothing, spaces or a single hyphen, then digits with at
// most one capital after them. "EP-1234567A" meets this, while "EP-1234A5" and "EP - 1234" stay
// whole.
INSTANTIATE_TEST_SUITE_P(
    Table, PatentNumberKeySplit,
    testing::Values(
        SplitCase{"EP-1234567A", 2, "EP", "1234567A"},
        SplitCase{"EP 1234", 2, "EP", "1234"},
        SplitCase{"EP1234", 2, "EP", "1234"},
        SplitCase{"WO    2001", 2, "WO", "2001"},
        SplitCase{"US 5123456 B1", 1, "US 5123456 B1", ""},
        SplitCase{"EP - 1234", 1, "EP - 1234", ""},
        SplitCase{"EP--1234", 1, "EP--1234", ""},
        SplitCase{"EP-", 1, "EP-", ""},
        SplitCase{"EP", 1, "EP", ""},
        SplitCase{"ASPIRIN", 1, "ASPIRIN", ""},
        SplitCase{"ep-1234", 1, "ep-1234", ""},
        SplitCase{"EP-1234a", 1, "EP-1234a", ""},
        SplitCase{"EP-1234A5", 1, "EP-1234A5", ""},
        SplitCase{"1234", 1, "1234", ""},
        SplitCase{"", 1, "", ""},
        SplitCase{"\xC4P-1234", 1, "\xC4P-1234", ""}));

TEST(PatentNumberKey, NullTextMakesANullKey)
{
    const PatentNumberKey key(nullptr);
    EXPECT_EQ(key.Kind(), 1);
    // The null is kept rather than turned into an empty string, because the two sort differently.
    EXPECT_EQ(key.Text(), nullptr);
}

// Reduces a comparison result to -1, 0 or 1, so the tables depend on its sign and not its size.
int Sign(int v) { return (v > 0) - (v < 0); }

struct CompareCase {
    const char* a;
    const char* b;
    int sign;
};

// Streaming a null character pointer is undefined, so null is spelled out.
void PrintTo(const CompareCase& c, std::ostream* os)
{
    *os << (c.a ? c.a : "(null)") << " / " << (c.b ? c.b : "(null)");
}

class PatentNumberKeyCompare : public testing::TestWithParam<CompareCase> {};

TEST_P(PatentNumberKeyCompare, OrdersByPrefixThenNumber)
{
    const CompareCase& c = GetParam();
    const PatentNumberKey a(c.a), b(c.b);
    EXPECT_EQ(Sign(PatentNumberKey::Compare(a, b)), c.sign) << c.a << " / " << c.b;
    // Swapping the keys must reverse the sign, which sorting relies on.
    EXPECT_EQ(Sign(PatentNumberKey::Compare(b, a)), -c.sign) << c.b << " / " << c.a;
}

// Numbers compare character by character, so "EP 99" follows "EP 100" because '9' is above '1'.
// When only one key is split, its prefix is compared with the other's whole text ignoring case,
// and on a tie the split key comes later, as with "EP 5" and "Ep".
INSTANTIATE_TEST_SUITE_P(
    Table, PatentNumberKeyCompare,
    testing::Values(
        CompareCase{"EP 1234", "EP", 1},
        CompareCase{"EP 99", "EP 100", 1},      // number parts compare as text
        CompareCase{"EP-1234", "EP 1234", 0},
        CompareCase{"EP 1234A", "EP 1234B", -1},
        CompareCase{"EP 9", "US 1", -1},        // country first
        CompareCase{"DE 9999", "EP 1", -1},
        CompareCase{"EP 5", "Ep", 1},           // case ignored against the whole text
        CompareCase{"EP 5", "EQ", -1},
        CompareCase{"ep-1", "EP-1", 1},         // unsplit "ep-1" against prefix "EP": ep-1 > ep
        CompareCase{"aspirin", "ASPIRIN", 0},
        CompareCase{"Aspirin", "Ibuprofen", -1},
        CompareCase{"", "A", -1},
        CompareCase{"\xE9t\xE9", "ete", 1},      // bytes compare as unsigned
        CompareCase{"\xC9T\xC9", "\xE9t\xE9", -1}, // only ASCII letters fold
        CompareCase{nullptr, "", -1},
        CompareCase{nullptr, "EP 1", -1},
        CompareCase{nullptr, nullptr, 0}));

TEST(PatentNumberKey, MissingKeysSortFirst)
{
    const PatentNumberKey key("EP 1");
    EXPECT_LT(PatentNumberKey::Compare(nullptr, &key), 0);
    EXPECT_GT(PatentNumberKey::Compare(&key, nullptr), 0);
    // The cast gives the first argument a key pointer type, so that the pointer overload is chosen
    // for two nulls.
    EXPECT_EQ(PatentNumberKey::Compare(static_cast<const PatentNumberKey*>(nullptr), nullptr), 0);
}

TEST(PatentNumberKey, SortsIdentifiersByCountryThenNumber)
{
    std::vector<std::string> ids = {"WO 2001", "EP 99", "US-5", "EP", "EP 100", "ep", "DE 7",
                                    "EP 100A"};
    // "EP" and "ep" compare equal, so only a stable sort guarantees that they keep their input
    // order, as the expected list requires.
    std::stable_sort(ids.begin(), ids.end(), [](const std::string& a, const std::string& b) {
        return PatentNumberKey::Compare(PatentNumberKey(a.c_str()), PatentNumberKey(b.c_str())) < 0;
    });
    const std::vector<std::string> expected = {"DE 7",   "EP",    "ep",   "EP 100",
                                               "EP 100A", "EP 99", "US-5", "WO 2001"};
    EXPECT_EQ(ids, expected);
}

} // namespace
