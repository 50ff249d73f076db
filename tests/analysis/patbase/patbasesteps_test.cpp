// The PatBase steps on their ";"-separated entries.
#include "familysteptesthelpers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer with a predefined macro, Clang through __has_feature. That test
// sits in its own nested #if because a preprocessor without __has_feature could not parse the
// call.
#define GX_PATBASE_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GX_PATBASE_SANITIZED 1
#endif
#endif
#if defined(GX_PATBASE_SANITIZED)
// Instrumented code runs several times slower, so the limit is ten times the plain one.
constexpr auto kLargeFamilyTime = std::chrono::seconds(20);
#else
constexpr auto kLargeFamilyTime = std::chrono::seconds(2);
#endif

TEST(PatBaseSteps, Cases)
{
    // Each row gives step, text and the expected outcome: consumed flag, remaining text, items. In
    // the first row PRD takes 1999-12-31 from the second entry, as the earliest date and not the
    // first one.
    ExpectStepCases({
        {"PATBASE:PR", "EP1000000 20010115; US2000000 19991231",
         {false, "EP1000000\t2001-01-15\nUS2000000\t1999-12-31", {"PRD|0|1999-12-31"}}},
        {"PATBASE:PR", "EP1000000", {false, "EP1000000\t", {}}},
        {"PATBASE:PI",
         "EP1000000 A1 20020301 EP01900000 20010115; US2000000 B2 20030506 US09111111 20010115",
         {false, "EP 1000000\tA1\t2002-03-01\nUS 2000000\tB2\t2003-05-06",
          {"USPN|0|US 2000000", "PNUM|0|EP 1000000", "PDATE|0|2002-03-01",
           "AP|0|EP01900000\t2001-01-15\nUS09111111\t2001-01-15"}}},
        {"PATBASE:PI", "EP1000000 A1 20020301 EP01900000 20010115; EP1000000 B1 20050301 ep01900000 20010115",
         {false, "EP 1000000\tA1\t2002-03-01\nEP 1000000\tB1\t2005-03-01",
          {"PNUM|0|EP 1000000", "PDATE|0|2002-03-01", "AP|0|EP01900000\t2001-01-15"}}},
        {"PATBASE:PI", "JP1", {false, "JP1\t\t", {"PNUM|0|JP1"}}},
        {"PATBASE:CLM", "1. A claim", {true, "1. A claim", {}}},
        {"PATBASE:DS", "AT ; BE ; CH", {false, "AT BE CH", {}}},
        {"PATBASE:TI", "Pump &amp; valve; Pompe", {false, "Pump & valve\nPompe", {}}},
        {"PATBASE:IML", "http://images.example/EP1000000.gif",
         {false, "<a href=\"http://images.example/EP1000000.gif\">Image</a>", {}}},
        // A quote in the address cannot end the attribute.
        {"PATBASE:IML", "x\" onclick=\"y<b>",
         {false, "<a href=\"x&quot; onclick=&quot;y&lt;b&gt;\">Image</a>", {}}},
    });
    // Empty text counts as consumed for each of these steps, also for those that leave non-empty
    // text unconsumed above.
    for (const char* step :
         {"PATBASE:PR", "PATBASE:PI", "PATBASE:CLM", "PATBASE:DS", "PATBASE:TI", "PATBASE:IML"})
        EXPECT_TRUE(RunOnNewRecord(step, "T", "").consumed) << step;
}

// A family of 40,000 members, each with its own application and every second one repeated in
// another case, keeps the applications once each in their order, in time that grows with the
// number of entries, not with its square.
TEST(PatBaseSteps, LargeFamilyKeepsEachApplicationOnceInLinearTime)
{
    constexpr int kMembers = 40000;
    std::string text;
    std::string expectedAp;
    for (int i = 0; i < kMembers; ++i) {
        const std::string serial = std::to_string(1000000 + i);
        if (!text.empty())
            text += "; ";
        text += "EP" + serial + " A1 20020301 EP" + serial + " 20010115";
        // Even members add a B1 entry whose application differs only in case, which makes 60,000
        // entries with 20,000 repeats.
        if (i % 2 == 0)
            text += "; EP" + serial + " B1 20050301 ep" + serial + " 20010115";
        if (!expectedAp.empty())
            expectedAp += '\n';
        // One line per member, outside the condition above: the first spelling, in capitals, is
        // the one kept.
        expectedAp += "EP" + serial + "\t2001-01-15";
    }
    const auto start = std::chrono::steady_clock::now();
    const FamilyStepResult result = RunOnNewRecord("PATBASE:PI", "PI", text);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // Scanning a plain list for each entry would need about 1.2 billion comparisons here.
    EXPECT_LT(elapsed, kLargeFamilyTime);
    ASSERT_EQ(result.items.size(), 3u);
    EXPECT_EQ(result.items[0], "PNUM|0|EP 1000000");
    EXPECT_EQ(result.items[1], "PDATE|0|2002-03-01");
    EXPECT_EQ(result.items[2], "AP|0|" + expectedAp);
    // Two lines of 25 characters each: publications keep both kinds of the first member, while its
    // application is listed once.
    EXPECT_EQ(result.text.substr(0, 50), "EP 1000000\tA1\t2002-03-01\nEP 1000000\tB1\t2005-03-01\n");
}

} // namespace
