// Exports from the file to the analysed records with the definitions that come with the
// program: SciFinder's tagged export, the CA CD-ROM, CSV and tab-separated patent lists, and
// HTML tables of IDdb and Pharmaprojects.
#include "endtoendrun.h"

#include <gtest/gtest.h>

namespace {

using endtoend::Fixture;
using endtoend::Import;
using endtoend::Record;

// Expected in the fifth member of both Chemical Abstracts records, the patent and the journal
// article. The MEDLINE record of the same export expects that member empty, so the notice is not a
// property of the whole file.
const char* const kSciFinder = "Copyright (C) 2004 ACS on SciFinder (R)";

// One export yields three database groups. The patent and the journal article go to separate
// databases, "CAPLUS.p" and "CAPLUS", although both have numbers of the same form, and MEDLINE
// follows. The second member of a record counts these groups from 0 in the order they appear in
// the file, so reordering the fixture changes the numbers expected here.
TEST(EndToEndExports, SciFinderCaplusPatentJournalAndMedline)
{
    const auto outcome = Import(Fixture("scifinder/caplus_patent_journal.txt"));
    // Each expected field is one string of tag, "|0|" and value. In PI a tab separates the
    // columns: "WO 2004035123", "A1", "20040429", then the application "WO 2003EP11045" and its
    // date "20031007". PRD repeats the date of PRAI in ISO form, so 20021016 becomes 2002-10-16. A
    // "\n" parts the entries in lists such as IN and IT, but in TI and AB it is only a kept line
    // break. The blank that ends the SO of MEDLINE belongs to the value.
    endtoend::ExpectCleanImport(
        outcome, "SciFinder",
        {
            // The patent's parts, field by field, come together in PNUM, PI, PRD, PRAI and IC.
            Record{"CAPLUS.p", 0, "2004:312345", "", kSciFinder, "",
                   {
                       "AN|0|2004:312345",
                       "DN|0|140:321456",
                       "DT|0|Patent",
                       "TI|0|Preparation of pyrazolylpyrimidines as kinase inhibitors for the "
                       "treatment of\ninflammatory diseases",
                       "IN|0|Mueller, Hans\nRossi, Marco",
                       "PA|0|Nordpharm A.-G., Germany",
                       "LA|0|German",
                       "AB|0|The title compds. [I; R1 = H, alkyl; R2 = aryl] were prepd. as "
                       "kinase\ninhibitors. Thus, I (R1 = Me, R2 = Ph) inhibited p38 with IC50 = "
                       "12 nM",
                       "IT|0|Antiinflammatory agents\nProtein kinase inhibitors",
                       "IC|0|Main: C07D403-04\nSecondary: A61K031-506; A61P029-00",
                       "CC|0|28-8 (Heterocyclic Compounds (More Than One Hetero Atom))",
                       "PNUM|0|WO 2004035123",
                       "PI|0|WO 2004035123\tA1\t20040429\tWO 2003EP11045\t20031007",
                       "PRD|0|2002-10-16",
                       "PRAI|0|DE 2002-10248123\t20021016",
                   }},
            // A journal record: its section, no PI or PRAI of empty cells.
            Record{"CAPLUS", 1, "2004:298765", "", kSciFinder, "",
                   {
                       "AN|0|2004:298765",
                       "DN|0|141:12345",
                       "DT|0|Journal",
                       "TI|0|Pyrazole kinase inhibitors in models of arthritis",
                       "AU|0|Rossi, Marco\nBianchi, Laura",
                       "CS|0|Department of Pharmacology, University of Milan, Milan, Italy",
                       "SO|0|Journal of Medicinal Chemistry\nVol. 47\nNo. 9\npp. 2301-2310\n2004",
                       "LA|0|English",
                       "AB|0|Four pyrazoles were tested in rat adjuvant arthritis",
                       "CC|0|1-2 (Pharmacology)",
                   }},
            Record{"MEDLINE", 2, "2004187654", "", "", "",
                   {
                       "AN|0|2004187654",
                       "DN|0|15012345",
                       "DT|0|Journal\nArticle\n(JOURNAL ARTICLE)",
                       "TI|0|Kinase inhibition in rheumatoid arthritis",
                       "AU|0|Bianchi L\nRossi M",
                       "CS|0|University of Milan, Italy",
                       "LA|0|English",
                       "AB|0|Kinase inhibitors are reviewed",
                       "CT|0|Arthritis, Rheumatoid: DT, drug therapy\nHumans\nProtein Kinases: "
                       "AI,\nantagonists & inhibitors",
                       "SO|0|Rheumatology (Oxford, England). 2004. v 43. no 3. p 301-5. ",
                   }},
        });
}

// Unlike in the SciFinder export, a patent and a journal article share one database here, so both
// records stay in group 0.
TEST(EndToEndExports, CaCdRomRecords)
{
    const auto outcome = Import(Fixture("cacd/cacd_records.txt"));
    // The generic "Tagged" reader keeps more of the file's layout than SciFinder's does. A wrapped
    // line stays on its own line with one leading blank, as in "kinase\n inhibitors." PI remains a
    // single text with blanks between number, kind and date, and the patent gets neither a PNUM
    // nor a PRD.
    endtoend::ExpectCleanImport(
        outcome, "Tagged",
        {
            Record{"CACD20", 0, "138:123456", "", "", "",
                   {
                       "AN|0|138:123456",
                       "TI|0|Preparation of pyrazolylpyrimidines as kinase inhibitors",
                       "AU|0|Mueller, Hans\nRossi, Marco",
                       "CS|0|Nordpharm A.-G.",
                       "SO|0|Ger. Offen., 24 pp.\n CODEN: GWXXBX",
                       "PI|0|DE 10248123 A1 20040429",
                       "DT|0|Patent",
                       "LA|0|German",
                       "IC|0|ICM C07D403-04",
                       "CC|0|28-8 (Heterocyclic Compounds (More Than One Hetero Atom))",
                       "AB|0|The title compds. were prepd. as kinase\n inhibitors.",
                       "ST|0|pyrazolylpyrimidine prepn kinase inhibitor",
                       "IT|0|Antiinflammatory agents\n (pyrazolylpyrimidines)",
                   }},
            Record{"CACD20", 0, "138:98765", "", "", "",
                   {
                       "AN|0|138:98765",
                       "TI|0|Pyrazole kinase inhibitors in models of arthritis",
                       "AU|0|Rossi, Marco\nBianchi, Laura",
                       "CS|0|Dep. Pharmacol., Univ. Milan, Milan, Italy",
                       "SO|0|J. Med. Chem. (2003), 46(9), 2301-2310\n CODEN: JMCMAR; ISSN: "
                       "0022-2623",
                       "DT|0|Journal",
                       "LA|0|English",
                       "CC|0|1-2 (Pharmacology)",
                       "AB|0|Four pyrazoles were tested.",
                   }},
        });
}

// The spreadsheet's file names no database: the key column "Patent/Publication No." does.
TEST(EndToEndExports, SpreadsheetCsvFoundByItsKeyColumn)
{
    const auto outcome = Import(Fixture("csv/spreadsheet_utf8.csv"));
    // The number column supplies the record's key as well as PNUM, and the date stands both in the
    // record and in PDATE. The umlaut is expected as the single Windows-1252 byte FC, not as a
    // UTF-8 pair. The second record has no abstract, and its AB is left out rather than expected
    // as an empty field.
    endtoend::ExpectCleanImport(
        outcome, "CSV",
        {
            Record{"PATLIST", 0, "US6712345B1", "2004-03-30", "", "",
                   {
                       "PNUM|0|US6712345B1",
                       "TI|0|Pyrazole derivatives as \"p38\" kinase inhibitors",
                       "PA|0|Nordpharm AG",
                       "IN|0|M\xFCller, Hans\nRossi, Marco",
                       "PDATE|0|2004-03-30",
                       "AB|0|Compounds of formula (I) inhibit p38. They treat inflammation.",
                       "PG|0|24",
                   }},
            Record{"PATLIST", 0, "EP1412345A1", "2004-04-28", "", "",
                   {
                       "PNUM|0|EP1412345A1",
                       "TI|0|Kinase inhibitors, their preparation and use",
                       "PA|0|Nordpharm AG",
                       "IN|0|Rossi, Marco",
                       "PDATE|0|2004-04-28",
                       "PG|0|12",
                   }},
        });
}

// Tab-separated lists go through the same reader as comma-separated ones, so the reader's name is
// still "CSV".
TEST(EndToEndExports, TabSeparatedListNamedByItsComment)
{
    const auto outcome = Import(Fixture("csv/marked_tabs.txt"));
    // The date takes two forms: PDATE holds 20040330, while the record's own date is 2004-03-30.
    // The middle row has no number and so no key, yet it stays a record in its place, and its
    // title and company do not run into its neighbours.
    endtoend::ExpectCleanImport(
        outcome, "CSV",
        {
            Record{"PATLIST", 0, "US6712345B1", "2004-03-30", "", "",
                   {"PNUM|0|US6712345B1", "TI|0|Pyrazole derivatives as kinase inhibitors",
                    "PA|0|Nordpharm AG", "PDATE|0|20040330", "IC|0|C07D403/04"}},
            Record{"PATLIST", 0, "", "", "", "",
                   {"TI|0|A row without number", "PA|0|Nordpharm AG"}},
            Record{"PATLIST", 0, "EP1412345A1", "2004-04-28", "", "",
                   {"PNUM|0|EP1412345A1", "TI|0|Kinase inhibitors", "PA|0|Nordpharm AG",
                    "PDATE|0|20040428", "IC|0|C07D403/04"}},
        });
    // The row without a number counts too: two keyed records and one without a key make 3, all
    // under one group line.
    EXPECT_EQ(outcome.groupLines, (std::vector<std::string>{"3 records: Patent list"}));
}

TEST(EndToEndExports, CsvOfAHostWithoutKeyColumnsStops)
{
    // Column names the definitions do not know as key columns: the records stay without
    // database and none is supported.
    const auto outcome = Import(Fixture("csv/unknown_columns.csv"));
    // The format is still recognised, so it is the database that stops this import and not the
    // choice of reader.
    EXPECT_EQ(outcome.reader, "CSV");
    EXPECT_EQ(outcome.opened, ImportRun::OpenResult::NoSupportedDatabase);
    // ASSERT rather than EXPECT, because the next line reads messages[0], which must not happen on
    // an empty list.
    ASSERT_EQ(outcome.messages.size(), 1u);
    // The caption differs from the "Import Stopped" of the HTML table without a database, although
    // both imports end with the same result value. A caller cannot tell the two cases apart by the
    // result alone.
    EXPECT_EQ(outcome.messages[0].caption, "Warning");
}

// A marked page that names no database, of a host whose definitions have no key columns: the
// import cannot tell the database and stops.
TEST(EndToEndExports, TableWithoutDatabaseOrKeyColumnsStops)
{
    const auto outcome = Import(Fixture("html/marked_nodatabase.htm"));
    EXPECT_EQ(outcome.reader, "HTMLTable");
    EXPECT_EQ(outcome.opened, ImportRun::OpenResult::NoSupportedDatabase);
    ASSERT_EQ(outcome.messages.size(), 1u);
    EXPECT_EQ(outcome.messages[0].caption, "Import Stopped");
    // The whole text is compared, so rewording the message means changing this line as well.
    EXPECT_EQ(outcome.messages[0].text, "Unable to determine the source database of these records");
    // A stopped import must hand over nothing, not even records that lack only their database.
    EXPECT_TRUE(outcome.records.empty());
}

TEST(EndToEndExports, IddbSmartSheets)
{
    // The drug cell gives the title; its link names no IDdb number of either generation's
    // key, so the record has no key of its own.
    const auto third = Import(Fixture("html/iddb_smartsheet.htm"));
    // A table nested in a cell is kept as markup, with the bytes 19 and 1A in place of "<" and
    // ">". The second record's IND thus holds two rows, Inflammation with Preclinical and Pain
    // with Discovery. The literal is broken before "Discovery" because a hex escape takes in every
    // hex digit that follows: "\x1AD" would be read as one escape.
    endtoend::ExpectCleanImport(
        third, "HTMLTable",
        {
            Record{"IDDB3", 0, "", "", "", "",
                   {"CO|0|Nordpharm AG\nRossi Pharma SpA", "ST|0|Phase II Clinical",
                    "IND|0|Arthritis, rheumatoid\nPsoriasis", "UP|0|12-Mar-2004", "TI|0|NP-101"}},
            Record{"IDDB3", 0, "", "", "", "",
                   {"CO|0|Bianchi & Co", "ST|0|Preclinical",
                    "IND|0|\x19TABLE\x1A\x19TR\x1A\x19TD\x1AInflammation\x19/TD\x1A\x19TD\x1A"
                    "Preclinical\x19/TD\x1A\x19/TR\x1A\x19TR\x1A\x19TD\x1APain\x19/TD\x1A\x19TD"
                    "\x1A"
                    "Discovery\x19/TD\x1A\x19/TR\x1A\x19/TABLE\x1A",
                    "UP|0|02-Feb-2004", "TI|0|AB&C-7"}},
        });
    const auto second = Import(Fixture("html/iddb_browse.htm"));
    // The older generation is a database of its own, IDDB2. Both records have an empty key and the
    // same company, and both must survive: empty keys do not make two records duplicates.
    endtoend::ExpectCleanImport(
        second, "HTMLTable",
        {
            Record{"IDDB2", 0, "", "", "", "",
                   {"CO|0|Nordpharm AG", "ST|0|Phase I Clinical", "TI|0|NP-202"}},
            Record{"IDDB2", 0, "", "", "", "",
                   {"CO|0|Nordpharm AG", "ST|0|Discovery", "TI|0|NP-203"}},
        });
}

TEST(EndToEndExports, PharmaprojectsPages)
{
    const auto page = Import(Fixture("html/pharmaprojects.htm"));
    // The project number serves twice, as the record's key and as AN, and the drug's name goes to
    // DN, not to TI.
    endtoend::ExpectCleanImport(
        page, "HTMLTable",
        {
            Record{"PHAR", 0, "31234", "", "", "",
                   {"AN|0|31234", "DN|0|NP-101", "CO|0|Nordpharm AG",
                    "ST|0|Phase II Clinical Trial"}},
            Record{"PHAR", 0, "31235", "", "", "",
                   {"AN|0|31235", "DN|0|RP-7", "CO|0|Rossi Pharma SpA", "ST|0|Preclinical"}},
        });
    const auto marked = Import(Fixture("html/marked_start.htm"));
    // This page's records belong to "Pharmaprojects V5" and not to "PHAR", so the two imports
    // cover two database names. One cell may hold several indications, which become lines of one
    // IND field, as "Asthma\nCOPD" shows.
    endtoend::ExpectCleanImport(
        marked, "HTMLTable",
        {
            Record{"Pharmaprojects V5", 0, "40001", "", "", "",
                   {"AN|0|40001", "DN|0|NP-303", "IND|0|Asthma\nCOPD"}},
            Record{"Pharmaprojects V5", 0, "40002", "", "", "",
                   {"AN|0|40002", "DN|0|NP-304", "IND|0|Migraine"}},
        });
}

TEST(EndToEndExports, FullSmartSheetGivesNoRecords)
{
    const auto outcome = Import(Fixture("html/iddb_full.htm"));
    EXPECT_EQ(outcome.reader, "HTMLTable");
    // NoRecords is a different end from NoSupportedDatabase, which the imports of undetermined
    // database give. The page is recognised as an HTML table all the same.
    EXPECT_EQ(outcome.opened, ImportRun::OpenResult::NoRecords);
}

} // namespace
