// Transcripts of the patent family files of Questel-Orbit and of the bibliographic files of
// STN and Dialog, from the file to the analysed records with the definitions that come with
// the program, compared field by field; and every line of every answer is found again in the
// records it gave.
#include "answertextcheck.h"
#include "endtoendrun.h"

#include <gtest/gtest.h>

namespace {

using endtoend::Fixture;
using endtoend::Import;
using endtoend::Record;

const std::vector<Record> kQuestelRecords = {
    // The first publication is the record's key; the bracketed numbers stand for the
    // numbers, the "(A1)" marks of the names and codes are gone.
    Record{"PLUSPAT", 0, "EP1456789", "", "", "1/2",
           {
               "PNUM|0|EP1456789",
               "USPN|0|US20040187654",
               "PI|0|EP1456789\tA1\t20040915\nEP1456789\tB1\t20070103\n"
               "US20040187654\tA1\t20040930",
               // One title per publication kind; the wrapped line continues its title.
               "TI|0|Valve with two seats\n"
               "Valve having two valve seats arranged one behind the other",
               "PA|0|ACME ARMATUREN GMBH\nACME INC",
               "IN|0|MUELLER HANS\nSCHMIDT KARL",
               "AP|0|2004EP-0001234\t20040301",
               "PRAI|0|2003DE-1010123\t20030305\n2003US-0456789\t20030410",
               "IC|0|F16K-001/44\nF16K-001/36",
               "EC|0|F16K-001/44B\nF16K-001/36C",
               "STG|0|(A1) Application published with search report",
               "AB|0|(EP1456789) A valve has two seats arranged one behind the other so that no "
               "medium leaks when the first seat wears.",
               // Written when the record is finished: the earliest priority, then the states,
               // which keep the blank after the publication's parenthesis.
               "PRD|0|2003-03-05",
               "DS|0|EP1456789\t-\t AT BE CH DE FR GB IT NL",
           }},
    // States without publication belong to the record's first publication.
    Record{"PLUSPAT", 0, "FR2851234", "", "", "2/2",
           {
               "PNUM|0|FR2851234",
               "PI|0|FR2851234\tA1\t20040820",
               "TI|0|Dispositif de dosage pour liquides",
               "PA|0|SOCIETE DOSAGE SA",
               "PRAI|0|2003FR-0001234\t20030214",
               "PRD|0|2003-02-14",
               "DS|0|FR2851234\t-\tAT BE",
           }},
    // The family number is the key; numbers are normalised.
    Record{"FAMPAT", 1, "20040512345", "", "", "1 / 1",
           {
               "FAN|0|20040512345",
               "PNUM|0|FR 2851234",
               "USPN|0|US 20060012345",
               "PI|0|FR 2851234\tA1\t20040820\nWO 200471234\tA1\t20040826\n"
               "US 20060012345\tA1\t20060119",
               "TI|0|Dosing device for liquids",
               "PA|0|SOCIETE DOSAGE SA",
               "INA|0|DUPONT JEAN / 12 RUE DES LILAS, 75011 PARIS (FR)\nMARTIN PAUL",
               "IN|0|DUPONT JEAN\nMARTIN PAUL",
               "AP|0|FR 2003-1234\t20030214\nWO 2004-FR321\t20040211",
               "PRD|0|2003-02-14",
               "PRAI|0|FR 2003-1234\t20030214",
               "IC|0|B67D-005/00\nG01F-011/02",
               "CT|0|US5000000 (A)\nEP0100000 (A1)",
               "AB|0|A dosing device has a chamber whose volume is set by a screw.",
               "DS|0|WO2004071234\t-\t AE AG AL AM AT",
           }},
};

bool IsQuestelHeader(const std::string& line)
{
    return line.find("QUESTEL-ORBIT") != std::string::npos &&
           (line.find("PLUSPAT") != std::string::npos || line.find("FAMPAT") != std::string::npos);
}

TEST(EndToEndFamilies, QuestelPlusPatAndFamPat)
{
    const auto outcome = Import(Fixture("endtoend/questel_families.txt"));
    endtoend::ExpectCleanImport(outcome, "Questel", kQuestelRecords);
    // Not kept as written: the header's host mark and answer group; the host's unbracketed
    // numbers, for which the bracketed ones stand (in FAMPAT normalised, so the bracketed
    // forms go too).
    const std::set<std::string> rewritten = {
        "\xA9QUESTEL-ORBIT", "QUESTEL-ORBIT", "1/1",
        // PLUSPAT
        "US2004187654", "EP20040001234", "DE20031010123", "US20030456789", "FR20030001234",
        // FAMPAT
        "WO200471234", "US2006012345", "US20060012345", "WO2004FR00321", "2004WO-FR00321"};
    EXPECT_EQ(endtoend::LostAnswerWords(Fixture("endtoend/questel_families.txt"), outcome.records,
                                        endtoend::LabelForm::QuestelDash, IsQuestelHeader,
                                        rewritten),
              std::vector<std::string>{});
}

// The reader's own PLUSPAT and FAMPAT transcripts, once files without definition, now import
// without message and give every record its key.
TEST(EndToEndFamilies, ReaderTranscriptsOfPlusPatAndFamPatImport)
{
    struct Case {
        const char* fixture;
        std::vector<std::string> keys;
    };
    const Case cases[] = {
        {"questel/pluspat.txt", {"FR2851234", "US20040167890"}},
        {"questel/fampat.txt", {"20040512345", "20040598765"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        const auto outcome = Import(Fixture(c.fixture));
        ASSERT_EQ(outcome.opened, ImportRun::OpenResult::Opened) << endtoend::MessagesText(outcome);
        EXPECT_TRUE(outcome.messages.empty()) << endtoend::MessagesText(outcome);
        EXPECT_TRUE(outcome.unknownTags.empty()) << ::testing::PrintToString(outcome.unknownTags);
        std::vector<std::string> keys;
        for (const Record& record : outcome.records)
            keys.push_back(record.accession);
        EXPECT_EQ(keys, c.keys);
    }
}

} // namespace
