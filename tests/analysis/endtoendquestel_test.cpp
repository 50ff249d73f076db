// Questel-Orbit transcripts, plain and RTF, from the file to the analysed records with the
// definitions that come with the program.
#include "endtoendrun.h"

#include "platform/identity.h"

#include <gtest/gtest.h>

namespace {

using endtoend::Fixture;
using endtoend::Import;
using endtoend::Record;

// The records of questel/dwpi.txt, and of its RTF form, whose image line names a file in
// the transcript's own folder.
std::vector<Record> WpilRecords(const std::string& folder)
{
    return {
        Record{"WPIL", 0, "2004-123456 [12]", "2004-01-15", "", "1/2",
               {
                   "AN|0|2004-123456",
                   "DNC|0|C2004-045678",
                   "TI|0|Liquid crystal display panel with improved contrast, has polariser "
                   "arranged between substrate and backlight",
                   "PAX|0|SHAF",
                   "PA|0|SHARP KK",
                   "IN|0|TANAKA H\nSATO K",
                   "NP|0|2",
                   // The rows are read by their fields, so codes longer than the host's
                   // usual width stay whole. The basic row ("*") is the record's own
                   // publication; its continuation line its application.
                   "PI|0|JP 2004012345\tA\t20040115\t2004-12\t\t12p\tG02F-001/1335\n"
                   "US 2004001234\tA1\t20040101\t2004-12\t\t\tG02F-001/1335",
                   "ADT|0|JP 2004012345\tA\tJP 2002-123456\t20020610",
                   "PNUM|0|JP 2004012345",
                   "PDATE|0|2004-01-15",
                   "USPN|0|US 2004001234",
                   "PRD|0|2002-06-10",
                   "PRAI|0|JP 2002-123456\t20020610",
                   "IC|0|G02F-001/1335",
                   "USE|0|For mobile telephones.",
                   "DESC|0|JP2004012345 NOVELTY - A liquid crystal display panel has a polariser "
                   "between the substrate and the backlight.",
                   "AB|1|P:JP2004012345 NOVELTY - A liquid crystal display panel has a "
                   "polariser between the substrate and the backlight.P:USEP:For mobile "
                   "telephones.",
               }},
        // The copyright line leaves no item; the image line's file is loaded with the chart.
        Record{"WPIL", 0, "2004-123457 [12]", "2004-02-12", "", "2/2",
               {
                   "AN|0|2004-123457",
                   "TI|0|Battery pack for portable tools",
                   "PAX|0|BOSC",
                   "PA|0|BOSCH GMBH ROBERT",
                   "PI|0|DE 10234567\tA1\t20040212\t2004-12\t\t8p\tH01M-002/10",
                   "PNUM|0|DE 10234567",
                   "PDATE|0|2004-02-12",
                   "IMG|2|-1 " + Fixture(folder).string() + "/2004123457.gif",
               }},
    };
}

// The record key is the accession line as the reader found it, week included; the AN item is
// the number alone. Further values of a field (the family's publications) are one per line.
TEST(EndToEndQuestel, DwpiRecordsOfWpil)
{
    endtoend::ExpectCleanImport(Import(Fixture("questel/dwpi.txt")), "Questel",
                                WpilRecords("questel"));
}

TEST(EndToEndQuestel, RtfTranscriptGivesTheRecordsOfItsPlainForm)
{
    endtoend::ExpectCleanImport(Import(Fixture("rtf/questel_dwpi.rtf")), "Questel",
                                WpilRecords("rtf"));
}

// Transcripts of files without definition: nothing is analysed and the user is told which
// database the records come from.
TEST(EndToEndQuestel, FilesWithoutDefinitionAreReported)
{
    struct Case {
        const char* fixture;
        const char* database;
        int records;
    };
    const Case cases[] = {
        {"questel/plain.txt", "PAJ", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        const auto outcome = Import(Fixture(c.fixture));
        EXPECT_EQ(outcome.opened, ImportRun::OpenResult::NoSupportedDatabase);
        EXPECT_TRUE(outcome.records.empty());
        EXPECT_EQ(outcome.groupLines,
                  std::vector<std::string>{std::to_string(c.records) + " records: " +
                                           c.database + " (Unsupported database)"});
        ASSERT_EQ(outcome.messages.size(), 1u) << endtoend::MessagesText(outcome);
        EXPECT_EQ(outcome.messages[0].caption, "Warning");
        EXPECT_EQ(outcome.messages[0].icon, MessageIcon::Stop);
        EXPECT_EQ(outcome.messages[0].text,
                  "This file of Questel data\ncontains data from a database not supported\n"
                  "by this version of " +
                      Identity().ApplicationTitle() +
                      ".\n\nThe records appear to come from database " + c.database);
    }
}

} // namespace
