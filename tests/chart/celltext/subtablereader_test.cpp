/*
 * Walks tab-separated text with a reader that hands out at most a given number of fields per line.
 * NextField or ReadField moves along the current line and NextLine goes to the following one,
 * skipping fields not yet read. Counting lines is separate from this walk and can give a different
 * number.
 */
#include "chart/celltext/subtablereader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every line as the users read it: NextField once per sub-column, "-" for a call that found
// no field, until NextLine says no more text follows.
std::vector<std::vector<std::string>> ReadAll(std::string_view text, int maxFields)
{
    SubTableReader reader(text, maxFields);
    std::vector<std::vector<std::string>> lines;
    // The reader starts on the first line, so fields are read before NextLine is called; even
    // empty text gives one line. The limit of 100 ends the loop if the reader never reports the
    // end.
    do {
        std::vector<std::string> fields;
        for (int i = 0; i < maxFields; ++i) {
            std::string_view field;
            fields.push_back(reader.NextField(field) ? std::string(field) : "-");
        }
        lines.push_back(fields);
    } while (reader.NextLine() && lines.size() < 100);
    return lines;
}

using Lines = std::vector<std::vector<std::string>>;

} // namespace

TEST(SubTableReader, ReadsFieldsAndLines)
{
    struct Case {
        const char* name;
        std::string text;
        int maxFields;
        Lines lines;
        int count;
    } cases[] = {
        {"two lines of two", "a\tb\nc\td", 2, {{"a", "b"}, {"c", "d"}}, 2},
        {"leading blanks skipped, tabs not", "  a\tb", 2, {{"a", "b"}}, 1},
        {"a leading tab gives an empty field", "\ta", 2, {{"", "a"}}, 1},
        {"no trailing empty field", "a\t", 2, {{"a", "-"}}, 1},
        {"surplus fields never returned", "a\tb\tc", 2, {{"a", "b"}}, 1},
        {"a carriage return ends the field", "a\r\nb", 2, {{"a", "-"}, {"b", "-"}}, 2},
        {"empty text", "", 2, {{"-", "-"}}, 1},
        {"a final line feed adds no line to walk", "a\n", 1, {{"a"}}, 2},
        {"a NUL ends the text", std::string("a\tb\0c\nd", 7), 2, {{"a", "b"}}, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadAll(c.text, c.maxFields), c.lines) << c.name;
        SubTableReader reader(c.text, c.maxFields);
        EXPECT_EQ(reader.CountLines(), c.count) << c.name;
    }
}

TEST(SubTableReader, EmptyFlagTellsAMissingFieldFromAnEmptyOne)
{
    SubTableReader reader("\t\tx", 3);
    SubTableReader::Field field;
    ASSERT_TRUE(reader.ReadField(field));
    EXPECT_TRUE(field.text.empty());
    EXPECT_FALSE(field.empty);
    ASSERT_TRUE(reader.ReadField(field));
    ASSERT_TRUE(reader.ReadField(field));
    EXPECT_EQ(field.text, "x");
    EXPECT_FALSE(reader.ReadField(field));
    // A failed read sets this flag but need not clear the text, so test the result before using
    // it.
    EXPECT_TRUE(field.empty);

    SubTableReader none("", 0);
    SubTableReader::Field kept{"old", false};
    EXPECT_FALSE(none.ReadField(kept));
    EXPECT_EQ(kept.text, "old"); // the limit leaves the record as it was
}

TEST(SubTableReader, CountsLinesFromTheStartWhereverItStands)
{
    SubTableReader reader("a\nb\nc", 1);
    ASSERT_TRUE(reader.NextLine());
    ASSERT_TRUE(reader.NextLine());
    // The reader stands on the third line here, yet counting still covers all three.
    EXPECT_EQ(reader.CountLines(), 3);
    EXPECT_EQ(reader.LineCount(), 3);
}
