#pragma once
// One row of a normaliser table: the text before, whether it is recognised, and the text
// after (for an unrecognised text, the text before, since it must stay as it was).

#include <gtest/gtest.h>

#include <string>

struct NormalizerCase {
    std::string before;
    bool recognised;
    std::string after;
};

// Unrecognised: the text stays exactly as it was.
inline NormalizerCase Unchanged(std::string text)
{
    return NormalizerCase{text, false, text};
}

inline void ExpectNormalizes(bool (*normalize)(std::string&), const NormalizerCase& c)
{
    SCOPED_TRACE("before: \"" + c.before + "\"");
    std::string text = c.before;
    EXPECT_EQ(normalize(text), c.recognised);
    EXPECT_EQ(text, c.after);
}
