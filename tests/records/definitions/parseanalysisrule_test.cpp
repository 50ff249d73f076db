/*
 * Tests how analysis lines become rules and how a field finds its rule. ParseAnalysisRule takes a
 * keyword and the rest of the line and adds to the edit rules, the post rules or the default
 * steps, or sets a switch; FindAnalysisItem then searches one rule list from the front.
 * HeadlessMessages collects what the parser reports without being passed to it, so each test
 * creates one before the first parse.
 */
#include "records/definitions/parseanalysisrule.h"

#include "headlessmessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Found by the test framework for readable failures.
void PrintTo(const AnalysisItem::proc_step& step, std::ostream* os)
{
    *os << step.name << "(" << step.argument << ")";
}

namespace {

using Step = AnalysisItem::proc_step;

// rest is the line after the keyword; the other members are the fields expected in the one rule it
// makes.
struct EditCase {
    const char* rest;
    const char* tag;
    const char* target;
    const char* rawLabel;
    std::vector<Step> steps;
    bool keepWhitespace;
    bool pubDate;
    bool dbKey;
};

TEST(ParseAnalysisRule, EditLinesMakeRules)
{
    // Without "->" the target equals the tag. A step's argument runs to the last closing
    // parenthesis of its option, so "ReplaceText((a,b),c) and more)" keeps "(a,b),c) and more".
    // Option names are matched by their start and with case: ^PUBDATEX works as ^PUBDATE, but
    // ^keepws does nothing.
    const EditCase cases[] = {
        {"TI", "TI", "TI", "", {}, false, false, false},
        {"AB->TX \"Abstract of the patent\" ^KEEPWS", "AB", "TX", "Abstract of the patent", {},
         true, false, false},
        {"PD ^PUBDATE ^DBKEY ^KEEPWS^", "PD", "PD", "", {}, true, true, true},
        {"CT ^PROC=ReplaceText((a,b),c) and more)", "CT", "CT", "",
         {{"ReplaceText", "(a,b),c) and more"}}, false, false, false},
        {"CT ^PROC=Split()^PROC=Trim(x)", "CT", "CT", "", {{"Split", ""}, {"Trim", "x"}}, false,
         false, false},
        {"CT ^PROC=Split (;)", "CT", "CT", "", {{"Split ", ";"}}, false, false, false},
        {"PI \"\"\"Pat No\" ^PROC=Norm(1)", "PI", "PI", "Pat No", {{"Norm", "1"}}, false, false,
         false},
        {"PI ^Unknown^PUBDATEX^DBKEYS", "PI", "PI", "", {}, false, true, true},
        {"PI ^keepws ^Proc=X(1)", "PI", "PI", "", {}, false, false, false},
    };
    for (const EditCase& c : cases) {
        HeadlessMessages ui;
        AnalysisRuleSet rules;
        ParseAnalysisRule(rules, "EDIT", c.rest);
        // ASSERT rather than EXPECT, because the next statement reads the first element.
        ASSERT_EQ(rules.editRules.size(), 1u) << c.rest;
        const AnalysisItem& rule = *rules.editRules[0];
        EXPECT_EQ(rule.tag, c.tag) << c.rest;
        EXPECT_EQ(rule.target, c.target) << c.rest;
        EXPECT_EQ(rule.rawLabel, c.rawLabel) << c.rest;
        EXPECT_EQ(rule.steps, c.steps) << c.rest;
        EXPECT_EQ(rule.keepWhitespace, c.keepWhitespace) << c.rest;
        EXPECT_EQ(rule.pubDate, c.pubDate) << c.rest;
        EXPECT_EQ(rule.dbKey, c.dbKey) << c.rest;
        EXPECT_FALSE(rule.ignore) << c.rest;
        EXPECT_TRUE(ui.Messages().empty()) << c.rest;
        EXPECT_TRUE(rules.postRules.empty());
    }
}

struct MessageCase {
    const char* keyword;
    const char* rest;
    const char* caption;
    const char* text;
    MessageIcon icon;
    // Number of edit rules after the message: 1 where the faulty line still leaves a rule, 0 where
    // it adds none.
    std::size_t editRules;
};

TEST(ParseAnalysisRule, MalformedLinesAreReportedAndLoadingGoesOn)
{
    // A bad label is reported with the whole rest of the line, a bad step only with its own
    // option. "^PROC=Split)x(" has both parentheses, but in the wrong order.
    const MessageCase cases[] = {
        {"EDIT", "TI \"\" ^PROC=X(1)", "Malformed raw label in edit", "TI \"\" ^PROC=X(1)",
         MessageIcon::Information, 1},
        {"EDIT", "TI \"open ^KEEPWS", "Malformed raw label in edit", "TI \"open ^KEEPWS",
         MessageIcon::Information, 1},
        {"EDIT", "TI ^PROC=Split ^PUBDATE", "Malformed processing step in edit", "^PROC=Split",
         MessageIcon::Information, 1},
        {"EDIT", "TI ^PROC=Split)x(", "Malformed processing step in edit", "^PROC=Split)x(",
         MessageIcon::Information, 1},
        {"EDIT", "* ^KEEPWS", "EDIT Definition error", "Can't KEEPWS in a default rule",
         MessageIcon::None, 0},
        {"IGNORE", "\"open", "Malformed raw label in IGNORE", "\"open", MessageIcon::Information, 0},
        {"IGNORE", "\"\"", "Malformed raw label in IGNORE", "\"\"", MessageIcon::Information, 0},
    };
    for (const MessageCase& c : cases) {
        // Created anew for each case, so the single message expected below belongs to this line.
        HeadlessMessages ui;
        AnalysisRuleSet rules;
        ParseAnalysisRule(rules, c.keyword, c.rest);
        ASSERT_EQ(ui.Messages().size(), 1u) << c.rest;
        const HeadlessMessage& message = ui.Messages()[0];
        EXPECT_EQ(message.caption, c.caption) << c.rest;
        EXPECT_EQ(message.text, c.text) << c.rest;
        EXPECT_EQ(message.icon, c.icon) << c.rest;
        EXPECT_EQ(message.buttons, MessageButtons::Ok);
        EXPECT_EQ(message.owner, nullptr);
        EXPECT_EQ(rules.editRules.size(), c.editRules) << c.rest;
    }
}

TEST(ParseAnalysisRule, MalformedLabelKeepsTheRuleWithoutLabelOrSteps)
{
    HeadlessMessages ui;
    AnalysisRuleSet rules;
    // The label comes before the options, and its failure ends the work on the line. The rule
    // keeps its tag, but neither the step nor ^PUBDATE is applied.
    ParseAnalysisRule(rules, "EDIT", "TI \"\" ^PROC=X(1) ^PUBDATE");
    ASSERT_EQ(rules.editRules.size(), 1u);
    EXPECT_EQ(rules.editRules[0]->tag, "TI");
    EXPECT_EQ(rules.editRules[0]->rawLabel, "");
    EXPECT_TRUE(rules.editRules[0]->steps.empty());
    EXPECT_FALSE(rules.editRules[0]->pubDate);
}

TEST(ParseAnalysisRule, DefaultRuleStepsFromEditAndPost)
{
    HeadlessMessages ui;
    AnalysisRuleSet rules;
    // The tag * makes no rule; its steps are appended to defaultSteps, which EDIT and POST lines
    // share, in the order read. ^PUBDATE and ^DBKEY are passed over silently here, while ^KEEPWS
    // brings a message.
    ParseAnalysisRule(rules, "EDIT", "* ^PROC=Collapse() ^PUBDATE ^DBKEY");
    ParseAnalysisRule(rules, "POST", "* ^PROC=AppendTo(XX)");
    EXPECT_TRUE(rules.editRules.empty());
    EXPECT_TRUE(rules.postRules.empty());
    EXPECT_EQ(rules.defaultSteps, (std::vector<Step>{{"Collapse", ""}, {"AppendTo", "XX"}}));
    EXPECT_TRUE(ui.Messages().empty());
}

TEST(ParseAnalysisRule, PostRulesGoToTheirOwnList)
{
    HeadlessMessages ui;
    AnalysisRuleSet rules;
    // The keyword is matched without regard to case, and a missing "->" gives the target "PI" as
    // in edit rules.
    ParseAnalysisRule(rules, "post", "PI ^PROC=AppendTo(PN)");
    ASSERT_EQ(rules.postRules.size(), 1u);
    EXPECT_TRUE(rules.editRules.empty());
    EXPECT_EQ(rules.postRules[0]->target, "PI");
    EXPECT_EQ(rules.postRules[0]->steps, (std::vector<Step>{{"AppendTo", "PN"}}));
}

TEST(ParseAnalysisRule, IgnoreAndOptionLines)
{
    HeadlessMessages ui;
    AnalysisRuleSet rules;
    ParseAnalysisRule(rules, "IGNORE", "\"Search date\" trailing words");
    // With no quote at all the line is skipped without a message, unlike one whose quote is opened
    // but not closed.
    ParseAnalysisRule(rules, "IGNORE", "no quote");
    ParseAnalysisRule(rules, "IGNORE", "");
    ParseAnalysisRule(rules, "EDIT", "");
    ParseAnalysisRule(rules, "OPTION", "SOMETHING_ELSE");
    EXPECT_FALSE(rules.ignoreIfNoEdit);
    ParseAnalysisRule(rules, "OPTION", "ignore_if_no_edit");
    EXPECT_TRUE(rules.ignoreIfNoEdit);

    // Of the three IGNORE lines and the empty EDIT line, only the first made a rule; the words
    // after its closing quote are dropped.
    ASSERT_EQ(rules.editRules.size(), 1u);
    EXPECT_TRUE(rules.editRules[0]->ignore);
    EXPECT_EQ(rules.editRules[0]->rawLabel, "Search date");
    EXPECT_EQ(rules.editRules[0]->tag, "");
    EXPECT_TRUE(ui.Messages().empty());
}

TEST(FindAnalysisItem, FirstRuleNamingTheFieldByTagOrRawLabelWins)
{
    HeadlessMessages ui;
    AnalysisRuleSet rules;
    // Placed before the EDIT rule with the same label, so "Title" finds this one, while "TI" can
    // only match the next.
    ParseAnalysisRule(rules, "IGNORE", "\"Title\"");
    ParseAnalysisRule(rules, "EDIT", "TI->TX \"Title\"");
    ParseAnalysisRule(rules, "EDIT", "AB \"Abstract\"");
    ParseAnalysisRule(rules, "EDIT", "AB");

    EXPECT_EQ(FindAnalysisItem(rules.editRules, "Title"), rules.editRules[0].get());
    EXPECT_EQ(FindAnalysisItem(rules.editRules, "TI"), rules.editRules[1].get());
    EXPECT_EQ(FindAnalysisItem(rules.editRules, "Abstract"), rules.editRules[2].get());
    EXPECT_EQ(FindAnalysisItem(rules.editRules, "AB"), rules.editRules[2].get());
    // Targets such as TX aren't searched, case counts, and a longer or shorter name doesn't match.
    for (const char* miss : {"TX", "ti", "Abstract of", "A"})
        EXPECT_EQ(FindAnalysisItem(rules.editRules, miss), nullptr) << miss;
}

TEST(FindAnalysisItem, FieldWithoutNameMatchesNoRule)
{
    HeadlessMessages ui;
    AnalysisRuleSet rules;
    ParseAnalysisRule(rules, "IGNORE", "\"Search date\"");   // empty tag
    ParseAnalysisRule(rules, "EDIT", "TI");                  // empty raw label
    ParseAnalysisRule(rules, "EDIT", "->TX \"Other name\""); // empty tag as well
    ASSERT_EQ(rules.editRules.size(), 3u);
    // An empty name equals the empty tags and labels stored above, so a plain comparison would
    // return the first rule. The search has to rule out empty and null names separately.
    EXPECT_EQ(FindAnalysisItem(rules.editRules, ""), nullptr);
    EXPECT_EQ(FindAnalysisItem(rules.editRules, nullptr), nullptr);
}

} // namespace
