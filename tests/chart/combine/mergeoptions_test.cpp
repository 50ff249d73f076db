// The [Merger] settings: every value is an integer, true when it is not 0.
#include "chart/combine/mergeoptions.h"

#include "chartmodeltesting.h"

#include <gtest/gtest.h>

namespace {

class MergeOptionsTest : public ChartModelTest {};

TEST_F(MergeOptionsTest, MissingKeysGiveTheDefaults)
{
    // The set-up has written an empty INI file, so neither the section nor a key exists.
    const MergeOptions options = MergeOptions::FromProfile(ini_);
    EXPECT_TRUE(options.takeAnyRowImage);
    EXPECT_TRUE(options.imageOverwriteEmpty);
    EXPECT_FALSE(options.textOverwriteEmpty);
    EXPECT_FALSE(options.detectUpdatesNoDates);
    EXPECT_TRUE(options.appendUserCells);
    EXPECT_FALSE(options.keepKeyChangeTypes);
    EXPECT_FALSE(options.keepAllChangeTypes);
    EXPECT_FALSE(options.markNotInResults);
}

TEST_F(MergeOptionsTest, EveryValueIsReadAsAnInteger)
{
    struct Case {
        const char* value;
        bool defaultOn;  // TakeAnyRowImage (default 1)
        bool defaultOff; // MarkNotInResults (default 0)
    };
    // Text without a leading number reads as 0 and switches the option off, even for "yes" and
    // even where the default is on. "2abc" reads as 2 and is on. An empty value counts as missing,
    // so here the two options differ and each takes its default.
    const Case cases[] = {
        {"0", false, false}, {"1", true, true},   {"7", true, true},  {"-1", true, true},
        {"no", false, false}, {"yes", false, false}, {"2abc", true, true}, {"", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        WriteIni(std::string("[Merger]\r\nTakeAnyRowImage=") + c.value + "\r\nMarkNotInResults=" + c.value + "\r\n");
        const MergeOptions options = MergeOptions::FromProfile(ini_);
        EXPECT_EQ(options.takeAnyRowImage, c.defaultOn);
        EXPECT_EQ(options.markNotInResults, c.defaultOff);
    }
}

TEST_F(MergeOptionsTest, EachKeySetsItsOwnOption)
{
    // Pairs each key with its member, so one loop can check both that a key reaches its option and
    // that it leaves the others alone. A new option needs a row here.
    const std::pair<const char*, bool MergeOptions::*> keys[] = {
        {"TakeAnyRowImage", &MergeOptions::takeAnyRowImage},
        {"ImageOverwriteEmpty", &MergeOptions::imageOverwriteEmpty},
        {"TextOverwriteEmpty", &MergeOptions::textOverwriteEmpty},
        {"DetectUpdatesNoDates", &MergeOptions::detectUpdatesNoDates},
        {"AppendUserCells", &MergeOptions::appendUserCells},
        {"KeepKeyChangeTypes", &MergeOptions::keepKeyChangeTypes},
        {"KeepAllChangeTypes", &MergeOptions::keepAllChangeTypes},
        {"MarkNotInResults", &MergeOptions::markNotInResults},
    };
    // Must be read before the loop writes the file, while the INI is still empty.
    const MergeOptions defaults = MergeOptions::FromProfile(ini_);
    for (const auto& [key, member] : keys) {
        SCOPED_TRACE(key);
        // The key in another case: INI keys are case-insensitive.
        const bool flipped = !(defaults.*member);
        // The value is the opposite of the default, since a key that was ignored would otherwise
        // pass. The section name is in lower case, unlike in the test above, and must still be
        // found.
        WriteIni(std::string("[merger]\r\n") + key + "=" + (flipped ? "1" : "0") + "\r\n");
        const MergeOptions options = MergeOptions::FromProfile(ini_);
        EXPECT_EQ(options.*member, flipped);
        // A key wired to a second option as well would pass the check above; this loop finds it.
        for (const auto& [other, otherMember] : keys) {
            if (otherMember != member) {
                EXPECT_EQ(options.*otherMember, defaults.*otherMember) << other;
            }
        }
    }
}

} // namespace
