/*
 * Runs one raw record at a time through RecordAnalyzer with a small rule set and compares the
 * TagDoc that comes out. The results are mostly read through DescribeItems, which gives "tag=text"
 * strings in document order, so a missing, extra or misplaced item fails a test as surely as wrong
 * text. The tests follow a record's path: header values, choice of rule, cleaning, default steps,
 * the rule's own steps, the intermediate's finish and last the POST rules. Fixture members supply
 * the reader, database, step registry and message sink, and the database code, often the third
 * argument of Analyze, decides which intermediate a record gets.
 */
#include "analyzerfixture.h"

#include "analysis/generic/genericsteps.h"
#include "records/dates/datetime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using RecordAnalyzerTest = AnalyzerFixture;

// Gives "none" for a record without a date, so a missing date can stand in the same table of
// expected strings as a real one such as "2001-05-17".
std::string IsoDate(const TagDoc& record)
{
    // GetDate is null when no date was set, so this test has to come before the dereference below.
    if (!record.GetDate())
        return "none";
    std::string out;
    record.GetDate()->FormatIsoDate(out);
    return out;
}

// A missing prerequisite is a quiet null result, unlike a failure during analysis, which is
// reported and thrown.
TEST_F(RecordAnalyzerTest, MissingDefinitionRulesOrRecordGiveNoRecord)
{
    auto rules = MakeRules({"EDIT TI"});
    auto raw = MakeRaw({{"TI", "title"}});
    // Rules and raw record are valid here and the definition alone is null; the next two calls
    // take away the rules and then the record, so each null result has one possible cause.
    EXPECT_EQ(RecordAnalyzer(&reader, nullptr, rules.get(), registry).AnalyzeRecord(raw.get()),
              nullptr);
    EXPECT_EQ(RecordAnalyzer(&reader, &db, nullptr, registry).AnalyzeRecord(raw.get()), nullptr);
    EXPECT_EQ(RecordAnalyzer(&reader, &db, rules.get(), registry).AnalyzeRecord(nullptr), nullptr);
    EXPECT_THAT(ui.Messages(), IsEmpty());
}

// Header values reach the record through their own getters and do not become items: the item list
// at the end holds TI alone.
TEST_F(RecordAnalyzerTest, HeaderValuesOfTheRawRecordAreCopied)
{
    RawRecord raw;
    raw.accessionNumber = "2001-123456";
    raw.recordDate = "20010517";
    raw.copyright = "(c) 2001 Publisher";
    raw.recordNumber = "L3 ANSWER 1 OF 5";
    raw.url = "https://example.org/record/1";
    raw.AddTextItem("TI", "title");
    // The rule list is empty, which shows that copying the header does not depend on any rule.
    auto record = Analyze({}, raw);
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(record->GetAccession(), "2001-123456");
    EXPECT_EQ(IsoDate(*record), "2001-05-17");
    EXPECT_STREQ(record->GetCopyright(), "(c) 2001 Publisher");
    EXPECT_STREQ(record->GetRecordNumber(), "L3 ANSWER 1 OF 5");
    EXPECT_STREQ(record->GetURL(), "https://example.org/record/1");
    EXPECT_THAT(DescribeItems(*record), ElementsAre("TI=title"));
}

TEST_F(RecordAnalyzerTest, EmptyHeaderValuesSetNothing)
{
    RawRecord raw;
    raw.AddTextItem("TI", "title");
    auto record = Analyze({}, raw);
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(record->GetAccession(), "");
    EXPECT_EQ(record->GetDate(), nullptr);
    EXPECT_EQ(record->GetCopyright(), nullptr);
    EXPECT_EQ(record->GetRecordNumber(), nullptr);
    EXPECT_EQ(record->GetURL(), nullptr);
}

// A date that does not parse leaves the record without a date (never a stand-in such as
// 1 January 1950), and does not stop a later date field from giving the date.
TEST_F(RecordAnalyzerTest, DateThatDoesNotParseSetsNoDate)
{
    // The header text goes into recordDate, the field text into a PD field, and expected is what
    // IsoDate returns.
    struct Case {
        const char* header;
        const char* field;
        const char* expected;
    };
    // "2001-13-45" has the shape of a date but month 13, so shape alone is not enough. With "not a
    // date" in the header the field's 19990305 is used; with a valid 20010517 in the header the
    // field is passed over.
    const Case cases[] = {
        {"not a date", "", "none"},
        {"", "sometime", "none"},
        {"2001-13-45", "", "none"},
        {"not a date", "19990305", "1999-03-05"},
        {"20010517", "19990305", "2001-05-17"},
        {"", "19990305", "1999-03-05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.header) + " / " + c.field);
        RawRecord raw;
        raw.recordDate = c.header;
        raw.AddTextItem("PD", c.field);
        // The ^PUBDATE mark makes PD a source for the record's date; a header date that parsed
        // still goes first.
        auto record = Analyze({"EDIT PD ^PUBDATE"}, raw);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(IsoDate(*record), c.expected);
    }
}

// Trace: the empty field is passed over, "garbage" does not parse, 20020202 sets the date, and
// 20030303 comes too late because a date is already there.
TEST_F(RecordAnalyzerTest, FirstDateFieldThatParsesWins)
{
    auto raw = MakeRaw({{"PD", ""}, {"PD", "garbage"}, {"PD", "20020202"}, {"PD", "20030303"}});
    auto record = Analyze({"EDIT PD ^PUBDATE"}, *raw);
    EXPECT_EQ(IsoDate(*record), "2002-02-02");
    // Serving as the date does not use a field up. The three fields with text all stay as items,
    // even the one that did not parse; only the empty one adds nothing.
    EXPECT_THAT(DescribeItems(*record),
                ElementsAre("PD=garbage", "PD=20020202", "PD=20030303"));
}

// A ^DBKEY field fills the accession only while it is empty, and the header has filled it first.
// The field still becomes an ordinary item.
TEST_F(RecordAnalyzerTest, HeaderAccessionWinsOverKeyField)
{
    auto raw = MakeRaw({{"AN", "FIELD-1"}});
    raw->accessionNumber = "HEADER-1";
    auto record = Analyze({"EDIT AN ^DBKEY"}, *raw);
    EXPECT_STREQ(record->GetAccession(), "HEADER-1");
    EXPECT_THAT(DescribeItems(*record), ElementsAre("AN=FIELD-1"));
}

// Emptiness is judged after cleaning: two blanks clean to nothing and do not count, "  FIELD-1  "
// is trimmed and taken, and FIELD-2 finds the accession already set.
TEST_F(RecordAnalyzerTest, FirstNonEmptyKeyFieldGivesTheAccession)
{
    auto raw = MakeRaw({{"AN", "  "}, {"AN", "  FIELD-1  "}, {"AN", "FIELD-2"}});
    auto record = Analyze({"EDIT AN ^DBKEY"}, *raw);
    EXPECT_STREQ(record->GetAccession(), "FIELD-1");
}

// Cleaning trims the ends and turns each inner run of blanks and tabs into one blank. The XX field
// is whitespace only, so it cleans to nothing and gets no item.
TEST_F(RecordAnalyzerTest, FieldsWithoutRuleKeepTheirNameCleanedAndCollapsed)
{
    auto raw = MakeRaw({{"TI", "  a   title\twith\ttabs  "}, {"TI", "second"}, {"XX", "\t \n"}});
    auto record = Analyze({}, *raw);
    EXPECT_THAT(DescribeItems(*record), ElementsAre("TI=a title with tabs", "TI=second"));
}

// Fields without a rule normally pass through, as XX does in the first call. The ignore_if_no_edit
// option reverses that default, so in the second call only TI, which has an EDIT rule, is left.
TEST_F(RecordAnalyzerTest, IgnoreRulesAndTheIgnoreOptionDropFields)
{
    auto raw = MakeRaw({{"TI", "title"}, {"Raw label", "dropped"}, {"XX", "unnamed"}});
    EXPECT_THAT(DescribeItems(*Analyze({"IGNORE \"Raw label\""}, *raw)),
                ElementsAre("TI=title", "XX=unnamed"));
    EXPECT_THAT(DescribeItems(*Analyze({"EDIT TI", "OPTION ignore_if_no_edit"}, *raw)),
                ElementsAre("TI=title"));
}

// The search stops at the first matching rule. IGNORE wins in the first call because of its place,
// not because it outranks EDIT, and rules for the same field are not combined.
TEST_F(RecordAnalyzerTest, FirstRuleThatNamesTheFieldWins)
{
    auto raw = MakeRaw({{"TI", "title"}});
    EXPECT_THAT(DescribeItems(*Analyze({"IGNORE \"TI\"", "EDIT TI ^PROC=Upper()"}, *raw)),
                IsEmpty());
    EXPECT_THAT(DescribeItems(*Analyze({"EDIT TI->T1", "EDIT TI->T2"}, *raw)),
                ElementsAre("T1=title"));
}

TEST_F(RecordAnalyzerTest, RulesMatchTagOrRawLabelAndWriteTheirTarget)
{
    auto raw = MakeRaw({{"TI", "title"}, {"Abstract text", "about it"}, {"AB", "tag"}});
    // The second rule names both the tag AB and the raw label "Abstract text", so two differently
    // labelled fields pass through it and end under AB, in the order of the raw record.
    auto record =
        Analyze({"EDIT TI->TITLE ^PROC=Upper()", "EDIT AB \"Abstract text\" ^PROC=Append(!)"},
                *raw);
    EXPECT_THAT(DescribeItems(*record), ElementsAre("TITLE=TITLE", "AB=about it!", "AB=tag!"));
}

// A label that one rule has as its tag and another as its raw label goes to whichever rule
// comes first.
TEST_F(RecordAnalyzerTest, FirstRuleWinsWhetherItNamesTheFieldByTagOrRawLabel)
{
    auto raw = MakeRaw({{"TI", "title"}});
    // This call and the next use the same two rules in opposite order, so the change of result
    // from AB to T2 can come from nothing but the order.
    EXPECT_THAT(DescribeItems(*Analyze({"EDIT AB \"TI\" ^PROC=Append(!)", "EDIT TI->T2"}, *raw)),
                ElementsAre("AB=title!"));
    EXPECT_THAT(DescribeItems(*Analyze({"EDIT TI->T2", "EDIT AB \"TI\" ^PROC=Append(!)"}, *raw)),
                ElementsAre("T2=title"));
    // Here the raw label "YY" of the first rule meets the tag YY of the second. A search that
    // tried all tags before all labels would wrongly give T3.
    EXPECT_THAT(DescribeItems(*Analyze({"EDIT XX \"YY\"", "EDIT YY->T3"}, *MakeRaw({{"YY", "y"}}))),
                ElementsAre("XX=y"));
}

// Each step works on the text left by the one before: "title" becomes "title-a", then "TITLE-A",
// then "TITLE-A-b". The last suffix stays in lower case because Upper has already run.
TEST_F(RecordAnalyzerTest, StepsRunInOrderUntilOneConsumesTheField)
{
    auto raw = MakeRaw({{"TI", "title"}});
    EXPECT_THAT(
        DescribeItems(*Analyze({"EDIT TI ^PROC=Append(-a) ^PROC=Upper() ^PROC=Append(-b)"}, *raw)),
        ElementsAre("TI=TITLE-A-b"));
    // Consume writes the item itself and ends the field's handling. If the engine went on, Upper
    // would run and a second TI item could follow.
    EXPECT_THAT(DescribeItems(*Analyze({"EDIT TI ^PROC=Consume() ^PROC=Upper()"}, *raw)),
                ElementsAre("TI=consumed:title"));
}

TEST_F(RecordAnalyzerTest, DefaultStepsRunFirstAndTheirResultIsIgnored)
{
    auto raw = MakeRaw({{"TI", "title"}, {"AB", "text"}, {"XX", "no rule"}});
    // The steps of "EDIT *" run before the rule's own and change the text those steps see, so
    // Consume is given "title+". LogDefault receives the rule's target and not the raw tag, hence
    // "default:ABS" for the AB field.
    auto record = Analyze({"EDIT * ^PROC=LogDefault() ^PROC=Append(+) ^PROC=Gather()",
                           "EDIT TI ^PROC=Consume()", "EDIT AB->ABS"},
                          *raw, "COUNT");
    // Default steps run only for fields a rule names; the intermediate step named there is
    // not called, so the intermediate gathers nothing.
    EXPECT_THAT(DescribeItems(*record), ElementsAre("LOG=default:TI", "TI=consumed:title+",
                                                    "LOG=default:ABS", "ABS=text+",
                                                    "XX=no rule", "IM="));
}

// A field whose text is empty after its steps leaves no item at all, not an item with empty text.
// The second call shows the same when a default step does the emptying.
TEST_F(RecordAnalyzerTest, StepThatEmptiesTheTextAddsNothing)
{
    auto raw = MakeRaw({{"TI", "title"}, {"AB", "text"}});
    EXPECT_THAT(DescribeItems(*Analyze({"EDIT TI ^PROC=Empty()", "EDIT AB"}, *raw)),
                ElementsAre("AB=text"));
    EXPECT_THAT(DescribeItems(*Analyze({"EDIT * ^PROC=Empty()", "EDIT TI", "EDIT AB"}, *raw)),
                IsEmpty());
}

// KEEPWS affects tabs and line breaks only: the ends are still trimmed and the three blanks before
// "c" still become one. Without it the tab and the line break turn into blanks as well.
TEST_F(RecordAnalyzerTest, KeepWhitespaceKeepsTabsAndLineBreaksButNotRunsOfBlanks)
{
    auto raw = MakeRaw({{"CL", " a\tb   c\nd  "}});
    EXPECT_THAT(DescribeItems(*Analyze({"EDIT CL ^KEEPWS"}, *raw)), ElementsAre("CL=a\tb c\nd"));
    EXPECT_THAT(DescribeItems(*Analyze({"EDIT CL"}, *raw)), ElementsAre("CL=a b c d"));
}

// Step names must match exactly: "upper" differs in case and "Upper " by the blank before the
// parenthesis. If either had matched, the text would be "TITLE!?". The known steps after the
// unknown names still run.
TEST_F(RecordAnalyzerTest, UnknownStepNamesAreSkippedWithoutMessage)
{
    auto raw = MakeRaw({{"TI", "title"}});
    auto record = Analyze(
        {"EDIT TI ^PROC=upper() ^PROC=Upper () ^PROC=Missing() ^PROC=Append(!)",
         "POST TI ^PROC=Missing() ^PROC=PostAppend(?)"},
        *raw);
    EXPECT_THAT(DescribeItems(*record), ElementsAre("TI=title!?"));
    EXPECT_THAT(ui.Messages(), IsEmpty());
}

TEST_F(RecordAnalyzerTest, IntermediateStepsGatherAndFinishWritesBeforePostRules)
{
    // The PA fields stand on both sides of TI, so the intermediate must last for the whole record
    // to join them.
    auto raw = MakeRaw({{"PA", "first"}, {"TI", "title"}, {"PA", "second"}});
    auto record =
        Analyze({"EDIT PA ^PROC=Gather()", "POST IM ^PROC=PostAppend(!)"}, *raw, "COUNT");
    // IM comes after TI because Finish writes it once the fields are done, and its "!" shows that
    // the POST rule already found it. Gathered PA fields leave no items of their own.
    EXPECT_THAT(DescribeItems(*record), ElementsAre("TI=title", "IM=first,second!"));
    EXPECT_EQ(teststeps::liveIntermediates, 0);
}

TEST_F(RecordAnalyzerTest, IntermediateStepWithoutIntermediateLeavesTheText)
{
    auto raw = MakeRaw({{"PA", "first"}});
    // Without an intermediate to gather into, Gather does not consume the field, so Upper runs and
    // the text is kept.
    EXPECT_THAT(DescribeItems(*Analyze({"EDIT PA ^PROC=Gather() ^PROC=Upper()"}, *raw, "NONE")),
                ElementsAre("PA=FIRST"));
    // Another family's intermediate is left alone by the step.
    EXPECT_THAT(DescribeItems(*Analyze({"EDIT PA ^PROC=Gather()"}, *raw, "FOREIGN")),
                ElementsAre("PA=first", "FOREIGN=finished"));
}

TEST_F(RecordAnalyzerTest, EachRecordGetsANewIntermediate)
{
    auto rules = MakeRules({"EDIT PA ^PROC=Gather()"});
    db.SetDBCode("COUNT");
    // Both records go through this one analyzer. An intermediate kept from one call to the next
    // would give "one,two" for the second record.
    RecordAnalyzer analyzer(&reader, &db, rules.get(), registry);
    ASSERT_NE(analyzer.Factory(), nullptr);
    // The counter is shared by the tests of the process and may already be above zero, so the test
    // compares the difference.
    const int before = teststeps::madeIntermediates;
    auto one = MakeRaw({{"PA", "one"}});
    auto two = MakeRaw({{"PA", "two"}});
    EXPECT_THAT(DescribeItems(*analyzer.AnalyzeRecord(one.get())), ElementsAre("IM=one"));
    EXPECT_THAT(DescribeItems(*analyzer.AnalyzeRecord(two.get())), ElementsAre("IM=two"));
    EXPECT_EQ(teststeps::madeIntermediates - before, 2);
    EXPECT_EQ(teststeps::liveIntermediates, 0);
}

// TakeRaw writes out what it was given, including the raw label, the picture's byte count and the
// text. It sees the label PIC although the rule's target is IMAGE, and it runs even though that
// field's text is empty.
TEST_F(RecordAnalyzerTest, RawItemStepsGetTheFieldItself)
{
    RawRecord raw;
    raw.AddItem(std::make_unique<RawRecordItem>("IMG", "pic.bmp", RawRecordItem::kImageFile));
    auto dib = std::make_unique<RawRecordItem>("PIC", "");
    dib->SetPicture(RawRecordItem::kDib, std::vector<unsigned char>(40, 0));
    // The raw record now owns the item; the reference is kept to look at the picture again after
    // the analysis.
    RawRecordItem& picture = raw.AddItem(std::move(dib));
    auto record = Analyze({"EDIT IMG ^PROC=TakeRaw()", "EDIT PIC->IMAGE ^PROC=TakeRaw()"}, raw);
    EXPECT_THAT(DescribeItems(*record),
                ElementsAre("IMG=raw:IMG:3:0:pic.bmp", "IMAGE=raw:PIC:4:40:"));
    // The step took the picture's memory out of the raw item, so a raw record cannot be assumed
    // unchanged after analysis.
    EXPECT_FALSE(picture.HasMemory());
}

// Cleaning would turn the tab into a blank and the path would then name another file. IMG has a
// rule and FIG has none, so both ways through the engine are covered.
TEST_F(RecordAnalyzerTest, ImageFilePathsAreNotCleaned)
{
    RawRecord raw;
    raw.AddItem(std::make_unique<RawRecordItem>("IMG", "a\tb.bmp", RawRecordItem::kImageFile));
    raw.AddItem(std::make_unique<RawRecordItem>("FIG", "c\td.bmp", RawRecordItem::kImageFile));
    EXPECT_THAT(DescribeItems(*Analyze({"EDIT IMG"}, raw)),
                ElementsAre("IMG=a\tb.bmp", "FIG=c\td.bmp"));
}

// LookAround moves the raw record's own position in the middle of the analysis. If the engine
// relied on that position for its loop, B or C would be skipped or met twice.
TEST_F(RecordAnalyzerTest, AStepThatMovesTheRawRecordsIterationSkipsNoField)
{
    auto raw = MakeRaw({{"A", "1"}, {"B", "2"}, {"C", "3"}});
    EXPECT_THAT(DescribeItems(*Analyze({"EDIT A ^PROC=LookAround()"}, *raw)),
                ElementsAre("A=1", "B=2", "C=3"));
}

TEST_F(RecordAnalyzerTest, ParagraphFieldWithoutRuleBecomesParagraphText)
{
    RawRecord raw;
    auto paras = std::make_unique<RawTextParaList>();
    paras->Add("  Head\ting ", RawTextPara::kHeading);
    paras->Add("Run-in", RawTextPara::kRunInHeading);
    paras->Add("body   text", RawTextPara::kText);
    paras->Add("Sub", RawTextPara::kSubheading);
    paras->Add("plain", RawTextPara::kPlainText);
    RawRecordItem& field = raw.AddParagraphItem("DESC", std::move(paras));
    // The field carries plain text beside its paragraphs, and that is why two items come out: the
    // paragraph text first, then the cleaned plain text under the same tag.
    field.text = "  the   plain text ";
    auto record = Analyze({}, raw);
    // The size has to be settled first, because front() and back() are used below and must be two
    // different items.
    ASSERT_EQ(record->Items().size(), 2u);
    const TagItemText* text = record->Items().front()->GetText();
    ASSERT_NE(text, nullptr);
    // The expected value shows the mapping: headings keep their kind, kText and kPlainText both
    // become ordinary text, and each paragraph is cleaned, so "  Head\ting " gives "Head ing".
    TagItemText expected;
    expected.AddHeading("Head ing");
    expected.AddRunInHeading("Run-in");
    expected.AddText("body text");
    expected.AddSubheading("Sub");
    expected.AddText("plain");
    EXPECT_EQ(*text, expected);
    EXPECT_STREQ(record->Items().front()->GetTag(), "DESC");
    EXPECT_EQ(DescribeItem(*record->Items().back()), "DESC=the plain text");
}

TEST_F(RecordAnalyzerTest, ParagraphFieldWithoutTextGivesOnlyTheParagraphItem)
{
    RawRecord raw;
    auto paras = std::make_unique<RawTextParaList>();
    paras->AddText("only");
    // The field's own text stays empty, so no second, plain item follows the paragraph item.
    raw.AddParagraphItem("DESC", std::move(paras));
    auto record = Analyze({}, raw);
    ASSERT_EQ(record->Items().size(), 1u);
    EXPECT_EQ(record->Items().front()->GetType(), TagItem::kTypeText);
}

TEST_F(RecordAnalyzerTest, PostRulesRunOnTheFirstItemOfTheirTarget)
{
    auto raw = MakeRaw({{"TI", "one"}, {"TI", "two"}});
    // Both TI rules work on the same first item: "one" becomes "one-a", "one-a-b" and then
    // "one-a-b-c", while "two" is untouched. The XX rule finds no item and does nothing.
    EXPECT_THAT(DescribeItems(*Analyze({"POST TI ^PROC=PostAppend(-a) ^PROC=PostAppend(-b)",
                                        "POST TI ^PROC=PostAppend(-c)", "POST XX ^PROC=PostAppend(!)"},
                                       *raw)),
                ElementsAre("TI=one-a-b-c", "TI=two"));
}

TEST_F(RecordAnalyzerTest, PostStepThatDeletesTheItemEndsItsRule)
{
    auto raw = MakeRaw({{"TI", "one"}, {"TI", "two"}});
    // The later step of the rule is not given the deleted item, nor the next item of the tag;
    // the next rule finds the new first item.
    EXPECT_THAT(DescribeItems(*Analyze({"POST TI ^PROC=PostDelete() ^PROC=PostAppend(-x)",
                                        "POST TI ^PROC=PostAppend(-y)"},
                                       *raw)),
                ElementsAre("TI=two-y"));
}

// An empty raw record still gives a record, in contrast to a null one, which gives null.
TEST_F(RecordAnalyzerTest, RecordWithoutFieldsGetsOnlyItsHeader)
{
    RawRecord raw;
    raw.accessionNumber = "AN-1";
    auto record = Analyze({"EDIT TI"}, raw, "COUNT");
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(record->GetAccession(), "AN-1");
    // The intermediate still finishes, with nothing gathered.
    EXPECT_THAT(DescribeItems(*record), ElementsAre("IM="));
    EXPECT_THAT(ui.Messages(), IsEmpty());
}

// The generic steps through the engine: a field step splits the entries, and of the post
// rule's steps the one after "DiscardTag" is not given the deleted item.
TEST_F(RecordAnalyzerTest, GenericStepsThroughTheEngine)
{
    // This local registry holds just the generic steps and replaces the fixture's registry of test
    // steps for this run.
    StepRegistry generic;
    RegisterGenericSteps(generic);
    auto rules = MakeRules({"EDIT AU ^PROC=SeparateEntries(;)",
                            "POST AU ^PROC=UseAs(AUTHORS) ^PROC=DiscardTag() ^PROC=UseAs(NEVER)"});
    db.SetDBCode("TEST");
    auto raw = MakeRaw({{"AU", "Smith, J;  Doe,   K"}, {"TI", "title"}});
    auto record = RecordAnalyzer(&reader, &db, rules.get(), generic).AnalyzeRecord(raw.get());
    ASSERT_NE(record, nullptr);
    // The entries are split at ";" and cleaned, so the double and triple blanks are gone. UseAs
    // puts AUTHORS after TI, DiscardTag then removes AU, and no NEVER item shows that the rule
    // ended there.
    EXPECT_THAT(DescribeItems(*record), ElementsAre("TI=title", "AUTHORS=Smith, J\nDoe, K"));
    EXPECT_THAT(ui.Messages(), IsEmpty());
}

} // namespace
