/*
 * Checks how ExtractFieldLabel splits a bracketed label from the start of a text: the text is
 * edited in place, the label comes back trimmed, and a text with no usable label stays as it was,
 * with the label empty.
 */
#include "analysis/dialog/extractfieldlabel.h"

#include <gtest/gtest.h>

#include <string>

TEST(ExtractFieldLabel, TakesALeadingBracketedLabel)
{
    const struct {
        std::string text;
        std::string rest;
        std::string label;
    } cases[] = {
        {"<PY> 1999", "1999", "PY"},
        {"   <PY> 1999", "1999", "PY"},     // three white-space characters are skipped
        {"    <PY> 1999", "    <PY> 1999", ""}, // four are not
        {"\t\n <VO>12", "12", "VO"},
        {"&LT;JN>Journal", "Journal", "JN"},
        {"&lt;JN>Journal", "&lt;JN>Journal", ""}, // the escape is written in capitals
        {"<PG> >> >100-110", "100-110", "PG"},
        {"<PG>>\t100", "\t100", "PG"},           // only ">" and blanks follow the label away
        {"< COVER DATE >Spring 1999", "Spring 1999", "COVER DATE"},
        {"<>text", "text", ""},
        {"<PY>", "", "PY"},
        {"<PY> > ", "", "PY"},
        {"<PY no close", "<PY no close", ""},
        {"text <PY>", "text <PY>", ""},
        {"", "", ""},
        {"   ", "   ", ""},
        {"<\xE9t\xE9> caf\xE9", "caf\xE9", "\xE9t\xE9"},
    };
    for (const auto& c : cases) {
        // Works on a copy, since the call edits its argument and the failure messages need the
        // input.
        std::string text = c.text;
        std::string label;
        ExtractFieldLabel(text, label);
        EXPECT_EQ(text, c.rest) << '"' << c.text << '"';
        EXPECT_EQ(label, c.label) << '"' << c.text << '"';
    }
}
