// DWPI records of the three hosts, in the layouts of their tables, from the file to the
// analysed records with the definitions that come with the program: every table in the tag
// vocabulary's line forms, the record's own publication and its earliest priority.
#include "endtoendrun.h"

#include <gtest/gtest.h>

namespace {

using endtoend::Fixture;
using endtoend::Import;
using endtoend::Record;

// Class lists (IC, MC, CMC) show as "-" here; their pairs are the code steps' tests.
TEST(EndToEndDwpi, StnFamilyTableAndDetails)
{
    endtoend::ExpectCleanImport(
        Import(Fixture("dwpi/stn_wpids_family.txt")), "STN",
        {
            Record{"WPIDS", 0, "2004-289123", "2004-04-29", "COPYRIGHT 2005  THE THOMSON CORP on STN",
                   "L5 1 OF 1",
                   {
                       "AN|0|2004-289123",
                       "TI|0|New pyrazole derivatives are kinase inhibitors.",
                       "DC|0|B03",
                       "IN|0|MUELLER H\nROSSI M",
                       "PAX|0|NORD-N\nROSS-I",
                       "PA|0|NORDPHARM AG\nROSSI M",
                       "CYC|0|104",
                       "DS|0|WO 2004035123\tRW\tAT BE BG CH CY CZ DE DK EE ES FI FR GB GR IE IT "
                       "LU MC NL PT RO SE SI SK TR\nWO 2004035123\tW\tAE AG AL AM AT AU",
                       "PNUM|0|WO 2004035123",
                       "PDATE|0|2004-04-29",
                       "USPN|0|US 2005123456",
                       "PI|0|WO 2004035123\tA1\t20040429\t200427\tDE\t62p\t\n"
                       "EP 1551234\tA1\t20050713\t200546\tDE\t\t\n"
                       "US 2005123456\tA1\t20050901\t200558\tEN\t\t",
                       "ADT|0|WO 2004035123\tA1\tWO 2003-EP11045\t20031007\n"
                       "EP 1551234\tA1\tEP 2003-775123\t20031007\n"
                       " \t \tWO 2003-EP11045\t20031007\n"
                       "US 2005123456\tA1\tWO 2003-EP11045\t20031007\n"
                       " \t \tUS 2005-530123\t20050414",
                       "FDT|0|EP 1551234\tA1\tBased on\tWO 2004035123\n"
                       "US 2005123456\tA1\tBased on\tWO 2004035123",
                       "PRD|0|2002-10-16",
                       "PRAI|0|DE 2002-10248123\t20021016\nDE 2003-10301234\t20030115",
                       "IC|3|-",
                       "MC|3|-",
                       "CMCUP|0|20040428",
                       "DCN|0|R01234-K; R01234-U",
                       "CMC|3|-",
                       "DE|0|M710: New compound",
                       "NOV|0|Pyrazolylpyrimidines (I) are new.",
                       "AB|1|P:WO2004035123 A UPAB: 20040428P:NOVELTYP:Pyrazolylpyrimidines (I) "
                       "are new.",
                   }},
        });
}

// A number wider than the family table's column pushes the rest of its row right: the rows
// are read by their words, each cell in its column, the first row's width no rule for the
// others.
TEST(EndToEndDwpi, StnFamilyTableRowWhoseNumberOverflowsItsColumn)
{
    endtoend::ExpectCleanImport(
        Import(Fixture("dwpi/stn_wpids_overflow.txt")), "STN",
        {
            Record{"WPIDS", 0, "2005-334455", "2005-03-18", "COPYRIGHT 2006  THE THOMSON CORP on STN",
                   "L8 1 OF 1",
                   {
                       "AN|0|2005-334455",
                       "TI|0|Herbal cough syrup containing tulsi extract.",
                       "DC|0|B04",
                       "IN|0|SHARMA R",
                       "PAX|0|HERB-N",
                       "PA|0|HERBAL LABS LTD",
                       "CYC|0|2",
                       "PNUM|0|IN 2004MU01234",
                       "PDATE|0|2005-03-18",
                       "USPN|0|US 2006123456",
                       "PI|0|IN 2004MU01234\tA\t20050318\t200535\tEN\t14p\t\n"
                       "WO 2005087654\tA1\t20050922\t200562\tEN\t\t\n"
                       "US 2006123456\tA1\t20060601\t200636\tEN\t9p\t",
                   }},
        });
}

// The basic row ("*") gives the record's publication although it is not the first; its
// block names a filing, an application and states.
TEST(EndToEndDwpi, QuestelFamilyTableWithBasicRowAndBlock)
{
    endtoend::ExpectCleanImport(
        Import(Fixture("dwpi/questel_wpil_family.txt")), "Questel",
        {
            Record{"WPIL", 0, "2005-123456 [12]", "2005-01-15", "", "1/1",
                   {
                       "AN|0|2005-123456",
                       "TI|0|Liquid crystal display panel",
                       "PAX|0|SHAF",
                       "PA|0|SHARP KK",
                       "IN|0|TANAKA H\nSATO K",
                       "NP|0|3",
                       "PI|0|US 2005001234\tA1\t20050101\t200512\tEN\t15p\tG02F-001/13\n"
                       "JP 2005012345\tA\t20050115\t200512\tJA\t12p\tG02F-001/13\n"
                       "EP 1234567\tA1\t20050105\t200503\tDE\t\tG02F-001/13",
                       // One DS item: the block's states, then the DS field's.
                       "DS|0|JP 2005012345\tR\tAT BE\nEP 1234567\tR\tAT BE CH DE FR GB\n"
                       "WO 2004012345\tNW\tUS JP",
                       "ADT|0|JP 2005012345\tA\tJP 2004-123456\t20040610",
                       "FDT|0|JP 2005012345\tA\tBased on\tWO 2004012345",
                       "PNUM|0|JP 2005012345",
                       "PDATE|0|2005-01-15",
                       "USPN|0|US 2005001234",
                       "PRD|0|2003-12-01",
                       "PRAI|0|JP 2004-123456\t20040610\nJP 2003-99999\t20031201",
                       "IC|0|G02F-001/13",
                       // Questel-Orbit writes no update mark: a short first line is the subheading.
                       "AB|1|P:JP2005012345 NOVELTY - A panel.",
                   }},
        });
}

// Publication lines read by the form of each word: the main IPC written without a dash, a
// language word and the pages where the host prints them, nothing after the IPC on the last
// line. Without a row marked basic the first row is the basic patent (PNUM, PDATE); the states
// printed without the patent's number are the family's EP publication's.
TEST(EndToEndDwpi, QuestelPublicationLinesByTheirWordsAndStatesOfTheFamily)
{
    endtoend::ExpectCleanImport(
        Import(Fixture("dwpi/questel_wpil_words.txt")), "Questel",
        {
            Record{"WPIL", 0, "2002-123456 [03]", "2001-12-05", "", "1/1",
                   {
                       "AN|0|2002-123456",
                       "TI|0|New pyridine derivatives are kinase inhibitors",
                       "PAX|0|NORD-N",
                       "PA|0|NORDPHARM AG",
                       "IN|0|MUELLER H\nROSSI M",
                       "NP|0|3",
                       "CYC|0|12",
                       "PI|0|EP 1234567\tA1\t20011205\t200203\tGer\t012pp\tC07D-213/00\n"
                       "WO 200112345\tA1\t20010215\t200112\tEng\t045pp\tC07D-213/00\n"
                       "US 6543210\tB1\t20030401\t200325\t\t\tC07D-213/00",
                       "PNUM|0|EP 1234567",
                       "PDATE|0|2001-12-05",
                       "USPN|0|US 6543210",
                       "PRD|0|2000-03-01",
                       "PRAI|0|DE 2000-1012345\t20000301",
                       "DS|0|EP 1234567\tNW\tJP US\nEP 1234567\tR\tAT BE CH DE ES FR GB IT NL",
                       "IC|0|C07D-213/00",
                   }},
        });
}

// The family table, patent details, states and title are gathered over the record and written
// after its last field; the priorities of the sub-fields come at once.
TEST(EndToEndDwpi, DialogFamilyTablePatentDetailsAndTitle)
{
    endtoend::ExpectCleanImport(
        Import(Fixture("dwpi/dialog_wpi_family.txt")), "DialogTAG",
        {
            Record{"351", 0, "16234567", "2004-09-14", "(c) 2005 Thomson Derwent. All rts. reserv.",
                   "3/9/1",
                   {
                       "AN|0|16234567",
                       // Name and code apart, as on the other hosts.
                       "PAX|0|ACME-N",
                       "PA|0|ACME CORP",
                       "PRD|0|2001-05-05",
                       "PRAI|0|US 2002-123456\t20020101\nUS 2001-987654\t20010505",
                       // The notes' words stay with their descriptions.
                       "FDT|0|EP 1234567\tA1\tBased on patent X\tWO 2004035123",
                       "NOV|0|A clamp (1) has two jaws.",
                       "AB|1|P:NOVELTYP:A clamp (1) has two jaws.",
                       "TI|0|Clamp for holding panels together",
                       "PI|0|US 6789012\tB1\t20040914\t200461\tEN\t12\tF16B-002/10\n"
                       "EP 1234567\tA1\t20050105\t200503\tDE\t20\tF16B-002/10",
                       "PNUM|0|US 6789012",
                       "PDATE|0|2004-09-14",
                       "USPN|0|US 6789012",
                       "ADT|0|EP 1234567\tA1\tEP 2003-775123\t20031007\n"
                       "US 6789012\tB1\tUS 2002-123456\t20020101\n"
                       " \t \tUS 2001-987654\t20010505\n"
                       " \t \tDiv ex application US 2001-987654\t",
                       // The states of the patent details, with the record's other states
                       // in its one DS item.
                       "DS|0|EP 1234567\tR\tAT BE CH\nEP 1234567\tR\tUS",
                   }},
        });
}

// The abstract's headed sections become columns of their own.
TEST(EndToEndDwpi, StnAbstractsWithSections)
{
    endtoend::ExpectCleanImport(
        Import(Fixture("dwpi/stn_wpids_abstracts.txt")), "STN",
        {
            Record{"WPIDS", 0, "2005-654321", "2005-09-15", "COPYRIGHT 2006  THE THOMSON CORP on STN",
                   "L6 1 OF 1",
                   {
                       "AN|0|2005-654321",
                       "TI|0|Hinge with damper for vehicle doors.",
                       "DC|0|Q12",
                       "PAX|0|HING-N",
                       "PA|0|HINGE WORKS INC",
                       "CYC|0|2",
                       "PNUM|0|US 2005200123",
                       "PDATE|0|2005-09-15",
                       "USPN|0|US 2005200123",
                       "PI|0|US 2005200123\tA1\t20050915\t200567\tEN\t12p\t\n"
                       "JP 2006512345\tW\t20060420\t200630\tJA\t\t",
                       "PRD|0|2004-03-01",
                       "PRAI|0|US 2004-555123\t20040301",
                       // The sections; a drawing line ends the last one.
                       "NOV|0|A hinge (1) has a leaf (2) and a damper (3).",
                       "USE|0|For vehicle doors.",
                       "ADV|0|The door closes slowly.",
                       "DRAW|0|The figure shows the hinge.",
                       "AB|1|P:US2005200123 A UPAB: 20050915P:NOVELTYP:A hinge (1) has a leaf (2) "
                       "and a damper (3).P:USEP:For vehicle doors.P:ADVANTAGEP:The door closes "
                       "slowly.P:DESCRIPTION OF DRAWING(S)P:The figure shows the hinge.P:Dwg.1/2",
                       // The equivalent, technology-focus and example abstracts, each under
                       // its tag with the update line as its subheading.
                       "ABEQ|1|P:JP2006512345 W UPAB: 20060420P:A hinge has a leaf and a damper.",
                       "TECH|1|P:UPTX: 20050915P:TECHNOLOGY FOCUSP:MECHANICAL ENGINEERING - "
                       "Preferred Damper: The damper is a viscous damper.",
                       "EXPL|0|A leaf of steel was joined to a damper.",
                       "ABEX|1|P:UPTX: 20050915P:EXAMPLEP:A leaf of steel was joined to a damper.",
                   }},
        });
}

// Dialog's abstract sub-fields by their labels, its code lists and designated states.
TEST(EndToEndDwpi, DialogAbstractsCodesAndStates)
{
    endtoend::ExpectCleanImport(
        Import(Fixture("dwpi/dialog_wpi_abstract.txt")), "DialogTAG",
        {
            Record{"351", 0, "16654321", "2005-09-15", "(c) 2006 Thomson Derwent. All rts. reserv.",
                   "4/9/1",
                   {
                       "AN|0|16654321",
                       "PAX|0|HING-N",
                       "PA|0|HINGE WORKS INC",
                       "PRD|0|2004-03-01",
                       "PRAI|0|US 2004-555123\t20040301",
                       // Class lists show as "-"; their pairs are the code steps' tests.
                       "IC|3|-",
                       "MC|3|-",
                       "NOV|0|A hinge (1) has a leaf (2) and a damper (3).",
                       "USE|0|For vehicle doors.",
                       "ADV|0|The door closes slowly.",
                       "AB|1|P:US 2005200123 AP:NOVELTYP:A hinge (1) has a leaf (2) and a damper "
                       "(3).P:USEP:For vehicle doors.P:ADVANTAGEP:The door closes slowly.P:Dwg.1/2",
                       "ABEQ|1|P:EP 1700123 A Ein Scharnier mit einem Daempfer.",
                       "TI|0|Hinge with damper for vehicle doors",
                       "PI|0|US 2005200123\tA1\t20050915\t200567\t\t\t\n"
                       "EP 1700123\tA1\t20060913\t200660\t\t\t",
                       "PNUM|0|US 2005200123",
                       "PDATE|0|2005-09-15",
                       "USPN|0|US 2005200123",
                       "ADT|0|US 2005200123\tA1\tUS 2004-555123\t20040301\n"
                       "EP 1700123\tA1\tEP 2005-724123\t20050301",
                       // The states take the family's EP number and the codes of the other hosts.
                       "DS|0|EP 1700123\tR\tAT BE DE FR GB\nEP 1700123\tW\tJP US",
                   }},
        });
}

// The patent details' states of one member and the states field's go into one DS item, the
// record's only one: written after the record's last field, each entry with its patent.
TEST(EndToEndDwpi, DialogStatesOfPatentDetailsAndStatesFieldInOneItem)
{
    endtoend::ExpectCleanImport(
        Import(Fixture("dwpi/dialog_wpi_states.txt")), "DialogTAG",
        {
            Record{"351", 0, "16777888", "2005-02-10", "(c) 2006 Thomson Derwent. All rts. reserv.",
                   "5/9/1",
                   {
                       "AN|0|16777888",
                       "PAX|0|HING-N",
                       "PA|0|HINGE WORKS INC",
                       "PRD|0|2003-07-30",
                       "PRAI|0|US 2003-456789\t20030730",
                       "TI|0|Door closer with an adjustable spring",
                       "PI|0|WO 2005012345\tA1\t20050210\t200512\tEN\t24\tE05F-003/04\n"
                       "EP 1654321\tA1\t20060510\t200631\tEN\t\tE05F-003/04",
                       "PNUM|0|WO 2005012345",
                       "PDATE|0|2005-02-10",
                       "ADT|0|WO 2005012345\tA1\tWO 2004-US23456\t20040721\n"
                       "EP 1654321\tA1\tEP 2004-778123\t20040721",
                       "DS|0|EP 1654321\tR\tAT BE DE FR GB\nWO 2005012345\tW\tCA CN JP US\n"
                       "WO 2005012345\tRW\tAP EA OA",
                   }},
        });
}

// A family table of the patents alone (number, kind, date, week, basic mark) is read as such
// under the rule's tag PI: weeks in their column, no applications.
TEST(EndToEndDwpi, DialogFamilyTableOfPatentsAlone)
{
    endtoend::ExpectCleanImport(
        Import(Fixture("dwpi/dialog_wpi_patents.txt")), "DialogTAG",
        {
            Record{"351", 0, "16777999", "2005-02-10", "(c) 2006 Thomson Derwent. All rts. reserv.",
                   "6/7/1",
                   {
                       "AN|0|16777999",
                       "PAX|0|HING-N",
                       "PA|0|HINGE WORKS INC",
                       "PRD|0|2003-07-30",
                       "PRAI|0|US 2003-456799\t20030730",
                       "TI|0|Door closer with a hydraulic damper",
                       "PI|0|WO 2005012399\tA1\t20050210\t200512\t\t\t\n"
                       "EP 1654399\tA1\t20060510\t200631\t\t\t\n"
                       "US 2006123456\tA1\t20060601\t200636\t\t\t",
                       "PNUM|0|WO 2005012399",
                       "PDATE|0|2005-02-10",
                       "USPN|0|US 2006123456",
                   }},
        });
}

} // namespace
