// CAPlusInt, the patent parts of SciFinder's CA export: the CASF steps that fill it, its
// Finish, and a whole record through the analyzer.

#include "analysis/dialog/biblioint.h"
#include "analysis/ca/caplusint.h"
#include "analysis/recordanalyzer.h"
#include "analyzertesthelpers.h"
#include "catesthelpers.h"
#include "records/definitions/dbinformation.h"
#include "records/headlessmessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Items = std::vector<std::string>;

// Runs each step with one argument on an empty intermediate and checks which string it filled.
// "Main" works like "M" because only the first letter is looked at, while "n" matches nothing.
TEST(CasfSteps, TheArgumentsFirstLetterChoosesThePart)
{
    const struct {
        const char* step;
        const char* arg;
        // A pointer to member names the string the step should fill, so one loop can check all the
        // targets.
        std::string CAPlusInt::*part; // null: nothing stored
    } cases[] = {
        {"CASF:IC", "M", &CAPlusInt::mainIpc},
        {"CASF:IC", "S", &CAPlusInt::secondaryIpc},
        {"CASF:IC", "Main", &CAPlusInt::mainIpc},
        {"CASF:Sec", "C", &CAPlusInt::sectionCode},
        {"CASF:Sec", "T", &CAPlusInt::sectionTitle},
        {"CASF:PAT", "C", &CAPlusInt::patentCountry},
        {"CASF:PAT", "N", &CAPlusInt::patentNumber},
        {"CASF:PAT", "D", &CAPlusInt::patentDate},
        {"CASF:PAT", "K", &CAPlusInt::patentKind},
        {"CASF:APP", "C", &CAPlusInt::applicationCountry},
        {"CASF:APP", "N", &CAPlusInt::applicationNumber},
        {"CASF:APP", "D", &CAPlusInt::applicationDate},
        {"CASF:PRAI", "C", &CAPlusInt::priorityCountry},
        {"CASF:PRAI", "N", &CAPlusInt::priorityNumber},
        {"CASF:PRAI", "D", &CAPlusInt::priorityDate},
        {"CASF:PAT", "X", nullptr},
        {"CASF:PAT", "", nullptr},
        {"CASF:PAT", "n", nullptr}, // letters are exact
        {"CASF:APP", "K", nullptr}, // the kind is the patent's only
        {"CASF:IC", "C", nullptr},
        {"CASF:Sec", "M", nullptr},
    };
    for (const auto& c : cases) {
        CAPlusInt ca;
        TagDoc record;
        // The step consumes the field even when the letter is unknown, so a value without a target
        // is dropped and does not become an item.
        EXPECT_TRUE(RunCaIntermediate(c.step, record, &ca, "value", c.arg)) << c.step << c.arg;
        EXPECT_TRUE(record.Items().empty());
        // The expected object differs from an empty one in the chosen part alone. Comparing the
        // other strings with it as well shows that no neighbouring part was written.
        CAPlusInt expected;
        if (c.part)
            expected.*c.part = "value";
        // A string part added to CAPlusInt has to be added to this list too, or a step writing to
        // it by mistake would go unnoticed.
        for (auto part : {&CAPlusInt::sectionCode, &CAPlusInt::sectionTitle, &CAPlusInt::mainIpc,
                          &CAPlusInt::secondaryIpc, &CAPlusInt::patentDate,
                          &CAPlusInt::patentCountry, &CAPlusInt::patentKind,
                          &CAPlusInt::patentNumber, &CAPlusInt::applicationCountry,
                          &CAPlusInt::applicationDate, &CAPlusInt::applicationNumber,
                          &CAPlusInt::priorityCountry, &CAPlusInt::priorityNumber,
                          &CAPlusInt::priorityDate})
            EXPECT_EQ(ca.*part, expected.*part) << c.step << "(" << c.arg << ")";
        // The flag is raised only when a value was really stored; an unknown letter must leave it
        // down.
        EXPECT_EQ(ca.filled, c.part != nullptr) << c.step << "(" << c.arg << ")";
    }
}

TEST(CasfSteps, ALaterFieldReplacesAndAnEmptyOneKeeps)
{
    // The same intermediate takes all three values: "5123456" gives way to "6123456", and the
    // empty text after it must not wipe that out.
    CAPlusInt ca;
    TagDoc record;
    RunCaIntermediate("CASF:PAT", record, &ca, "5123456", "N");
    RunCaIntermediate("CASF:PAT", record, &ca, "6123456", "N");
    RunCaIntermediate("CASF:PAT", record, &ca, "", "N");
    EXPECT_EQ(ca.patentNumber, "6123456");
}

TEST(CasfSteps, AnotherIntermediateIsLeftAloneAndTheFieldConsumed)
{
    // The steps receive a plain AnalysisIntermediate, which may be of another class or null. They
    // have to check that before writing CAPlusInt's parts, and they consume the field in both
    // cases.
    BiblioInt biblio;
    TagDoc record;
    for (const char* step : {"CASF:IC", "CASF:Sec", "CASF:PAT", "CASF:APP", "CASF:PRAI"}) {
        EXPECT_TRUE(RunCaIntermediate(step, record, &biblio, "value", "C")) << step;
        EXPECT_TRUE(RunCaIntermediate(step, record, nullptr, "value", "C")) << step;
    }
    EXPECT_TRUE(biblio.journal.empty());
    // Finishing the other intermediate shows that nothing reached it by a side way, as any stored
    // value could turn up as an item here.
    biblio.Finish(&record);
    EXPECT_TRUE(record.Items().empty());
}

using Parts = std::vector<std::pair<std::string CAPlusInt::*, const char*>>;

// Fills the parts directly, without the steps, and compares the items in the order Finish writes
// them. Country and number are joined with a blank only if both are there, so "US" and "6712345"
// give "US 6712345", and a number alone stays bare.
TEST(CAPlusIntFinish, WritesThePartsInTheirItems)
{
    // PI has five cells between tabs, and its application cell keeps its blank even when country,
    // number or both are missing, as in " 2001-1". PRD converts a date such as 20000712 to
    // 2000-07-12 and copies "July 2000" unchanged, while PRAI repeats the date as it was stored.
    const struct {
        const char* what;
        Parts parts;
        Items items;
    } cases[] = {
        {"every part",
         {{&CAPlusInt::sectionCode, "28-16"},
          {&CAPlusInt::sectionTitle, "Heterocyclic Compounds"},
          {&CAPlusInt::mainIpc, "C07D403-04"},
          {&CAPlusInt::secondaryIpc, "A61K031-505"},
          {&CAPlusInt::patentCountry, "US"},
          {&CAPlusInt::patentNumber, "6712345"},
          {&CAPlusInt::patentKind, "B1"},
          {&CAPlusInt::patentDate, "20040330"},
          {&CAPlusInt::applicationCountry, "US"},
          {&CAPlusInt::applicationNumber, "2001-901234"},
          {&CAPlusInt::applicationDate, "20010710"},
          {&CAPlusInt::priorityCountry, "US"},
          {&CAPlusInt::priorityNumber, "2000-123456"},
          {&CAPlusInt::priorityDate, "20000712"}},
         {"IC|0|Main: C07D403-04\nSecondary: A61K031-505",
          "CC|0|28-16 (Heterocyclic Compounds)", "USPN|0|US 6712345", "PNUM|0|US 6712345",
          "PI|0|US 6712345\tB1\t20040330\tUS 2001-901234\t20010710", "PRD|0|2000-07-12",
          "PRAI|0|US 2000-123456\t20000712"}},
        {"a journal record (no patent parts) gets no PI and no PRAI",
         {{&CAPlusInt::sectionCode, "1-2"}, {&CAPlusInt::mainIpc, "A61K"}},
         {"IC|0|Main: A61K", "CC|0|1-2"}},
        {"a priority date alone gives PRAI without a patent",
         {{&CAPlusInt::priorityDate, "20000712"}},
         {"PRD|0|2000-07-12", "PRAI|0|\t20000712"}},
        {"parts alone: no blank without both, US only in capitals, a date kept as written",
         {{&CAPlusInt::secondaryIpc, "A61K"},
          {&CAPlusInt::sectionTitle, "Title"},
          {&CAPlusInt::patentCountry, "us"},
          {&CAPlusInt::applicationNumber, "2001-1"},
          {&CAPlusInt::priorityNumber, "2000-1"},
          {&CAPlusInt::priorityDate, "July 2000"}},
         {"IC|0|Secondary: A61K", "CC|0| (Title)", "PNUM|0|us", "PI|0|us\t\t\t 2001-1\t",
          "PRD|0|July 2000", "PRAI|0|2000-1\tJuly 2000"}},
        {"a number without country", {{&CAPlusInt::patentNumber, "5123456"}},
         {"PNUM|0|5123456", "PI|0|5123456\t\t\t \t"}},
    };
    for (const auto& c : cases) {
        CAPlusInt ca;
        for (const auto& [part, value] : c.parts)
            ca.*part = value;
        // The steps raise this flag when they store a value; the parts were assigned past them, so
        // it is set by hand.
        ca.filled = true;
        TagDoc record;
        EXPECT_TRUE(ca.Finish(&record)) << c.what;
        EXPECT_EQ(CaItemLines(record), c.items) << c.what;
        // Finish accepts a null record and still reports success. The call comes after the
        // comparison, so it cannot affect it.
        EXPECT_TRUE(ca.Finish(nullptr));
    }
}

TEST(CAPlusIntFinish, NothingStoredWritesNothing)
{
    // Nothing is stored and the flag is down, as for a record without CASF fields. Finish must
    // then add no items at all, not even empty ones.
    CAPlusInt ca;
    TagDoc record;
    EXPECT_TRUE(ca.Finish(&record));
    EXPECT_TRUE(record.Items().empty());
}

// A SciFinder record through the engine: the factory of CABS makes the intermediate, the
// steps fill it field by field and Finish writes its items after the record's own fields.
// An STN record of the same code names no CASF step and gets no items of it.
class CAPlusIntAnalysis : public ::testing::Test {
protected:
    // The code has to match the name under which RegisterCaSteps registers its factory, or no
    // CAPlusInt would be made for the steps to fill.
    CAPlusIntAnalysis() { db.SetDBCode("CABS"); }

    // Runs one raw record, given as pairs of tag and text, through the analyzer and returns its
    // items as lines. The result without a record is a line of its own, so a failed analysis shows
    // up as a plain mismatch and not as a null access.
    Items Analyze(std::initializer_list<std::pair<const char*, const char*>> fields)
    {
        // The argument in the parentheses of a rule chooses the part, so each SciFinder tag fills
        // one string. There are no rules for the application, whose cells in PI therefore stay
        // blank.
        const auto rules = MakeRules({
            "EDIT TI",
            "EDIT PA ^PROC=CASF:PA()",
            "EDIT SEC ^PROC=CASF:Sec(C)",
            "EDIT SECT ^PROC=CASF:Sec(T)",
            "EDIT PATC ^PROC=CASF:PAT(C)",
            "EDIT PATN ^PROC=CASF:PAT(N)",
            "EDIT PATK ^PROC=CASF:PAT(K)",
            "EDIT PATD ^PROC=CASF:PAT(D)",
            "EDIT PRAIN ^PROC=CASF:PRAI(N)",
            "EDIT PRAID ^PROC=CASF:PRAI(D)",
        });
        const auto raw = MakeRaw(fields);
        // The analyzer is given bare pointers to the rules and the raw record, so both locals must
        // live until the analysis is done. The steps come from the test registry and not from the
        // program's own.
        RecordAnalyzer analyzer(&reader, &db, rules.get(), CaSteps());
        const auto record = analyzer.AnalyzeRecord(raw.get());
        return record ? CaItemLines(*record) : Items{"(no record)"};
    }

    // Members are built in this order and destroyed in reverse, so the message sink exists before
    // the reader and the database and outlives them.
    HeadlessMessages ui;
    CleaningReader reader;
    DBInformation db;
};

TEST_F(CAPlusIntAnalysis, SciFinderFieldsBecomeThePatentItems)
{
    // The items of TI and PA come first and those of Finish follow. PRAIN already contains its
    // country, so "DE 2002-10248123" is written as it stands, without a second part to join.
    EXPECT_EQ(Analyze({{"TI", "Aspirin salts"},
                       {"PA", " (Acme Corp.)."},
                       {"SEC", "63-6"},
                       {"PATC", "EP"},
                       {"PATN", "1234567"},
                       {"PATK", "A1"},
                       {"PATD", "20040102"},
                       {"PRAIN", "DE 2002-10248123"},
                       {"PRAID", "20021016"}}),
              (Items{"TI|0|Aspirin salts", "PA|0|Acme Corp", "CC|0|63-6",
                     "PNUM|0|EP 1234567", "PI|0|EP 1234567\tA1\t20040102\t \t",
                     "PRD|0|2002-10-16", "PRAI|0|DE 2002-10248123\t20021016"}));
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(CAPlusIntAnalysis, ARecordWithoutCasfFieldsGetsNoneOfItsItems)
{
    // The rules and the factory are the same as above, but no field fills a part, so Finish adds
    // nothing. The empty PA leaves no item either.
    EXPECT_EQ(Analyze({{"TI", "Aspirin salts"}, {"PA", ""}}), (Items{"TI|0|Aspirin salts"}));
}

} // namespace
