// The table exports of the drug databases, PatBase and MicroPatent end to end, compared field
// by field: IDdb SmartSheets of both page generations with their links, Prous exports whose
// cells hold small tables, PatBase's and MicroPatent's delimited exports, and a GenomeQuest
// hit from a patent sequence file.
#include "endtoendrun.h"

#include <gtest/gtest.h>

namespace {

using endtoend::Fixture;
using endtoend::Import;
using endtoend::Record;

// The drug link gives the record's key, the company link the company code; status codes
// become their names, technologies come one per line, and the drug's name is the title.
TEST(EndToEndDrugTables, IddbSecondGenerationLinks)
{
    endtoend::ExpectCleanImport(
        Import(Fixture("html/iddb_browse_links.htm")), "HTMLTable",
        {
            Record{"IDDB2", 0, "34567", "", "", "",
                   {"AN|0|34567", "CD|0|4711", "CO|0|Nordpharm AG", "ST|0|Phase II",
                    "TE|0|Oral formulation, tablet\nInjectable", "UP|0|12-Mar-2004", "TI|0|NP-202"}},
            Record{"IDDB2", 0, "34568", "", "", "",
                   {"AN|0|34568", "CO|0|Rossi Pharma SpA", "ST|0|Launched - New Formulation",
                    "UP|0|02-Feb-2004", "TI|0|NP-203"}},
        });
}

// A patent SmartSheet of the third generation: a row without a drug is titled by its patent.
TEST(EndToEndDrugTables, IddbThirdGenerationPatents)
{
    endtoend::ExpectCleanImport(
        Import(Fixture("html/iddb_patents_links.htm")), "HTMLTable",
        {
            Record{"IDDB3", 0, "", "", "", "",
                   {"PN|0|US 12345", "CD|0|88", "CO|0|Nordpharm AG", "ST|0|Discovery",
                    "TI|0|Subject of patent US 12345"}},
            Record{"IDDB3", 0, "56789", "", "", "",
                   {"PN|0|WO 2004012345", "AN|0|56789", "CO|0|Rossi Pharma SpA", "ST|0|Phase I",
                    "TI|0|NP-404"}},
        });
}

// The names table gives the names and the structure picture, a file beside the page; the
// patents and priorities tables their lines.
TEST(EndToEndDrugTables, ProusDrugData)
{
    const std::string picture =
        (std::filesystem::path(GX_FIXTURES_DIR) / "html" / "images" / "str271234.gif").string();
    endtoend::ExpectCleanImport(
        Import(Fixture("html/prous_ddr.htm")), "HTMLTable",
        {
            Record{"Prous Drug Data", 0, "271234", "", "", "",
                   {"AN|0|271234", "IMG|2|-1 " + picture, "DN|0|Hingeprofen\nHP-101",
                    "CO|0|Nordpharm AG\nRossi Pharma SpA", "ST|0|Phase II",
                    "PI|0|US5000000\t\t1991-03-19\nEP0100000\t\t1984-05-02", "USPN|0|US5000000",
                    "PNUM|0|US5000000", "PR|0|US 1988-123456\t1988-01-01\nGB 8712345\t1987-12-15",
                    "PRD|0|1987-12-15"}},
        });
}

TEST(EndToEndDrugTables, ProusDrugPatents)
{
    endtoend::ExpectCleanImport(
        Import(Fixture("html/prous_pddp.htm")), "HTMLTable",
        {
            Record{"Prous Drug Patents", 0, "91234", "", "", "",
                   {"AN|0|91234", "DN|0|Hingeprofen sodium", "CO|0|Nordpharm AG",
                    "PI|0|WO 2004012345\tA2\t2004-02-12\nUS 6000000\tB2\t1999-12-07",
                    "USPN|0|US 6000000", "PNUM|0|WO 2004012345",
                    "AP|0|WO 2003-EP01234\t2003-02-10"}},
        });
}

// The family fields of PatBase's delimited export: ";"-separated entries of blank-separated
// parts become the line forms; titles one per line with their entities decoded.
TEST(EndToEndDrugTables, PatBaseDelimitedExport)
{
    endtoend::ExpectCleanImport(
        Import(Fixture("csv/patbase_export.csv")), "CSV",
        {
            Record{"PatBase", 0, "12345678", "2002-03-01", "", "",
                   {"AN|0|12345678", "TI|0|Damped hinge\nCharni\xE8re amortie", "PA|0|Hinge Works Inc",
                    "IN|0|Roe, Jane\nDoe, John", "USPN|0|US 2000000", "PNUM|0|EP 1000000",
                    "PDATE|0|2002-03-01", "AP|0|EP01900000\t2001-01-15\nUS09111111\t2001-01-15",
                    "PI|0|EP 1000000\tA1\t2002-03-01\nUS 2000000\tB2\t2003-05-06",
                    "PRD|0|1999-12-31", "PR|0|US2000000\t1999-12-31\nEP1000000\t2001-01-15",
                    "IC|0|E05F3/00\nE05F5/02", "DS|0|AT BE CH", "AB|0|A hinge has a viscous damper.",
                    "IML|0|<a href=\"http://images.patbase.example/EP1000000.gif\">Image</a>"}},
            Record{"PatBase", 0, "12345679", "2004-01-01", "", "",
                   {"AN|0|12345679", "TI|0|Door stop", "PA|0|Stopco", "IN|0|Smith, Ann",
                    "PNUM|0|GB 2000001", "PDATE|0|2004-01-01", "AP|0|GB0300001\t2003-01-05",
                    "PI|0|GB 2000001\tA\t2004-01-01", "PRD|0|2003-01-05",
                    "PR|0|GB0300001\t2003-01-05", "IC|0|E05C17/44", "AB|0|A stop for doors."}},
        });
}

// A hit from a patent sequence file: the patent number copied into PI, the classification
// split into its three kinds, the priorities as lines with the earliest date, the claims as
// paragraphs with the first claim not cancelled; the publication date is the record's date.
TEST(EndToEndDrugTables, GenomeQuestPatentSequence)
{
    endtoend::ExpectCleanImport(
        Import(Fixture("xml/genomequest_patent.xml")), "XML",
        {
            Record{"Genome Quest", 0, "US5000000-1", "1991-03-19", "", "",
                   {"ID|0|US5000000-1", "DE|0|Sequence 1 from patent US 5000000", "PI|0|US5000000",
                    "PN|0|US5000000", "PA|0|Hinge Genetics Inc", "PD|0|1991-03-19",
                    "IPC|0|C12N15/12\nC07K14/47", "USC|0|435/69.1\n536/23.5", "ECLA|0|C07K14/47",
                    "PRD|0|1987-12-15", "PRAI|0|US 1988-123456\t1988-01-01\nUS 1987-654321\t1987-12-15",
                    "CLM|0|2. An isolated nucleic acid of SEQ ID NO: 1.",
                    "CL|1|P:1. (canceled)P:2. An isolated nucleic acid of SEQ ID NO: 1.P:3. A vector "
                    "comprising the nucleic acid of claim 2.",
                    "LEN|0|500", "ORG|0|Homo sapiens",
                    "SEQ|0|ACGTACGTACGTACGTACGTACGTACGTACGTACGTACGTACGTACGTAC", "ALEN|0|120",
                    "PID|0|97", "ALN|0|ACGTACGT\n||||||||\nACGTACGT",
                    "QA|0|Align len= 120 nt, Errors=, Identity= 97%, Similarity = %\nQuery len= 300 "
                    "nt, pos=1-120 nt (), Identity query= %, Nb gaps query= \nSubject len= 500 nt, "
                    "pos=200-319 nt (), Identity subj= %, Nb gaps subj="}},
        });
}

// MicroPatent's columns gathered into the publication lines (the family members after the
// record's own publication), the parallel priority lists into PR lines and PRD; values that
// are not available are dropped, and then the application date gives PRD.
TEST(EndToEndDrugTables, MicroPatentDelimitedExport)
{
    endtoend::ExpectCleanImport(
        Import(Fixture("csv/micropatent_export.csv")), "CSV",
        {
            Record{"MicroPatent", 0, "EP1234567A1", "2003-03-19", "", "",
                   {"TI|0|Damped hinge", "PA|0|Hinge Works Inc", "IN|0|Roe, Jane\nDoe, John",
                    "AP|0|EP02012345", "AD|0|2002-01-08", "IC|0|E05F3/00\nE05F5/02",
                    "AB|0|A hinge with a viscous damper & a leaf.",
                    "CMTX|1|P:1. A hinge comprising a leaf | and a damper.P:2. The hinge of claim 1.",
                    "CL|0|1. A hinge comprising a leaf | and a damper.\n2. The hinge of claim 1.",
                    "PNUM|0|EP 1234567",
                    "PI|0|EP 1234567\tA1\t2003-03-19\nUS 5000000\tA\t\nEP 0100000\tB1\t",
                    "USPN|0|US 5000000", "PDATE|0|2003-03-19",
                    "PR|0|US 123456\t1999-01-02\nEP 98765\t1998-03-04", "PRD|0|1998-03-04"}},
            Record{"MicroPatent", 0, "US6000000", "1999-12-07", "", "",
                   {"TI|0|Door stop", "PA|0|Stopco", "AP|0|US09123456", "AD|0|1998-02-01",
                    "PNUM|0|US 6000000", "PI|0|US 6000000\tB2\t1999-12-07", "USPN|0|US 6000000",
                    "PDATE|0|1999-12-07", "PRD|0|1998-02-01"}},
        });
}

} // namespace
