// Transcripts laid out as the hosts print them, from the file to the analysed records: STN's
// multi-file answer sets after duplicate removal in its "bib" label displays, with answers
// continued after page breaks and CR LF line ends; its "all" tag displays with tags longer
// than the tag column, headings one per line and a KWIC display, with CR line ends.
#include "endtoendrun.h"

#include <gtest/gtest.h>

namespace {

using endtoend::Fixture;
using endtoend::Import;
using endtoend::Record;

// Each answer is one record although the host repeated its answer line with "(Continued)"
// after a page break; labels with blanks, dots and digits are labels, at the column each
// file pads them to (25 in WPIDS and CAplus, 19 in MEDLINE).
TEST(EndToEndHosts, StnBibDisplaysOfThreeFilesWithPageBreaks)
{
    endtoend::ExpectCleanImport(
        Import(Fixture("stn/hosts/dup_bib_continued.txt")), "STN",
        {
            Record{"WPIDS", 0, "2004-289123", "", "COPYRIGHT 2004  THE THOMSON CORP on STN",
                   "L3 1 OF 3",
                   {
                       "AN|0|2004-289123",
                       "DNC|0|C2004-112233",
                       "TI|0|New pyrazolylpyrimidine derivatives are kinase inhibitors useful "
                       "for treating inflammation.",
                       "DC|0|B03",
                       "IN|0|MUELLER, H\nROSSI, M",
                       "PAX|0|NORD-N",
                       "PA|0|NORDPHARM AG",
                       "CYC|0|104",
                       "PRD|0|2002-10-16",
                       "PRAI|0|DE 2002-10248123\t20021016",
                       "FS|0|CPI",
                       // The abstract after the page break is the same answer's.
                       "NOV|0|Pyrazolylpyrimidines (I) are new.",
                       "AB|1|P:WO2004035123 A UPAB: 20040428P:NOVELTYP:Pyrazolylpyrimidines (I) "
                       "are new.",
                   }},
            Record{"CAPLUS", 1, "2003:912345", "", "COPYRIGHT 2004 ACS on STN", "L3 2 OF 3",
                   {
                       "AN|0|2003:912345",
                       "DN|0|139:381234",
                       "TI|0|Kinase inhibitors in inflammation: a review",
                       "AU|0|Rossi, Marco\nBianchi, Luca",
                       "CS|0|Dipartimento di Farmacologia, Universita di Milano, Milan, 20129, "
                       "Italy",
                       "SO|0|Journal of Medicinal Chemistry (2003), 46(22), 4702-4713 CODEN: "
                       "JMCMAR; ISSN: 0022-2623",
                       "PB|0|American Chemical Society",
                       "DT|0|Journal; General Review",
                       "LA|0|English",
                       "RE.CNT|0|120 THERE ARE 120 CITED REFERENCES AVAILABLE FOR THIS RECORD",
                   }},
            Record{"MEDLINE", 2, "2004123456", "2004-02-12", "", "L3 3 OF 3",
                   {
                       "AN|0|2004123456",
                       "DN|0|PubMed ID: 15012345",
                       "TI|0|Aspirin in the primary prevention of cardiovascular disease.",
                       "AU|0|Smith J\nJones M",
                       "SO|0|Lancet, (2004 Feb 7) 363 (9407) 441-9. Journal code: 2985213R. "
                       "ISSN: 0140-6736.",
                       "CY|0|England: United Kingdom",
                       "DT|0|Journal\nArticle\n(JOURNAL ARTICLE)",
                       "LA|0|English",
                       "FS|0|Priority Journals",
                       "EM|0|200403",
                       "ED|0|Entered STN: 20040212\nLast Updated on STN: 20040315\nEntered "
                       "Medline: 20040314",
                   }},
        });
}

// Tags of five and six characters ("EXNAM", "LN.CNT") are tags; a caption in lower case
// before a colon is a tag line's text. MEDLINE's headings, one per line, are one entry each;
// the KWIC display's hit marks inside running text are gone; a MEDLINE record is dated by
// its entry date. The exemplary claim is the one the host names.
TEST(EndToEndHosts, StnAllAndKwicDisplaysWithCrLineEnds)
{
    endtoend::ExpectCleanImport(
        Import(Fixture("stn/hosts/all_kwic.txt")), "STN",
        {
            Record{"MEDLINE", 0, "2004123456", "2004-02-12", "", "L4 1 OF 3",
                   {
                       "AN|0|2004123456",
                       "DN|0|PubMed ID: 15012345",
                       "TI|0|Aspirin in the primary prevention of cardiovascular disease: a "
                       "randomised trial.",
                       "AU|0|Smith J\nJones M",
                       "CS|0|Department of Cardiology, St Mary's Hospital, London, UK.",
                       "SO|0|Lancet, (2004 Feb 7) 363 (9407) 441-9. Journal code: 2985213R. "
                       "ISSN: 0140-6736.",
                       "CY|0|England: United Kingdom",
                       "DT|0|Journal\nArticle\n(JOURNAL ARTICLE) (RANDOMIZED CONTROLLED TRIAL)",
                       "LA|0|English",
                       "FS|0|Abridged Index Medicus Journals; Priority Journals",
                       "EM|0|200403",
                       "ED|0|Entered STN: 20040212\nLast Updated on STN: 20040315\nEntered "
                       "Medline: 20040314",
                       "AB|0|Low-dose aspirin reduces the risk of a first myocardial "
                       "infarction.",
                       "CT|0|Check Tags: Female\nHuman\nMale\nAged\n*Aspirin: AD, "
                       "administration & dosage\n*Cardiovascular Diseases: PC, prevention & "
                       "control\nMiddle Aged",
                       "RN|0|50-78-2 (Aspirin)",
                       "CN|0|0 (Platelet Aggregation Inhibitors)",
                   }},
            Record{"MEDLINE", 0, "", "", "", "L4 2 OF 3",
                   {
                       "TI|0|Gastric bleeding under low-dose aspirin.",
                       "AB|0|. . . bleeding was twice as frequent under aspirin as under "
                       "placebo (ASA, 75 mg). . .",
                   }},
            Record{"USPATFULL", 1, "2004:223344", "2004-05-11", "", "L5 1 OF 1",
                   {
                       "AN|0|2004:223344",
                       "TI|0|Hinge with a damped return",
                       "IN|0|Roe, Jane, Columbus, OH, UNITED STATES",
                       "PA|0|Hinge Works Inc., Columbus, OH, UNITED STATES (U.S. corporation)",
                       "PDATE|0|2004-05-11",
                       "PNUM|0|US 6734567",
                       "USPN|0|US 6734567",
                       "PI|0|US 6734567\tB2\t2004-05-11",
                       "DT|0|Utility",
                       "FS|0|GRANTED",
                       "EXNAM|0|Primary Examiner: Redman, Jerry",
                       "LREP|0|Smith & Jones LLP",
                       "CLMN|0|2",
                       "ECL|0|1",
                       "DRWN|0|4 Drawing Figure(s); 3 Drawing Page(s)",
                       "LN.CNT|0|214",
                       "CM|1|P:What is claimed is:P:1. A hinge comprising a leaf and a damper."
                       "P:2. The hinge of claim 1, wherein the damper is viscous.",
                       "ECLM|0|1. A hinge comprising a leaf and a damper.",
                   }},
        });
}

} // namespace
