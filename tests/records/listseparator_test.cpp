/*
 * Checks the list separator reported under a known and an unknown locale, changing the process
 * environment for each test and restoring it when the guard object leaves scope.
 */
#include "records/listseparator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Sets the locale variables for one test and puts the old values back.
class LocaleEnvironment {
public:
    explicit LocaleEnvironment(const char* numeric)
    {
        for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
            const char* v = std::getenv(name);
            // A variable that was not set is saved as nullopt, so the destructor removes it again
            // instead of leaving it defined but empty.
            saved_.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
            ::unsetenv(name);
        }
        ::setenv("LC_ALL", numeric, 1);
    }
    ~LocaleEnvironment()
    {
        for (const auto& [name, value] : saved_) {
            if (value)
                ::setenv(name, value->c_str(), 1);
            else
                ::unsetenv(name);
        }
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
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
    // The starting text shows that the failing call still stores its fallback.
    std::string sep = "unset";
    EXPECT_FALSE(GetListSeparator(sep));
    EXPECT_EQ(sep, ",");
}
