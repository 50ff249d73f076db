// STN transcripts, plain and RTF, from the file to the analysed records with the definitions
// that come with the program.
#include "endtoendrun.h"

#include <gtest/gtest.h>

namespace {

using endtoend::Fixture;
using endtoend::Import;
using endtoend::Record;

const char* const kThomson = "COPYRIGHT 2004  THE THOMSON CORP on STN";
const char* const kAcs = "COPYRIGHT 2004 ACS on STN";

TEST(EndToEndStn, DwpiRecordsOfWpidsAndWpindex)
{
    const auto outcome = Import(Fixture("stn/wpids.txt"));
    endtoend::ExpectCleanImport(
        outcome, "STN",
        {
            Record{"WPIDS", 0, "2004-289123", "2004-04-29", kThomson, "L4 1 OF 2",
                   {
                       "AN|0|2004-289123",
                       "DNC|0|C2004-112233",
                       "TI|0|New pyrazole derivatives are kinase inhibitors useful for treating "
                       "inflammation.",
                       "DC|0|B03",
                       "IN|0|MUELLER H\nROSSI M",
                       // The assignee code goes to PAX; the family table's row gives the
                       // record's own publication, its columns the cells of PI.
                       "PAX|0|NORD-N",
                       "PA|0|NORDPHARM AG",
                       "CYC|0|104",
                       "PNUM|0|WO 2004035123",
                       "PDATE|0|2004-04-29",
                       "PI|0|WO 2004035123\tA1\t20040429\t200427\tDE\t62p\t",
                       "ADT|0|WO 2004035123\tA1\tWO 2003-EP11045\t20031007",
                       "PRD|0|2002-10-16",
                       "PRAI|0|DE 2002-10248123\t20021016",
                       "NOV|0|Pyrazolylpyrimidines (I) are new.",
                       "AB|1|P:WO2004035123 A UPAB: 20040428P:NOVELTYP:Pyrazolylpyrimidines (I) "
                       "are new.",
                   }},
            // WPINDEX is a database group of its own, the second of the chart's list.
            Record{"WPINDEX", 1, "2003-771234", "", kThomson, "L4 2 OF 2",
                   {
                       "AN|0|2003-771234",
                       "TI|0|Tablet press with cooled punches.",
                       "PAX|0|KILI-N",
                       "PA|0|KILIAN GMBH",
                   }},
        });
}

// The patent document is read as CAPLUS.p and gets the patent rules; the journal article
// keeps its authors. The answer lines, which the reader gives as fields, leave nothing.
const std::vector<Record> kCaplusRecords = {
    Record{"CAPLUS.p", 0, "2004:345678", "2004-04-29", kAcs, "L1 1 OF 2",
           {
               "AN|0|2004:345678",
               "DN|0|140:357123",
               "TI|0|Preparation of pyrazolylpyrimidines as kinase inhibitors for the treatment "
               "of inflammatory diseases",
               "IN|0|Mueller, Hans\nRossi, Marco",
               "PA|0|Nordpharm AG, Germany",
               "SO|0|PCT Int. Appl., 62 pp. CODEN: PIXXD2",
               "DT|0|Patent",
               "LA|0|German",
               // A row written without the table's header and columns is read by its words.
               // The last cell, empty, loses its blank with the engine's trimming of the text.
               "PNUM|0|WO 2004035123",
               "PDATE|0|2004-04-29",
               "PI|0|WO 2004035123\tA1\t20040429\t \t",
               "PRD|0|2002-10-16",
               "PRAI|0|DE 2002-10248123\t20021016",
               "AB|0|Pyrazolylpyrimidines of formula I are prepared and shown to inhibit p38 "
               "kinase.",
           }},
    Record{"CAPLUS", 1, "2003:912345", "", kAcs, "L1 2 OF 2",
           {
               "AN|0|2003:912345",
               "DN|0|139:381234",
               "TI|0|Kinase inhibitors in chronic inflammation: a review",
               "AU|0|Keller, Anna\nBrandt, Peter",
               "SO|0|Journal of Medicinal Chemistry (2003), 46(22), 4620-4640",
               "DT|0|Journal; General Review",
               "LA|0|English",
               "AB|0|A review with 120 refs.",
           }},
};

TEST(EndToEndStn, CaplusPatentAndJournalArticle)
{
    endtoend::ExpectCleanImport(Import(Fixture("stn/caplus_tagform.txt")), "STN",
                                kCaplusRecords);
}

// The host's patent table, with designated states under the first row and the record's own
// patent marked "<--" in the last, its priorities and two index terms, one with roles.
TEST(EndToEndStn, CaplusPatentTablePrioritiesAndIndexTerms)
{
    endtoend::ExpectCleanImport(
        Import(Fixture("endtoend/stn_caplus_patenttable.txt")), "STN",
        {
            Record{"CAPLUS.p", 0, "2004:345678", "2004-05-13", kAcs, "L1 1 OF 1",
                   {
                       "AN|0|2004:345678",
                       "DN|0|140:357123",
                       "TI|0|Preparation of pyrazolylpyrimidines as kinase inhibitors",
                       "IN|0|Mueller, Hans\nRossi, Marco",
                       "PA|0|Nordpharm AG, Germany",
                       "SO|0|PCT Int. Appl., 62 pp.",
                       "DT|0|Patent",
                       "LA|0|German",
                       "IC|3|-",
                       "CC|0|28-16 (Heterocyclic Compounds (More Than One Hetero Atom))",
                       "USPN|0|US 2004087601",
                       "DS|0|WO 2004035123\tW\tAE, AG, AL, AM, AT, AU, AZ, BA, BB, BG, BR, BY, BZ, "
                       "CA, CH, CN, CO, CR\nWO 2004035123\tRW\tGH, GM, KE, LS",
                       "PNUM|0|DE 10248123",
                       "PDATE|0|2004-05-13",
                       "PI|0|WO 2004035123\tA1\t20040429\tWO 2003-EP11045\t20031007\n"
                       "US 2004087601\tA1\t20040506\tUS 2003-686543\t20031015\n"
                       "DE 10248123\tA1\t20040513\tDE 2002-10248123\t20021016",
                       "PRD|0|2002-10-16",
                       "PRAI|0|DE 2002-10248123\t20021016\nWO 2003-EP11045\t20031007",
                       "AB|0|Pyrazolylpyrimidines of formula I are prepared.",
                       "IT|1|P:InflammationP:(treatment of; preparation of pyrazolylpyrimidines as "
                       "kinase inhibitors)P:675123-45-6PP:RL:P:PAC (Pharmacological activity); SPN "
                       "(Synthetic preparation); THU (Therapeutic use)P:(preparation of "
                       "pyrazolylpyrimidines as kinase inhibitors)",
                   }},
        });
}

// The record's own patent is the row the host marks with "<--", whichever row it is: rows and
// designated states after the marked row change nothing.
TEST(EndToEndStn, CaplusOwnPatentIsTheMarkedRowOnAnyRow)
{
    const char* const acs2005 = "COPYRIGHT 2005 ACS on STN";
    endtoend::ExpectCleanImport(
        Import(Fixture("endtoend/stn_caplus_markedrow.txt")), "STN",
        {
            Record{"CAPLUS.p", 0, "2005:123456", "2005-02-10", acs2005, "L3 1 OF 2",
                   {
                       "AN|0|2005:123456",
                       "DN|0|142:298765",
                       "TI|0|Coated aspirin tablets with delayed release",
                       "IN|0|Smith, John\nLee, Anna",
                       "PA|0|Acme Pharma Inc., USA",
                       "SO|0|U.S. Pat. Appl. Publ., 14 pp.",
                       "DT|0|Patent",
                       "LA|0|English",
                       "USPN|0|US 2005031234",
                       "DS|0|WO 2005016789\tW\tAE, AG, AL, AM, AT, AU, AZ, BA, BB, BG, BR, BY, BZ, "
                       "CA\nWO 2005016789\tRW\tBW, GH, GM, KE, LS\n"
                       "EP 1656123\tR\tAT, BE, CH, DE, DK, ES, FR, GB",
                       // The second row's mark: the US publication, not the first row's.
                       "PNUM|0|US 2005031234",
                       "PDATE|0|2005-02-10",
                       "PI|0|WO 2005016789\tA2\t20050224\tWO 2004-US25678\t20040806\n"
                       "US 2005031234\tA1\t20050210\tUS 2003-637890\t20030808\n"
                       "EP 1656123\tA2\t20060517\tEP 2004-780456\t20040806",
                       "PRD|0|2003-08-08",
                       "PRAI|0|US 2003-637890\t20030808\nWO 2004-US25678\t20040806",
                       "AB|0|Tablets of aspirin with an enteric coat release it in the small "
                       "intestine.",
                   }},
            Record{"CAPLUS.p", 0, "2004:998877", "2004-12-02", acs2005, "L3 2 OF 2",
                   {
                       "AN|0|2004:998877",
                       "DN|0|141:411223",
                       "TI|0|Stable aqueous aspirin solution",
                       "PA|0|Beta Chemie GmbH, Germany",
                       "SO|0|Ger. Offen., 8 pp.",
                       "DT|0|Patent",
                       "LA|0|German",
                       "DS|0|WO 2004105678\tW\tAE, AG, AL, AM, AT",
                       "PNUM|0|DE 10321456",
                       "PDATE|0|2004-12-02",
                       "PI|0|DE 10321456\tA1\t20041202\tDE 2003-10321456\t20030528\n"
                       "WO 2004105678\tA1\t20041209\tWO 2004-EP5432\t20040519",
                       "PRD|0|2003-05-28",
                       "PRAI|0|DE 2003-10321456\t20030528",
                       "AB|0|An aspirin solution in water keeps for two years.",
                   }},
        });
}

TEST(EndToEndStn, RtfTranscriptGivesTheRecordsOfItsPlainForm)
{
    endtoend::ExpectCleanImport(Import(Fixture("rtf/stn_caplus.rtf")), "STN", kCaplusRecords);
}

// A structure diagram embedded in an RTF transcript becomes the record's image, loaded
// during the analysis.
TEST(EndToEndStn, EmbeddedPictureBecomesTheRecordsImage)
{
    endtoend::ExpectCleanImport(
        Import(Fixture("endtoend/stn_caplus_structure.rtf")), "STN",
        {
            Record{"CAPLUS.p", 0, "2004:345678", "2004-04-29", kAcs, "L1 1 OF 1",
                   {
                       "AN|0|2004:345678",
                       "TI|0|Preparation of pyrazolylpyrimidines as kinase inhibitors",
                       "DT|0|Patent",
                       "PNUM|0|WO 2004035123",
                       "PDATE|0|2004-04-29",
                       "PI|0|WO 2004035123\tA1\t20040429\t \t",
                       "IMG|4|0",
                       "AB|0|Pyrazolylpyrimidines of formula I are prepared.",
                   }},
        });
}

TEST(EndToEndStn, MedlineInLabelForm)
{
    endtoend::ExpectCleanImport(
        Import(Fixture("stn/medline_labelform.txt")), "STN",
        {
            Record{"MEDLINE", 0, "2004123456", "", "", "L2 1 OF 2",
                   {
                       "AN|0|2004123456",
                       "DN|0|PubMed ID: 15012345",
                       "TI|0|Aspirin in the primary prevention of cardiovascular disease.",
                       "AU|0|Smith J\nJones M",
                       "SO|0|Lancet, (2004 Feb 7) 363 (9407) 441-9.",
                       "DT|0|Journal\nArticle\n(JOURNAL ARTICLE)",
                       "LA|0|English",
                       "AB|0|Background. Low-dose aspirin reduces the risk of a first myocardial "
                       "infarction. Methods. A meta-analysis of six trials.",
                   }},
            Record{"MEDLINE", 0, "2003987654", "", "", "L2 2 OF 2",
                   {
                       "AN|0|2003987654",
                       "TI|0|Gastric bleeding under aspirin.",
                       "SO|0|Gut, (2003) 52 (1) 12-18.",
                       "AB|0|Gastric bleeding was twice as frequent.",
                   }},
        });
}

// A year alone is not a date: the record's date is its entry date, which the field keeps as
// the host wrote it; the supplementary terms join the controlled terms, one per line.
TEST(EndToEndStn, MedlineInTagForm)
{
    endtoend::ExpectCleanImport(
        Import(Fixture("endtoend/stn_medline_tagform.txt")), "STN",
        {
            Record{"MEDLINE", 0, "2004123456", "2004-02-12", "", "L2 1 OF 1",
                   {
                       "AN|0|2004123456",
                       "ED|0|Entered STN: 20040212",
                       "TI|0|Aspirin in the primary prevention of cardiovascular disease.",
                       "AU|0|Smith J\nJones M",
                       "SO|0|Lancet, (2004 Feb 7) 363 (9407) 441-9.",
                       "PY|0|2004",
                       "LA|0|English",
                       "CT|0|Aspirin: TU, therapeutic use\nCardiovascular Diseases: PC, "
                       "prevention & control\nHumans\naspirin\nprimary prevention",
                   }},
        });
}

TEST(EndToEndStn, UsPatentFullText)
{
    endtoend::ExpectCleanImport(
        Import(Fixture("stn/uspatfull.txt")), "STN",
        {
            Record{"USPATFULL", 0, "2004:112233", "2004-03-30", "", "L5 1 OF 1",
                   {
                       "AN|0|2004:112233",
                       "TI|0|Stable aqueous aspirin composition",
                       "IN|0|Doe, John, Springfield, IL, UNITED STATES",
                       "PA|0|Acme Corp., Springfield, IL, UNITED STATES (U.S. corporation)",
                       "PDATE|0|2004-03-30",
                       "PNUM|0|US 6712345",
                       "USPN|0|US 6712345",
                       "PI|0|US 6712345\tB1\t2004-03-30",
                       "ADATE|0|2001-07-10",
                       "AP|0|US 2001-901234\t2001-07-10\t9",
                       "DT|0|Utility",
                       "FS|0|GRANTED",
                       "AB|0|An aqueous composition of aspirin is stabilised by a cyclodextrin.",
                       "CLMN|0|12",
                   }},
        });
}

// A grant and its earlier pre-grant publication: the earlier one is the record's publication.
// The accession line gives the entry date; priorities become number and date; the claims,
// separated by empty lines, become paragraphs, the first one the exemplary claim. The accession
// line gives the entry date and week; an indented note under an application line is its
// related application, and the application lines go on after it.
TEST(EndToEndStn, UsPatentFullTextPublicationsPrioritiesAndClaims)
{
    endtoend::ExpectCleanImport(
        Import(Fixture("endtoend/usfull/stn_uspatfull.txt")), "STN",
        {
            Record{"USPATFULL", 0, "2004:223344", "2003-01-16", "", "L7 1 OF 2",
                   {
                       "ED|0|20040510",
                       "EW|0|200419",
                       "AN|0|2004:223344",
                       "TI|0|Hinge with a damped return",
                       "IN|0|Roe, Jane, Columbus, OH, UNITED STATES",
                       "PA|0|Hinge Works Inc., Columbus, OH, UNITED STATES (U.S. corporation)",
                       "PDATE|0|2003-01-16",
                       "PNUM|0|US 2003012345",
                       "USPN|0|US 6734567\nUS 2003012345",
                       "PI|0|US 6734567\tB2\t2004-05-11\nUS 2003012345\tA1\t2003-01-16",
                       // The application's series code is the third column.
                       "ADATE|0|2002-01-08",
                       "AP|0|US 2002-123456\t2002-01-08\t10",
                       // The priority lines keep STN's note of the kind of application
                       // ("(60)": a provisional one) and give the earliest priority date.
                       "PRD|0|2001-01-09",
                       "PRAI|0|US 2001-260123 (60)\t20010109\nUS 2001-270456 (60)\t20010220",
                       "DT|0|Utility",
                       "FS|0|GRANTED",
                       // The original US classes as printed, the current ones and the IPC
                       // as label/value lists.
                       "OCL|0|INCLM: 016/054.000\nINCLS: 016/082.000",
                       "NCL|3|-",
                       "IC|3|-",
                       "CLMN|0|2",
                       "CM|1|P:What is claimed is:P:1. A hinge comprising a leaf and a damper."
                       "P:2. The hinge of claim 1, wherein the damper is a viscous damper.",
                       // The first numbered claim: the words before the claims are none.
                       "ECLM|0|1. A hinge comprising a leaf and a damper.",
                   }},
            Record{"USPAT2", 1, "2005:10001", "2005-03-01", "", "L7 2 OF 2",
                   {
                       "AN|0|2005:10001",
                       "TI|0|Damped hinge, second publication",
                       "PDATE|0|2005-03-01",
                       "PNUM|0|US 6734567",
                       "USPN|0|US 6734567",
                       "PI|0|US 6734567\tB3\t2005-03-01",
                       // The note under the first application is its related application;
                       // the second application follows it.
                       "ADATE|0|2004-06-01",
                       "RLI|0|Division of Ser. No. US 2002-123456, filed on 8 Jan 2002",
                       "AP|0|US 2004-555666\t2004-06-01\t10\nUS 2004-555777\t2004-06-02\t10",
                   }},
        });
}

// The host writes a hit as its highlight marks (" ***" and "*** ", as the capture's first
// line declares) around the term, at a line's start or inside running text; all of them are
// gone from the analysed text.
// Long inventor and assignee entries wrap onto lines indented deeper than the field, in the
// tag form and under the labels of "ibib": one name per entry all the same.
TEST(EndToEndStn, UsPatentFullTextWrappedInventorsAndAssignees)
{
    endtoend::ExpectCleanImport(
        Import(Fixture("endtoend/usfull/stn_uspatfull_wrapped.txt")), "STN",
        {
            Record{"USPATFULL", 0, "2005:88812", "2005-04-05", "", "L9 1 OF 2",
                   {
                       "AN|0|2005:88812",
                       "TI|0|Sprayer with a self-cleaning nozzle",
                       "IN|0|Vanderbilt-Hollingsworth, Margaret Elizabeth, Grosse Pointe Farms, "
                       "MI, UNITED STATES\nLee, Anna, Ann Arbor, MI, UNITED STATES",
                       "PA|0|The Regents of the University of Michigan Technology Transfer Office, "
                       "Ann Arbor, MI, UNITED STATES (U.S. corporation)\nAcme Corp., Detroit, MI, "
                       "UNITED STATES (U.S. corporation)",
                       "PDATE|0|2005-04-05",
                       "PNUM|0|US 6876543",
                       "USPN|0|US 6876543",
                       "PI|0|US 6876543\tB2\t2005-04-05",
                       "ADATE|0|2003-06-06",
                       "AP|0|US 2003-456789\t2003-06-06\t10",
                       "DT|0|Utility",
                       "FS|0|GRANTED",
                   }},
            Record{"USPATFULL", 0, "2005:77701", "2005-03-15", "", "L9 2 OF 2",
                   {
                       "AN|0|2005:77701",
                       "TI|0|Nozzle cap for a garden sprayer",
                       "IN|0|Okonkwo-Fairweather, Christopher Alexander, Saint Petersburg, FL, "
                       "UNITED STATES\nDiaz, Maria, Tampa, FL, UNITED STATES",
                       "PA|0|Sunshine Garden Implements Manufacturing Company, Incorporated, "
                       "Tampa, FL, UNITED STATES (U.S. corporation)",
                       "PDATE|0|2005-03-15",
                       "PNUM|0|US 6865432",
                       "USPN|0|US 6865432",
                       "PI|0|US 6865432\tB1\t2005-03-15",
                       "ADATE|0|2002-12-30",
                       "AP|0|US 2002-334455\t2002-12-30\t10",
                       "DT|0|Utility",
                       "FS|0|GRANTED",
                   }},
        });
}

// STN wraps a long inventor or assignee entry at the margin onto the next line at the
// entry's own indent, in the tag form and under the labels of "ibib": one name per entry all
// the same, however the entry was cut (after a comma, inside the city, the country or the
// corporation note).
TEST(EndToEndStn, UsPatentFullTextEntriesWrappedAtTheMargin)
{
    endtoend::ExpectCleanImport(
        Import(Fixture("endtoend/usfull/stn_uspatfull_margin.txt")), "STN",
        {
            Record{"USPATFULL", 0, "2006:30303", "2006-03-14", "", "L11 1 OF 2",
                   {
                       "AN|0|2006:30303",
                       "TI|0|Hose reel with a spring return",
                       "IN|0|Vanderbilt-Hollingsworth, Margaret Elizabeth, Bloomfield Hills, MI, "
                       "UNITED STATES\nLee, Anna, Ann Arbor, MI, UNITED STATES\n"
                       "Okonkwo-Fairweather, Christopher Alexander, Rancho Santa Margarita, CA, "
                       "UNITED STATES",
                       "PA|0|The Regents of the University of Michigan Technology Transfer Office, "
                       "Ann Arbor, MI, UNITED STATES (U.S. corporation)\nAcme Corp., Detroit, MI, "
                       "UNITED STATES (U.S. corporation)",
                       "PDATE|0|2006-03-14",
                       "PNUM|0|US 7012345",
                       "USPN|0|US 7012345",
                       "PI|0|US 7012345\tB2\t2006-03-14",
                       "ADATE|0|2004-01-05",
                       "AP|0|US 2004-111222\t2004-01-05\t10",
                       "DT|0|Utility",
                       "FS|0|GRANTED",
                   }},
            Record{"USPATFULL", 0, "2006:30202", "2006-02-21", "", "L11 2 OF 2",
                   {
                       "AN|0|2006:30202",
                       "TI|0|Reel hub for a garden hose",
                       "IN|0|Okonkwo-Fairweather, Christopher Alexander, Saint Petersburg, FL, "
                       "UNITED STATES\nDiaz, Maria, Tampa, FL, UNITED STATES",
                       "PA|0|Sunshine Garden Implements Manufacturing Company, Incorporated, "
                       "Tampa, FL, UNITED STATES (U.S. corporation)\nHinge Works Inc., Columbus, "
                       "OH, UNITED STATES (U.S. corporation)",
                       "PDATE|0|2006-02-21",
                       "PNUM|0|US 7001234",
                       "USPN|0|US 7001234",
                       "PI|0|US 7001234\tB1\t2006-02-21",
                       "ADATE|0|2003-11-20",
                       "AP|0|US 2003-998877\t2003-11-20\t10",
                       "DT|0|Utility",
                       "FS|0|GRANTED",
                   }},
        });
}

// In the label form the host prints the column titles and the ruler of the publication's and
// the priority's one-line tables above their labels, where they close the assignee's and the
// application's values: no value holds them.
TEST(EndToEndStn, UsPatentFullTextLabelFormTableHeadersAreNoPartOfAValue)
{
    endtoend::ExpectCleanImport(
        Import(Fixture("endtoend/usfull/stn_uspatfull_ibibtables.txt")), "STN",
        {
            Record{"USPATFULL", 0, "2006:41234", "2006-04-04", "", "L12 1 OF 1",
                   {
                       "AN|0|2006:41234",
                       "TI|0|Folding ladder with a locking hinge",
                       "IN|0|Meyer, Karl, Dayton, OH, UNITED STATES",
                       "PA|0|Hinge Works Inc., Columbus, OH, UNITED STATES (U.S. corporation)",
                       "PDATE|0|2006-04-04",
                       "PNUM|0|US 7023456",
                       "USPN|0|US 7023456",
                       "PI|0|US 7023456\tB2\t2006-04-04",
                       "ADATE|0|2004-01-27",
                       "AP|0|US 2004-765432\t2004-01-27\t10",
                       "PRD|0|2003-01-28",
                       "PRAI|0|US 2003-443210 (60)\t20030128",
                       "DT|0|Utility",
                       "FS|0|GRANTED",
                   }},
        });
}

// A pre-grant publication's application line holds the publication's kind code between
// the number and the date: the date is found (ADATE), the series code keeps its column and
// the kind goes to the column after it.
TEST(EndToEndStn, UsPatentFullTextApplicationLineWithKindCode)
{
    endtoend::ExpectCleanImport(
        Import(Fixture("endtoend/usfull/stn_uspatfull_appkind.txt")), "STN",
        {
            Record{"USPATFULL", 0, "2004:20304", "2004-01-22", "", "L14 1 OF 1",
                   {
                       "AN|0|2004:20304",
                       "TI|0|Garden hose coupling with a push-fit seal",
                       "IN|0|Diaz, Maria, Tampa, FL, UNITED STATES",
                       "PDATE|0|2004-01-22",
                       "PNUM|0|US 2004012345",
                       "USPN|0|US 2004012345",
                       "PI|0|US 2004012345\tA1\t2004-01-22",
                       "ADATE|0|2003-07-15",
                       "AP|0|US 2003-623456\t2003-07-15\t10\tA1",
                       "DT|0|Utility",
                       "FS|0|APPLICATION",
                   }},
        });
}

TEST(EndToEndStn, HitMarksOfTheHostAreGoneFromTheAnalysedText)
{
    endtoend::ExpectCleanImport(
        Import(Fixture("stn/marker.txt")), "STN",
        {
            Record{"CAPLUS", 0, "2004:999999", "", kAcs, "L1 1 OF 1",
                   {
                       "AN|0|2004:999999",
                       "TI|0|Buffered aspirin tablets with magnesium",
                       "AB|0|Aspirin is buffered.",
                   }},
        });
}

// Of the CA family the CA and CAplus files are defined, BIOSIS, and RAPRA with its patent
// records (RAPRA.p): every record is charted.
TEST(EndToEndStn, UnsupportedDatabasesBesideSupportedOnesAreLeftOut)
{
    const auto outcome = Import(Fixture("stn/cafamily.txt"));
    ASSERT_EQ(outcome.opened, ImportRun::OpenResult::Opened);
    EXPECT_TRUE(outcome.analysed);
    EXPECT_TRUE(outcome.messages.empty()) << endtoend::MessagesText(outcome);
    EXPECT_EQ(outcome.groupLines,
              (std::vector<std::string>{"1 record: CAplus", "1 record: CAplus",
                                        "1 record: CAplus",
                                        "1 record: BIOSIS Previews",
                                        "1 record: Rapra Abstracts",
                                        "1 record: CAplus"}));
    EXPECT_EQ(outcome.attempted, 6);
    EXPECT_TRUE(outcome.unknownTags.empty());
    EXPECT_EQ(outcome.records,
              (std::vector<Record>{
                  // Label form and tag form give the same tags.
                  Record{"HCAPLUS.p", 0, "2004:111111", "", kAcs, "L3 1 OF 6",
                         {"AN|0|2004:111111", "TI|0|Coated aspirin tablets", "DT|0|Patent",
                          "LA|0|English"}},
                  Record{"CA.p", 1, "141:222222", "", kAcs, "L3 2 OF 6",
                         {"AN|0|141:222222", "TI|0|Effervescent analgesic granules",
                          "DT|0|Patent"}},
                  Record{"ZCAPLUS", 2, "2004:333333", "", kAcs, "L3 3 OF 6",
                         {"AN|0|2004:333333", "TI|0|Salicylate metabolism in the liver",
                          "DT|0|Journal"}},
                  Record{"BIOSIS", 3, "2004:444444", "", "COPYRIGHT 2004 BIOSIS on STN",
                         "L3 4 OF 6",
                         {"AN|0|2004:444444", "TI|0|Aspirin formulations", "DT|0|Patent"}},
                  Record{"RAPRA.p", 4, "555555", "", "COPYRIGHT 2004 RAPRA on STN",
                         "L3 5 OF 6",
                         {"AN|0|555555", "TI|0|Polymer film for tablet coating",
                          "DT|0|Patent"}},
                  Record{"CAPLUS.p", 5, "2004:666666", "", kAcs, "L3 6 OF 6",
                         {"DT|0|Patent", "AN|0|2004:666666", "TI|0|Aspirin salts"}},
              }));
}

// RAPRA's patent records, which the reader names RAPRA.p, get the patent fields in both
// forms: the publication, application and priority lines in their columns, with PNUM, PDATE
// and the record's date from the publication, and the names one per line.
TEST(EndToEndStn, RapraPatentRecordsAreCharted)
{
    const char* const rapra = "COPYRIGHT 2004 RAPRA on STN";
    endtoend::ExpectCleanImport(
        Import(Fixture("endtoend/stn_rapra_patent.txt")), "STN",
        {
            Record{"RAPRA.p", 0, "2004:56789", "2004-06-02", rapra, "L7 1 OF 2",
                   {
                       "AN|0|2004:56789",
                       "TI|0|Tyre tread compound with precipitated silica",
                       "IN|0|Mueller H\nSchmidt K",
                       "PA|0|Gummiwerke AG",
                       "PDATE|0|2004-06-02",
                       "PNUM|0|EP 1423456",
                       "PI|0|EP 1423456\tA1\t2004-06-02",
                       "ADATE|0|2003-12-01",
                       "AP|0|EP 2003-27654\t2003-12-01",
                       "PRD|0|2002-12-05",
                       "PRAI|0|DE 2002-10256789\t20021205",
                       "SO|0|European Patent Application, 2 June 2004, 12 pp.",
                       "DT|0|Patent",
                       "LA|0|German",
                       "AB|0|A tread compound of silica and a silane lowers the rolling "
                       "resistance.",
                       "CT|0|SILICA\nTYRE TREAD\nROLLING RESISTANCE",
                   }},
            Record{"RAPRA.p", 0, "2004:56790", "2004-09-07", rapra, "L7 2 OF 2",
                   {
                       "AN|0|2004:56790",
                       "TI|0|Hose of a fluoroelastomer",
                       "IN|0|Tanaka Y",
                       "PA|0|Nippon Hose KK",
                       "PDATE|0|2004-09-07",
                       "PNUM|0|US 6789012",
                       "USPN|0|US 6789012",
                       "PI|0|US 6789012\tB1\t2004-09-07",
                       "ADATE|0|2002-03-15",
                       "AP|0|US 2002-123456\t2002-03-15",
                       "DT|0|Patent",
                       "LA|0|English",
                   }},
        });
}

TEST(EndToEndStn, RecordsAfterAFileTransferAndOfAnUnsupportedFile)
{
    const auto outcome = Import(Fixture("stn/kermit.txt"));
    ASSERT_EQ(outcome.opened, ImportRun::OpenResult::Opened);
    EXPECT_TRUE(outcome.messages.empty()) << endtoend::MessagesText(outcome);
    EXPECT_EQ(outcome.groupLines,
              (std::vector<std::string>{"1 record: CAplus",
                                        "1 record: TOXCENTER (Unsupported database)"}));
    EXPECT_EQ(outcome.records,
              (std::vector<Record>{Record{"CAPLUS", 0, "2004:777777", "", kAcs, "L1 1 OF 1",
                                          {"AN|0|2004:777777", "TI|0|Aspirin crystals",
                                           "DT|0|Journal"}}}));
}

} // namespace
