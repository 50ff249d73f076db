/*
 * Checks what RecordAnalyzer does when something throws while a record is analysed. A string index
 * error in a step gives a continuable report and the field goes on; the other exceptions raised
 * here give one fatal report and then reach the caller. The expected texts are built by
 * Continuable and Fatal and compared by ExpectPlainReport, while the messages are collected in ui
 * or in a collector local to one case. The count of live intermediates shows that an abandoned
 * record leaves none behind.
 */
#include "analyzerfixture.h"

#include "analysis/analysiserror.h"
#include "analysis/generic/genericsteps.h"
#include "platform/xgrallixexception.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

namespace {

using RecordAnalyzerErrorTest = AnalyzerFixture;

// The tag is the rule's target, not the raw tag: a failure under "EDIT TI->TITLE" is reported for
// TITLE. The wording is spelled out here and not taken from AnalysisErrorText, so a change there
// makes these tests fail.
std::string Continuable(const std::string& tag, const std::string& step, const std::string& what)
{
    return "An error occurred during the processing of " + tag + "\n" + step + " reported \"" +
           what + "\"\n\nProcessing can continue.";
}

// Has the same layout as Continuable; only the opening words and the closing sentence tell the two
// kinds of report apart.
std::string Fatal(const std::string& tag, const std::string& step, const std::string& what)
{
    return "A fatal error occurred during the processing of " + tag + "\n" + step +
           " reported \"" + what + "\"\n\nThe import stops.";
}

// Compares the whole message, so a report that gained an icon, a second button or an owner window
// would fail even with the right text.
void ExpectPlainReport(const HeadlessMessage& message, const std::string& text)
{
    EXPECT_EQ(message.caption, "Record Analysis Error");
    EXPECT_EQ(message.text, text);
    EXPECT_EQ(message.buttons, MessageButtons::Ok);
    EXPECT_EQ(message.icon, MessageIcon::None);
    EXPECT_EQ(message.owner, nullptr);
}

TEST_F(RecordAnalyzerErrorTest, StringIndexErrorInAStepIsReportedAndAnalysisGoesOn)
{
    auto raw = MakeRaw({{"TI", "title"}, {"AB", "text"}});
    auto record = Analyze({"EDIT TI->TITLE ^PROC=IndexError() ^PROC=Upper()", "EDIT AB"}, *raw);
    ASSERT_NE(record, nullptr);
    // The failed step counts as not consuming the field: the next step runs.
    EXPECT_THAT(DescribeItems(*record), ElementsAre("TITLE=TITLE", "AB=text"));
    // The size is asserted, not just expected, because the next line indexes the first message.
    ASSERT_EQ(ui.Messages().size(), 1u);
    ExpectPlainReport(ui.Messages()[0], Continuable("TITLE", "IndexError",
                                                    "position 6 is past the end of a text of 6"));
}

// The error's own text appears as the reason in the report. The failed step leaves "title" as it
// was, and Append then makes it "title!".
TEST_F(RecordAnalyzerErrorTest, StepsOwnStringIndexErrorIsContinuable)
{
    auto raw = MakeRaw({{"TI", "title"}});
    EXPECT_THAT(DescribeItems(*Analyze({"EDIT TI ^PROC=StepIndexError() ^PROC=Append(!)"}, *raw)),
                ElementsAre("TI=title!"));
    ASSERT_EQ(ui.Messages().size(), 1u);
    ExpectPlainReport(ui.Messages()[0],
                      Continuable("TI", "StepIndexError", "String reference out of range"));
}

TEST_F(RecordAnalyzerErrorTest, StringIndexErrorsOfDefaultAndRawItemStepsAreContinuable)
{
    auto raw = MakeRaw({{"TI", "title"}, {"PIC", "picture"}});
    // Three reports are due: the default step fails once for TI and once for PIC, and then PIC's
    // own raw item step fails. That last one is therefore at index 2.
    auto record = Analyze({"EDIT * ^PROC=IndexError()", "EDIT TI", "EDIT PIC ^PROC=RawIndexError()"},
                          *raw);
    // Both fields keep their text. A raw item step that fails does not consume its field, so PIC
    // is still written as an ordinary item.
    EXPECT_THAT(DescribeItems(*record), ElementsAre("TI=title", "PIC=picture"));
    EXPECT_THAT(Captions(), ElementsAre("Record Analysis Error", "Record Analysis Error",
                                        "Record Analysis Error"));
    EXPECT_EQ(ui.Messages()[2].text, Continuable("PIC", "RawIndexError", "raw index"));
}

TEST_F(RecordAnalyzerErrorTest, MessageExceptionOfAStepIsFatalAndRaisedAgain)
{
    // The order matters: PA is gathered before AB fails, so an intermediate with content exists at
    // the moment the record is given up.
    auto raw = MakeRaw({{"TI", "title"}, {"PA", "gathered"}, {"AB", "never reached"}});
    const int before = teststeps::madeIntermediates;
    // A plain EXPECT_THROW would check the type only; the catch block also looks at the
    // exception's id, place and detail.
    try {
        Analyze({"EDIT PA ^PROC=Gather()", "EDIT AB ^PROC=Fatal()"}, *raw, "COUNT");
        // FAIL leaves the test at once, so an analysis that throws nothing cannot pass by skipping
        // the catch block.
        FAIL() << "the step's exception did not reach the caller";
    } catch (const XGrallixException& error) {
        EXPECT_EQ(error.MessageId(), 31534);
        EXPECT_EQ(error.Place(), "dummy exception");
        EXPECT_EQ(error.Detail(), "-unknown-");
        ASSERT_EQ(ui.Messages().size(), 1u);
        // The report quotes the same what() text that the caller receives, so the user and the
        // calling code are told the same reason.
        ExpectPlainReport(ui.Messages()[0], Fatal("AB", "Fatal", error.what()));
    }
    // The intermediate of the abandoned record was made and destroyed with it.
    EXPECT_EQ(teststeps::madeIntermediates - before, 1);
    EXPECT_EQ(teststeps::liveIntermediates, 0);
}

// Fatal means the end of the import and not of the program: an analyzer that has thrown can still
// be used for later records, as AnalysisOfOtherRecordsGoesOn shows.
TEST_F(RecordAnalyzerErrorTest, FatalReportDoesNotClaimTheProgramExits)
{
    const std::string text = AnalysisErrorText(AnalysisErrorKind::Fatal, "TI", "Step", "why");
    EXPECT_THAT(text, EndsWith("The import stops."));
    EXPECT_THAT(text, Not(HasSubstr("exit")));
}

// Every other exception from a step is fatal too: reported, then passed on as it was.
TEST_F(RecordAnalyzerErrorTest, OtherExceptionsOfStepsAreReportedAndPassedOn)
{
    // The target is kept apart from the rule because the second case renames TI to T. isExpected
    // takes an exception_ptr since the cases throw unrelated types, one of them a plain int.
    struct Case {
        const char* rule;
        const char* target;
        const char* step;
        const char* message;
        std::function<bool(const std::exception_ptr&)> isExpected;
    };
    // The XMessage handler has to stand first. Handlers are tried in order, so after the
    // runtime_error one it would never see an XMessage that is also a runtime_error.
    const auto isRuntime = [](const std::exception_ptr& e) {
        try {
            std::rethrow_exception(e);
        } catch (const XMessage&) {
            return false;
        } catch (const std::runtime_error&) {
            return true;
        } catch (...) {
        }
        return false;
    };
    // An int has no what(), so its report falls back on "an exception of unknown kind"; the value
    // 42 must still arrive unchanged.
    const auto isInt = [](const std::exception_ptr& e) {
        try {
            std::rethrow_exception(e);
        } catch (int value) {
            return value == 42;
        } catch (...) {
        }
        return false;
    };
    const auto isMessage = [](const std::exception_ptr& e) {
        try {
            std::rethrow_exception(e);
        } catch (const XMessage& error) {
            return error.Message() == "intermediate step failed";
        } catch (...) {
        }
        return false;
    };
    const Case cases[] = {
        {"EDIT TI ^PROC=OtherError()", "TI", "OtherError", "not a message exception", isRuntime},
        {"EDIT TI->T ^PROC=ThrowInt()", "T", "ThrowInt", "an exception of unknown kind", isInt},
        {"EDIT TI ^PROC=GatherFatal()", "TI", "GatherFatal", "intermediate step failed",
         isMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // A new collector for each case starts empty, so exactly one message can be demanded every
        // time round the loop.
        HeadlessMessages messages;
        auto raw = MakeRaw({{"TI", "title"}});
        std::exception_ptr caught;
        try {
            Analyze({c.rule}, *raw, "COUNT");
        } catch (...) {
            // The exception_ptr keeps the exception alive after the handler ends, so it can be
            // thrown again and examined below.
            caught = std::current_exception();
        }
        // Rethrowing a null exception_ptr is undefined behaviour, so the test must stop here if
        // nothing was thrown.
        ASSERT_TRUE(caught);
        EXPECT_TRUE(c.isExpected(caught));
        ASSERT_EQ(messages.Messages().size(), 1u);
        ExpectPlainReport(messages.Messages()[0], Fatal(c.target, c.step, c.message));
        EXPECT_EQ(teststeps::liveIntermediates, 0);
    }
}

// Failures around the steps (cleaning, the intermediate's factory and Finish, post steps) are
// reported as fatal and passed on; nothing of the record outlives the call.
TEST_F(RecordAnalyzerErrorTest, FailuresAroundTheStepsAreReportedAndPassedOn)
{
    // The code selects the intermediate's factory, and fieldText containing "<fail>" makes the
    // cleaning throw.
    struct Case {
        const char* name;
        const char* rule;
        const char* code;
        const char* fieldText;
        std::string expected;
    };
    // The first part of each report depends on where the failure happens: the rule's target T when
    // a rule matched, the raw tag TI when none did, and the database code for the factory and
    // Finish. CleanText, AIFactory and Finish stand where a step's name would be.
    const Case cases[] = {
        {"cleaning with a rule", "EDIT TI->T", "COUNT", "bad <fail>",
         Fatal("T", "CleanText", "cleaning failed")},
        {"cleaning without a rule", "EDIT XX", "COUNT", "bad <fail>",
         Fatal("TI", "CleanText", "cleaning failed")},
        {"factory", "EDIT TI", "FAILFACTORY", "title",
         Fatal("FAILFACTORY", "AIFactory", XGrallixException(31534, "factory").what())},
        {"finish", "EDIT TI", "FAILFINISH", "title",
         Fatal("FAILFINISH", "Finish", "finish failed")},
        {"post step", "POST TI ^PROC=PostThrow()", "COUNT", "title",
         Fatal("TI", "PostThrow", "post step failed")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessMessages messages;
        auto raw = MakeRaw({{"TI", c.fieldText}});
        bool thrown = false;
        try {
            Analyze({c.rule}, *raw, c.code);
        } catch (const std::exception&) {
            thrown = true;
        }
        EXPECT_TRUE(thrown);
        ASSERT_EQ(messages.Messages().size(), 1u);
        ExpectPlainReport(messages.Messages()[0], c.expected);
        // This holds whether the failure came before an intermediate was made, as in the factory
        // case, or inside the intermediate's own Finish.
        EXPECT_EQ(teststeps::liveIntermediates, 0);
    }
}

// The first paragraph cleans without trouble and the second throws. The whole record is given up,
// with a single report that names the field and not the paragraph.
TEST_F(RecordAnalyzerErrorTest, CleaningOfParagraphsIsGuardedToo)
{
    RawRecord raw;
    auto paras = std::make_unique<RawTextParaList>();
    paras->AddText("fine");
    paras->AddText("<fail>");
    raw.AddParagraphItem("DESC", std::move(paras));
    EXPECT_THROW(Analyze({}, raw), std::runtime_error);
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].text, Fatal("DESC", "CleanText", "cleaning failed"));
}

// The import's road through one analyzer per database: a step that fails, a record without
// fields and a database without definition each end as the analysis says, and the records
// after them are analysed as usual.
TEST_F(RecordAnalyzerErrorTest, AnalysisOfOtherRecordsGoesOn)
{
    auto rules = MakeRules({"EDIT TI ^PROC=IndexError()", "EDIT AB ^PROC=Fatal()"});
    db.SetDBCode("COUNT");
    // This analyzer is used for four records in turn, which is what shows that nothing from a
    // failed record carries over to the next.
    RecordAnalyzer analyzer(&reader, &db, rules.get(), registry);
    // With neither definition nor rules it returns null for the record below and leaves the
    // message list alone.
    RecordAnalyzer unknownDatabase(&reader, nullptr, nullptr, registry);

    auto failingStep = MakeRaw({{"TI", "first"}});
    auto first = analyzer.AnalyzeRecord(failingStep.get());
    ASSERT_NE(first, nullptr);
    // IM is present but empty: the database has an intermediate, which finishes although no rule
    // gathers into it.
    EXPECT_THAT(DescribeItems(*first), ElementsAre("TI=first", "IM="));
    EXPECT_THAT(ui.Messages().back().text, EndsWith("Processing can continue."));

    auto unknown = MakeRaw({{"TI", "unknown"}});
    EXPECT_EQ(unknownDatabase.AnalyzeRecord(unknown.get()), nullptr);

    RawRecord empty;
    empty.accessionNumber = "EMPTY";
    auto noFields = analyzer.AnalyzeRecord(&empty);
    ASSERT_NE(noFields, nullptr);
    EXPECT_STREQ(noFields->GetAccession(), "EMPTY");

    auto fatal = MakeRaw({{"AB", "abstract"}});
    // The exception leaves AnalyzeRecord, so a caller with more records to handle has to catch it
    // for each one.
    EXPECT_THROW(analyzer.AnalyzeRecord(fatal.get()), XGrallixException);
    EXPECT_THAT(ui.Messages().back().text, EndsWith("The import stops."));

    auto after = MakeRaw({{"XX", "after"}});
    // The same analyzer works normally straight after throwing.
    auto last = analyzer.AnalyzeRecord(after.get());
    ASSERT_NE(last, nullptr);
    EXPECT_THAT(DescribeItems(*last), ElementsAre("XX=after", "IM="));
    // One report for each failed step, none for the unknown database or the empty record.
    EXPECT_EQ(ui.Messages().size(), 2u);
    EXPECT_EQ(teststeps::liveIntermediates, 0);
}

// The generic step "ForceException" exercises both kinds of report.
TEST_F(RecordAnalyzerErrorTest, ForceExceptionGivesTheContinuableOrTheFatalReport)
{
    StepRegistry generic;
    RegisterGenericSteps(generic);
    db.SetDBCode("TEST");
    auto raw = MakeRaw({{"TI", "title"}});

    // The argument picks the kind of exception: "Dummy" raises a string index error, which lets
    // the field through, while "X" further down raises the fatal kind.
    auto continuable = MakeRules({"EDIT TI ^PROC=ForceException(Dummy)"});
    auto record = RecordAnalyzer(&reader, &db, continuable.get(), generic).AnalyzeRecord(raw.get());
    ASSERT_NE(record, nullptr);
    EXPECT_THAT(DescribeItems(*record), ElementsAre("TI=title"));
    ASSERT_EQ(ui.Messages().size(), 1u);
    ExpectPlainReport(ui.Messages()[0],
                      Continuable("TI", "ForceException", "String reference out of range"));

    auto fatal = MakeRules({"EDIT TI ^PROC=ForceException(X)"});
    RecordAnalyzer analyzer(&reader, &db, fatal.get(), generic);
    EXPECT_THROW(analyzer.AnalyzeRecord(raw.get()), XGrallixException);
    // Both runs report to the same ui, so the fatal message is the second one.
    ASSERT_EQ(ui.Messages().size(), 2u);
    // Only the beginning and the end of the text are compared; the exception's own wording between
    // the quotes is left open.
    EXPECT_THAT(ui.Messages()[1].text,
                AllOf(StartsWith("A fatal error occurred during the processing of TI\n"
                                 "ForceException reported \""),
                      EndsWith("\"\n\nThe import stops.")));
}

} // namespace
