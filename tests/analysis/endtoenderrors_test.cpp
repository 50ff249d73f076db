// What a whole import tells the user when a database is unknown, when records hold no fields
// and when a processing step fails, and that the other records go on.
#include "endtoendrun.h"

#include "analysis/analysiserror.h"
#include "analysis/xstringindexerror.h"
#include "platform/identity.h"
#include "platform/xgrallixexception.h"

#include <gtest/gtest.h>

namespace {

using endtoend::Fixture;
using endtoend::Import;
using endtoend::Record;

// Each case is a whole import, and the host and database in its row are the two words the warning
// must repeat. Nothing may be analysed, so the record list has to stay empty.
TEST(EndToEndErrors, AFileOfUnknownDatabasesOnlyIsReportedAndNothingAnalysed)
{
    struct Case {
        const char* fixture;
        const char* host;
        const char* database;
    };
    const Case cases[] = {
        {"endtoend/stn_unsupported_database.txt", "STN", "INSPEC"},
        {"dialog/cz_header.txt", "DialogTAG", "348"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        const auto outcome = Import(Fixture(c.fixture));
        EXPECT_EQ(outcome.opened, ImportRun::OpenResult::NoSupportedDatabase);
        EXPECT_TRUE(outcome.records.empty());
        // An assertion that stops the test, because back() on an empty vector is undefined.
        // Stopping also skips the cases still to come.
        ASSERT_FALSE(outcome.messages.empty());
        // Only the last message is checked, so earlier ones would not fail the test.
        const HeadlessMessage& message = outcome.messages.back();
        EXPECT_EQ(message.caption, "Warning");
        EXPECT_EQ(message.icon, MessageIcon::Stop);
        // The expected text is put together from the row and the program's own title, so a changed
        // title needs no edit here. The second row gives "This file of DialogTAG data" and ends in
        // "database 348".
        EXPECT_EQ(message.text, std::string("This file of ") + c.host +
                                    " data\ncontains data from a database not supported\n"
                                    "by this version of " +
                                    Identity().ApplicationTitle() +
                                    ".\n\nThe records appear to come from database " +
                                    c.database);
    }
}

TEST(EndToEndErrors, ARecordWithoutFieldsIsCountedAndTheOthersAnalysed)
{
    const auto outcome = Import(Fixture("endtoend/dialog_emptyrecord.txt"));
    ASSERT_EQ(outcome.opened, ImportRun::OpenResult::Opened);
    EXPECT_TRUE(outcome.analysed);
    // The empty record counts as attempted but is not delivered: 3 attempted against 2 records,
    // the same two numbers the notice below must show.
    EXPECT_EQ(outcome.attempted, 3);
    EXPECT_EQ(outcome.records,
              (std::vector<Record>{
                  Record{"351", 0, "16230001", "", "", "3/5/1",
                         {"AN|0|16230001", "TI|0|Clamp with two jaws"}},
                  Record{"351", 0, "16230003", "", "", "3/5/3",
                         {"AN|0|16230003", "TI|0|Hinge pin"}},
              }));
    ASSERT_EQ(outcome.messages.size(), 1u) << endtoend::MessagesText(outcome);
    EXPECT_EQ(outcome.messages[0].caption, "Notice");
    EXPECT_EQ(outcome.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(outcome.messages[0].text,
              "Some records could not be read, or contained no data.\n"
              "Out of 3 records, only 2 records will be charted.\n\nPress OK to continue.");
}

// With no record left to chart, the message is a warning that names the file, not the notice with
// counts. The file still opens, so the failure shows only after opening.
TEST(EndToEndErrors, ASingleRecordWithoutFieldsIsReportedAsUnread)
{
    // Kept in a variable because the message must contain this same path.
    const auto path = Fixture("endtoend/dialog_onlyempty.txt");
    const auto outcome = Import(path);
    ASSERT_EQ(outcome.opened, ImportRun::OpenResult::Opened);
    EXPECT_TRUE(outcome.records.empty());
    ASSERT_EQ(outcome.messages.size(), 1u) << endtoend::MessagesText(outcome);
    EXPECT_EQ(outcome.messages[0].caption, "Warning");
    EXPECT_EQ(outcome.messages[0].text,
              "The record expected in the file\n" + path.string() +
                  "\ncould not be read.\n\nThe chart will not be created.\n\n"
                  "Press OK to continue.");
}

// On WPIDS the title step raises the string index error: it is reported, the title is kept
// and the record is analysed. On WPINDEX it raises any other error: reported as fatal, and
// the import stops there.
TEST(EndToEndErrors, AFailingStepIsReportedAndOnlyAFatalOneStopsTheImport)
{
    // The second argument names the folder of definitions whose title step fails.
    const auto outcome = Import(Fixture("stn/wpids.txt"), Fixture("endtoend/definitions"));
    ASSERT_EQ(outcome.opened, ImportRun::OpenResult::Opened);
    // False although one record was delivered: a fatal error makes the run fail but does not take
    // back what came before it. Both records count as attempted, the second being the one that
    // stopped.
    EXPECT_FALSE(outcome.analysed);
    EXPECT_EQ(outcome.attempted, 2);
    EXPECT_EQ(outcome.records,
              (std::vector<Record>{Record{
                  "WPIDS", 0, "2004-289123", "", "COPYRIGHT 2004  THE THOMSON CORP on STN",
                  "L4 1 OF 2",
                  {"AN|0|2004-289123",
                   "TI|0|New pyrazole derivatives are kinase inhibitors useful for treating "
                   "inflammation.",
                   "PA|0|(NORD-N) NORDPHARM AG"}}}));
    // The messages come in record order, first the continuable error, then the fatal one. They
    // share a caption, so only the text tells them apart.
    ASSERT_EQ(outcome.messages.size(), 2u) << endtoend::MessagesText(outcome);
    EXPECT_EQ(outcome.messages[0].caption, "Record Analysis Error");
    // Built with the program's own function, so this checks the error kind, tag, step and
    // exception text passed to it, not the wording around them.
    EXPECT_EQ(outcome.messages[0].text,
              AnalysisErrorText(AnalysisErrorKind::Continuable, "TI", "ForceException",
                                XStringIndexError().what()));
    EXPECT_EQ(outcome.messages[1].caption, "Record Analysis Error");
    EXPECT_EQ(outcome.messages[1].text,
              AnalysisErrorText(AnalysisErrorKind::Fatal, "TI", "ForceException",
                                XGrallixException(31534, "dummy exception", "-unknown-").what()));
}

// Drives ImportRun directly, so registration and the definition map are set up here. The map is
// declared before the runs and therefore outlives them.
TEST(EndToEndErrors, FilesThatGiveNoRecords)
{
    endtoend::RegisterOnce();
    const DBDefinitionMap index(endtoend::ShippedDefinitions());
    struct Case {
        const char* fixture;
        ImportRun::OpenResult result;
    };
    const Case cases[] = {
        {"endtoend/no such file.txt", ImportRun::OpenResult::CannotOpen},
        {"rtf/notrtf.rtf", ImportRun::OpenResult::NoReader},
        {"stn/marker_only.txt", ImportRun::OpenResult::NoRecords},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        // A new run for each case, so no result carries over from the previous file.
        ImportRun run(index);
        EXPECT_EQ(run.Open(Fixture(c.fixture)), c.result);
        // After a failed Open, Analyze must return false, even with no callback to receive
        // records.
        EXPECT_FALSE(run.Analyze(nullptr));
    }
}

TEST(EndToEndErrors, AnalyzeRunsOnce)
{
    endtoend::RegisterOnce();
    const DBDefinitionMap index(endtoend::ShippedDefinitions());
    ImportRun run(index);
    ASSERT_EQ(run.Open(Fixture("stn/uspatfull.txt")), ImportRun::OpenResult::Opened);
    int records = 0;
    // The callback receives ownership of each document; here it is counted and then destroyed.
    EXPECT_TRUE(run.Analyze([&records](std::unique_ptr<TagDoc>, const ImportGroup&) { ++records; }));
    // The repeated call must return false and deliver nothing: the count stays 1, where a second
    // delivery would make it 2.
    EXPECT_FALSE(run.Analyze([&records](std::unique_ptr<TagDoc>, const ImportGroup&) { ++records; }));
    EXPECT_EQ(records, 1);
}

} // namespace
