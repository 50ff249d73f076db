/*
 * Checks the list separator under a known and an unknown locale, each set through LC_ALL, which
 * takes precedence over LC_NUMERIC and LANG.
 */
#include "records/text/listseparator.h"

#include "scopedenv.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Sets the locale variables for one test and puts the old values back.
class LocaleEnvironment {
public:
    explicit LocaleEnvironment(const char* numeric) : all_("LC_ALL", numeric) {}

private:
    ScopedEnv numeric_{"LC_NUMERIC", std::nullopt};
    ScopedEnv lang_{"LANG", std::nullopt};
    ScopedEnv all_;
};

} // namespace

TEST(ListSeparator, CLocaleGivesComma)
{
    LocaleEnvironment env("C");
    std::string sep;
    EXPECT_TRUE(GetListSeparator(sep));
    EXPECT_EQ(sep, ",");
}

TEST(ListSeparator, UnknownLocaleGivesCommaAndFalse)
{
    LocaleEnvironment env("xx_NOWHERE.bogus");
    // Starts with another text, so the comma must have been stored by the failing call.
    std::string sep = "unset";
    EXPECT_FALSE(GetListSeparator(sep));
    EXPECT_EQ(sep, ",");
}
