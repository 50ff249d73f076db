// Japanese (JAPIO) and PCT (PCTFULL) patent records of STN transcripts, from the file to the
// analysed records with the definitions that come with the program.
#include "endtoendrun.h"

#include <gtest/gtest.h>

namespace {

using endtoend::Fixture;
using endtoend::Import;
using endtoend::Record;

const char* const kJpo = "(C) 2006 JPO on STN";

// The publication line gives its era as a fourth column, the application line loses the
// number's second form, and the first line's number and date are the record's own.
TEST(EndToEndJpPct, StnJapioRecords)
{
    endtoend::ExpectCleanImport(
        Import(Fixture("endtoend/jppct/stn_japio.txt")), "STN",
        {
            Record{"JAPIO", 0, "2005-123456", "2005-05-12", kJpo, "L3 1 OF 2",
                   {
                       "AN|0|2005-123456",
                       "TI|0|HINGE DEVICE FOR VEHICLE DOOR",
                       "IN|0|YAMADA TARO\nSUZUKI HANAKO",
                       "PA|0|HINGE KOGYO KK",
                       "PNUM|0|JP 2005123456",
                       "PDATE|0|2005-05-12",
                       "PI|0|JP 2005123456\tA\t20050512\tHeisei",
                       "AP|0|JP 2003-312345\t20031001",
                       "PRAI|0|JP 2002-298765\t20021011\nUS 2003-555123\t20030301",
                       "SO|0|PATENT ABSTRACTS OF JAPAN (CD-ROM), Unexamined Applications, Vol. "
                       "2005, No. 05",
                       "IC|3|-",
                       "AB|0|PROBLEM TO BE SOLVED: To provide a hinge device which closes a "
                       "vehicle door slowly. SOLUTION: A damper (3) is put between the leaf (1) "
                       "and the pin (2). COPYRIGHT: (C)2005,JPO&NCIPI",
                   }},
            Record{"JAPIO", 0, "2004-087654", "2004-03-18", kJpo, "L3 2 OF 2",
                   {
                       "AN|0|2004-087654",
                       "TI|0|DAMPED HINGE",
                       "PA|0|HINGE KOGYO KK",
                       "PNUM|0|JP 2004087654",
                       "PDATE|0|2004-03-18",
                       "PI|0|JP 2004087654\tA\t20040318\tHeisei",
                       "AP|0|JP 2002-234567\t20020812",
                       "SO|0|PATENT ABSTRACTS OF JAPAN (CD-ROM), Unexamined Applications, Vol. "
                       "2004, No. 03",
                   }},
        });
}

// A transcript whose tags stand before a tab gives the same columns.
TEST(EndToEndJpPct, StnJapioRecordWithTabbedTags)
{
    endtoend::ExpectCleanImport(
        Import(Fixture("stn/japio_tabs.txt")), "STN",
        {
            Record{"JAPIO", 0, "2004-123456", "2004-04-22", "(C) 2004 JPO on STN", "L8 1 OF 1",
                   {
                       "AN|0|2004-123456",
                       "TI|0|ASPIRIN TABLET",
                       "PA|0|KOWA CO LTD",
                       "PNUM|0|JP 2004123456",
                       "PDATE|0|2004-04-22",
                       "PI|0|JP 2004123456\tA\t20040422\t",
                       "AB|0|PROBLEM TO BE SOLVED: To provide a stable tablet.",
                   }},
        });
}

// The accession line gives the entry date and week; the claims become paragraphs, the first of them
// also a string of its own; the states keep their national and regional lines.
TEST(EndToEndJpPct, StnPctfullRecord)
{
    endtoend::ExpectCleanImport(
        Import(Fixture("endtoend/jppct/stn_pctfull.txt")), "STN",
        {
            Record{"PCTFULL", 0, "2005092345", "2005-10-06", "COPYRIGHT 2006 Univentio on STN",
                   "L4 1 OF 1",
                   {
                       "ED|0|20051010",
                       "EW|0|200540",
                       "AN|0|2005092345",
                       "TI|0|HINGE WITH DAMPER FOR VEHICLE DOORS",
                       "TIFR|0|CHARNIERE A AMORTISSEUR POUR PORTES DE VEHICULE",
                       "IN|0|YAMADA, Taro\nSUZUKI, Hanako",
                       "PA|0|HINGE WORKS INC",
                       "LA|0|English",
                       "DT|0|Patent",
                       "PDATE|0|2005-10-06",
                       "PNUM|0|WO 2005092345",
                       "PI|0|WO 2005092345\tA1\t2005-10-06",
                       "DS|0|W: CN JP KR US\nRW (EP): AT BE CH DE FR GB",
                       "ADATE|0|2005-03-01",
                       "AP|0|WO 2005-US6789\t2005-03-01",
                       "PRAI|0|US 2004-555123\t20040301",
                       "IC|3|-",
                       "AB|0|A hinge (1) for a vehicle door has a leaf (2) and a damper (3) which "
                       "closes the door slowly.",
                       "ABFR|0|Une charniere (1) pour une porte de vehicule comprend une aile (2) "
                       "et un amortisseur (3).",
                       "DETD|1|P:HINGE WITH DAMPERP:The invention relates to a hinge for vehicle "
                       "doors.P:A damper slows the door.",
                       "CMTX|1|P:1. A hinge comprising a leaf and a damper.P:2. The hinge of "
                       "claim 1, wherein the damper is a viscous damper.",
                       "CM|0|1. A hinge comprising a leaf and a damper.",
                   }},
        });
}

// The claims' preamble ("What is claimed is:") is no claim: the first claim, CM, is the first
// numbered one; the preamble stays a paragraph of the claims.
TEST(EndToEndJpPct, StnPctfullFirstClaimIsNotThePreamble)
{
    endtoend::ExpectCleanImport(
        Import(Fixture("endtoend/jppct/stn_pctfull_preamble.txt")), "STN",
        {
            Record{"PCTFULL", 0, "2006012345", "2006-01-26", "COPYRIGHT 2006 Univentio on STN",
                   "L6 1 OF 1",
                   {
                       "ED|0|20060130",
                       "EW|0|200605",
                       "AN|0|2006012345",
                       "TI|0|LADDER WITH A FOLDING STEP",
                       "IN|0|MEYER, Karl",
                       "PA|0|LADDER WORKS GMBH",
                       "LA|0|English",
                       "DT|0|Patent",
                       "PDATE|0|2006-01-26",
                       "PNUM|0|WO 2006012345",
                       "PI|0|WO 2006012345\tA1\t2006-01-26",
                       "ADATE|0|2005-07-19",
                       "AP|0|WO 2005-EP7890\t2005-07-19",
                       "PRAI|0|DE 2004-102004035123\t20040720",
                       "AB|0|A ladder has a step that folds against its rail.",
                       "CMTX|1|P:What is claimed is:P:1. A ladder comprising a rail and a step "
                       "folding against the rail.P:2. The ladder of claim 1, wherein the step "
                       "locks.",
                       "CM|0|1. A ladder comprising a rail and a step folding against the rail.",
                   }},
        });
}

} // namespace
