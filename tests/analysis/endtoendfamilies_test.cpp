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
    // Not kept as written: the header's host mark ("(C)") and answer group; the host's unbracketed
    // numbers, for which the bracketed ones stand (in FAMPAT normalised, so the bracketed
    // forms go too).
    const std::set<std::string> rewritten = {
        "\xA9QUESTEL-ORBIT", "QUESTEL-ORBIT", "1/1", "C",
        // PLUSPAT
        "US2004187654", "EP20040001234", "DE20031010123", "US20030456789", "FR20030001234",
        // FAMPAT
        "WO200471234", "US2006012345", "US20060012345", "WO2004FR00321", "2004WO-FR00321"};
    EXPECT_EQ(endtoend::LostAnswerWords(Fixture("endtoend/questel_families.txt"), outcome.records,
                                        endtoend::LabelForm::QuestelDash, IsQuestelHeader,
                                        rewritten),
              std::vector<std::string>{});
}

const char* const kThomsonStn = "COPYRIGHT (c) 2004 The Thomson Corporation on STN";

// One answer set over six files: each file a database group of its own, in the order of
// first appearance; wrapped lines join with a blank, the index terms keep their lines.
const std::vector<Record> kStnRecords = {
    // The patent information of a BIOSIS patent gives the patent columns.
    Record{"BIOSIS", 0, "2004:234567", "", kThomsonStn, "L5 1 OF 6",
           {
               "AN|0|2004:234567",
               "DN|0|PREV200400234567",
               "TI|0|Pyrazolylpyrimidines as p38 kinase inhibitors.",
               "AU|0|Mueller, Hans [Inventor, Reprint Author]\nRossi, Marco [Inventor]",
               "CS|0|Basel, Switzerland ASSIGNEE: Nordpharm AG",
               "PNUM|0|US 6712345",
               "USPN|0|US 6712345",
               "PDATE|0|2004-03-30",
               "PI|0|US 6712345\t\t2004-03-30",
               "SO|0|Official Gazette of the United States Patent and Trademark Office Patents, "
               "(Mar 30 2004) Vol. 1280, No. 5. http://www.uspto.gov/web/menu/patdata.html. "
               "e-file. CODEN: OGUPE7. ISSN: 0098-1133.",
               "DT|0|Patent",
               "LA|0|English",
               "ED|0|Entered STN: 14 Apr 2004 Last Updated on STN: 14 Apr 2004",
               "AB|0|Pyrazolylpyrimidines of formula I inhibit p38 kinase and are useful against "
               "inflammatory diseases.",
               "CC|0|Pharmacology - Immunological pharmacology 22018\n"
               "Enzymes - Physiological studies 10808",
               "IT|0|Major Concepts\n Pharmacology\nChemicals & Biochemicals\n p38 kinase: inhibition",
           }},
    Record{"EMBASE", 1, "2004123456", "",
           "COPYRIGHT (c) 2004 Elsevier B.V. All rights reserved on STN", "L5 2 OF 6",
           {
               "AN|0|2004123456",
               "TI|0|Low-dose aspirin and gastric bleeding: a cohort study.",
               "AU|0|Jones M.\nSmith J.",
               "CS|0|M. Jones, Department of Gastroenterology, University Hospital, Leeds, "
               "United Kingdom. m.jones@leeds.example",
               "SO|0|Gut, (2004) Vol. 53, No. 2, pp. 201-206. Refs: 24 ISSN: 0017-5749 CODEN: GUTTAK",
               "CY|0|United Kingdom",
               "DT|0|Journal\nArticle",
               "FS|0|037 Drug Literature Index\n048 Gastroenterology",
               "LA|0|English",
               "SL|0|English",
               "ED|0|Entered STN: 20040312",
               "AB|0|Bleeding was twice as frequent under aspirin.",
               "CT|0|Medical Descriptors: *gastrointestinal hemorrhage: SI, side effect\n"
               "cohort analysis\nhuman",
           }},
    // The KeyWords Plus join the author keywords.
    Record{"SCISEARCH", 2, "2004:301234", "", kThomsonStn, "L5 3 OF 6",
           {
               "AN|0|2004:301234",
               "GA|0|The Genuine Article (R) Number: 806AB",
               "TI|0|Thin polymer films on silicon",
               "AU|0|Weber K (Reprint)\nLang T",
               "CS|0|Univ Stuttgart, Inst Phys Chem, D-70569 Stuttgart, Germany (Reprint)",
               "CYA|0|Germany",
               "SO|0|MACROMOLECULES, (20 APR 2004) Vol. 37, No. 8, pp. 2890-2897. ISSN: 0024-9297.",
               "DT|0|Article\nJournal",
               "FS|0|PHYS; ENGI",
               "LA|0|English",
               "REC|0|Reference Count: 31",
               "ED|0|Entered STN: 7 May 2004 Last Updated on STN: 7 May 2004",
               "AB|0|Films of 5 to 50 nm were spin-coated.",
               "ST|0|Author Keywords: thin films\nsilicon\nKeyWords Plus (R): DEWETTING\nSURFACES",
           }},
    Record{"CABA", 3, "2004:45678", "", "COPYRIGHT 2004 CABI on STN", "L5 4 OF 6",
           {
               "AN|0|2004:45678",
               "DN|0|20043045678",
               "TI|0|Yield of winter wheat under reduced tillage.",
               "AU|0|Brown, A.\nGreen, C.",
               "CS|0|Rothamsted Research, Harpenden, UK.",
               "SO|0|Field Crops Research, (2004) Vol. 86, No. 1, pp. 1-12. 18 ref.",
               "PB|0|Elsevier",
               "DT|0|Journal",
               "LA|0|English",
               "SL|0|English",
               "ED|0|Entered STN: 20040520",
               "AB|0|Reduced tillage lowered yields by 4%.",
               "CC|0|FF005 Field Crops\nFF100 Plant Production",
               "CT|0|winter wheat\ntillage\nyields",
               "ST|0|reduced tillage",
           }},
    // Each author's affiliation, wrapped onto the next line, goes to CS.
    Record{"COMPENDEX", 4, "2004(18):2345", "", "COPYRIGHT 2004 EEI on STN", "L5 5 OF 6",
           {
               "AN|0|2004(18):2345",
               "TI|0|Fatigue of welded steel joints.",
               "CS|0|Univ. A, Dept. of Mech. Eng., Boston, MA, United States\nInst. B",
               "AU|0|Smith, J.\nDoe, B.",
               "SO|0|Journal of Constructional Steel Research (Jun 2004) 60 6 901-915.",
               "CODEN|0|JCSRDL",
               "ISSN|0|0143-974X",
               "PY|0|2004",
               "DT|0|Journal",
               "TC|0|Experimental",
               "LA|0|English",
               "AB|0|Welded joints failed at the weld toe.",
               "CC|0|421 Strength of Building Materials\n538.2 Welding",
               "CT|0|*Welded steel structures\nFatigue of materials",
               "ST|0|Weld toe",
           }},
    // All affiliations in the one parenthesis after the last author.
    Record{"RAPRA", 5, "2004:12345", "", "COPYRIGHT 2004 RAPRA on STN", "L5 6 OF 6",
           {
               "AN|0|2004:12345",
               "TI|0|Silica filled tyre treads.",
               "CS|0|Univ. A\nInst. B",
               "AU|0|Smith J\nDoe B",
               "SO|0|Rubber World, Vol. 229, No. 4, Jan. 2004, p. 30-34",
               "DT|0|Journal",
               "LA|0|English",
               "AB|0|Silica lowered the rolling resistance.",
               "CT|0|SILICA\nTYRE TREAD\nROLLING RESISTANCE",
           }},
};

TEST(EndToEndFamilies, StnBibliographicFiles)
{
    const auto outcome = Import(Fixture("endtoend/stn_bibliographic.txt"));
    endtoend::ExpectCleanImport(outcome, "STN", kStnRecords);
    // Not kept as written: the answer line's own word, and the patent's date, written out,
    // which is in ISO form.
    const std::set<std::string> rewritten = {"ANSWER", "March"};
    const auto isAnswerLine = [](const std::string& line) {
        return line.rfind("L5   ANSWER", 0) == 0;
    };
    EXPECT_EQ(endtoend::LostAnswerWords(Fixture("endtoend/stn_bibliographic.txt"), outcome.records,
                                        endtoend::LabelForm::StnTag, isAnswerLine, rewritten),
              std::vector<std::string>{});
}

// The files that have the source-reference intermediate gather the source's parts into SO,
// written last; Compendex and Rapra give it as one citation.
const std::vector<Record> kDialogRecords = {
    Record{"5", 0, "17890123", "", "(c) 2006 The Thomson Corporation. All rts. reserv.", "2/5/1",
           {
               "AN|0|17890123",
               "DN|0|PREV200400345678",
               "TI|0|Pyrazolylpyrimidines inhibit p38 kinase in synovial cells",
               "AU|0|Mueller Hans\nRossi Marco",
               "CS|0|Nordpharm AG, Basel, Switzerland",
               "DT|0|Article",
               "LA|0|English",
               "AB|0|Pyrazolylpyrimidines lowered the release of tumour necrosis factor by "
               "synovial cells.",
               "IT|0|p38 kinase\nsynovial cells\narthritis",
               "SO|0|Journal of Medicinal Chemistry. 2004. v 47. no 8. p 1990-2001. ",
           }},
    Record{"73", 1, "12345678", "", "(c) 2006 Elsevier B.V. All rts. reserv.", "2/5/2",
           {
               "AN|0|12345678",
               "DN|0|2004112233",
               "TI|0|Low-dose aspirin and gastric bleeding",
               "AU|0|Jones M.\nSmith J.",
               "CS|0|Department of Gastroenterology, University Hospital, Leeds, United Kingdom",
               "DT|0|Journal\nArticle",
               "LA|0|English",
               "AB|0|Bleeding was twice as frequent under aspirin.",
               "CT|0|gastrointestinal hemorrhage\nacetylsalicylic acid",
               "SO|0|Gut. 2004. v 53. no 2. p 201-206. ",
           }},
    Record{"34", 2, "12345678", "", "(c) 2006 The Thomson Corp. All rts. reserv.", "2/5/3",
           {
               "AN|0|12345678",
               "GA|0|806AB",
               "TI|0|Thin polymer films on silicon",
               "AU|0|Weber K\nLang T",
               "CS|0|Univ Stuttgart, Inst Phys Chem, D-70569 Stuttgart, Germany",
               "DT|0|Article",
               "LA|0|English",
               "AB|0|Films of 5 to 50 nm were spin-coated.",
               "ST|0|DEWETTING\nSURFACES",
               "SO|0|MACROMOLECULES. 2004. v 37. no 8. p 2890-2897. ",
           }},
    // The note follows the source on a line of its own.
    Record{"50", 3, "4567890", "", "(c) 2006 CAB International. All rts. reserv.", "2/5/4",
           {
               "AN|0|4567890",
               "DN|0|20043045678",
               "TI|0|Yield of winter wheat under reduced tillage",
               "AU|0|Brown A\nGreen C",
               "CS|0|Rothamsted Research, Harpenden, UK",
               "DT|0|Journal article",
               "LA|0|English",
               "AB|0|Reduced tillage lowered yields by 4%.",
               "CT|0|winter wheat\ntillage\nyields",
               "SO|0|Field Crops Research. 2004. v 86. no 1. p 1-12. \n18 ref.. ",
           }},
    Record{"8", 4, "6789012", "", "(c) 2006 Elsevier Eng. Info. Inc. All rts. reserv.", "2/5/5",
           {
               "AN|0|6789012",
               "TI|0|Fatigue of welded steel joints",
               "CS|0|Univ. A, Boston, MA, United States\nInst. B",
               "AU|0|Smith, J.\nDoe, B.",
               "SO|0|Journal of Constructional Steel Research v 60 n 6 June 2004. p 901-915",
               "PY|0|2004",
               "DT|0|Journal",
               "LA|0|English",
               "AB|0|Welded joints failed at the weld toe.",
               "CT|0|Welded steel structures\nFatigue of materials",
               "ST|0|Weld toe",
           }},
    Record{"323", 5, "912345", "", "(c) 2006 Rapra Technology Ltd. All rts. reserv.", "2/5/6",
           {
               "AN|0|912345",
               "TI|0|Silica filled tyre treads",
               "CS|0|Univ. A\nInst. B",
               "AU|0|Smith J\nDoe B",
               "SO|0|Rubber World, 229, No. 4, Jan. 2004, p. 30-34",
               "DT|0|Journal",
               "LA|0|English",
               "AB|0|Silica lowered the rolling resistance.",
               "CT|0|SILICA\nTYRE TREAD\nROLLING RESISTANCE",
           }},
};

TEST(EndToEndFamilies, DialogBibliographicFiles)
{
    const auto outcome = Import(Fixture("endtoend/dialog_bibliographic.txt"));
    endtoend::ExpectCleanImport(outcome, "DialogTAG", kDialogRecords);
    // Not kept: the file banner (FN), which only names the file (its "(R)" marks too), and the
    // accession numbers' leading zeros.
    const std::set<std::string> dropped = {
        "Item", "from", "file", "DIALOG", "File", "5:Biosis", "Previews", "73:EMBASE",
        "34:SciSearch", "Cited", "Ref", "Sci", "50:CAB", "Abstracts", "8:Ei", "Compendex",
        "323:RAPRA", "Rubber", "&", "Plastics", "0017890123", "0012345678", "0004567890",
        "06789012", "00912345", "R"};
    const auto isItemLine = [](const std::string& line) {
        return line.find("(Item ") != std::string::npos;
    };
    EXPECT_EQ(endtoend::LostAnswerWords(Fixture("endtoend/dialog_bibliographic.txt"),
                                        outcome.records, endtoend::LabelForm::DialogTag,
                                        isItemLine, dropped),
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
