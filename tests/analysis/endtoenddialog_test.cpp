// Dialog TAG transcripts, plain and RTF, from the file to the analysed records with the
// definitions that come with the program.
#include "endtoendrun.h"

#include <gtest/gtest.h>

namespace {

using endtoend::Fixture;
using endtoend::Import;
using endtoend::Record;

const char* const kDerwent = "(c) 2005 Thomson Derwent. All rts. reserv.";

// Dialog names the file by number (351: Derwent WPI). The accession number loses its leading
// zeros and becomes the record key; the record ends and broken bars of the host are gone.
TEST(EndToEndDialog, DerwentWpiRecords)
{
    endtoend::ExpectCleanImport(
        Import(Fixture("dialog/tagged_indented.txt")), "DialogTAG",
        {
            // The title and the family table are gathered over the record and written
            // after its last field. This family row has no cell marks ("_"), so all of it
            // is read as the patent number.
            Record{"351", 0, "16234567", "", kDerwent, "3/5/1",
                   {
                       "AN|0|16234567",
                       "PAX|0|ACME-N",
                       "PA|0|ACME CORP",
                       "NOV|0|A clamp (1) has two jaws (2, 3) joined by a threaded spindle (4).",
                       "USE|0|For holding panels.",
                       "AB|1|P:NOVELTYP:A clamp (1) has two jaws (2, 3) joined by a threaded "
                       "spindle (4).P:USEP:For holding panels.",
                       "TI|0|Clamp for holding panels together has two jaws and a threaded "
                       "spindle with a knurled knob",
                       "PI|0|US 6789012 B1 20040914 200461 Pages: 12\t\t\t\t\t\t",
                       "PNUM|0|US 6789012 B1 20040914 200461 Pages: 12",
                       "USPN|0|US 6789012 B1 20040914 200461 Pages: 12",
                   }},
            Record{"351", 0, "16234999", "", kDerwent, "3/5/2",
                   {
                       "AN|0|16234999",
                       "PAX|0|HING-N",
                       "PA|0|HINGEWORKS GMBH",
                       "TI|0|Hinge with a spring-loaded pin",
                   }},
        });
}

TEST(EndToEndDialog, MedlineRecords)
{
    endtoend::ExpectCleanImport(
        Import(Fixture("dialog/double_bar.txt")), "DialogTAG",
        {
            Record{"155", 0, "12345678", "", "", "2/5/1",
                   {"AN|0|12345678", "TI|0|Enzyme kinetics in cold water"}},
            Record{"155", 0, "22345678", "", "", "2/5/2", {"AN|0|22345678"}},
        });
}

// The source reference comes in parts; they are gathered over the record and written as SO
// after its last field.
TEST(EndToEndDialog, RtfMedlineRecordWithItsSourceInParts)
{
    endtoend::ExpectCleanImport(
        Import(Fixture("endtoend/dialog_medline.rtf")), "DialogTAG",
        {
            Record{"155", 0, "15012345", "", "", "2/5/1",
                   {
                       "AN|0|15012345",
                       "TI|0|Aspirin in the primary prevention of cardiovascular disease",
                       "AU|0|Smith J\nJones M",
                       "LA|0|English",
                       "SO|0|Lancet. 2004. v 363. no 9407. p 441-9. ",
                   }},
        });
}

// Of the image fields, those naming a file inside the transcript's folder (or its image
// folder beside it) become images loaded with the chart; names that lead elsewhere give none.
// A reference that names no file that may be opened (a network path, no name, an address)
// leaves a note of the lost picture with the reference, never text in the image's column.
const char* const kPictureLost = "IMGNOTE|0|The picture could not be read.\n";

std::vector<Record> UsFullTextRecords(const std::string& folder, const std::string& imageFolder)
{
    const std::string base = Fixture(folder).string();
    return {Record{"654", 0, "", "", "", "5/5/1",
                   {"TI|0|Hinge", "IMG|2|-1 " + base + "/" + imageFolder + "/fig1.gif",
                    "IMG|2|-1 " + base + "/pics/fig3.gif",
                    // Names of other folders and machines are looked for beside the
                    // transcript; the chart builder finds no such file there.
                    "IMG|2|-1 " + base + "/" + imageFolder + "/etc/passwd",
                    std::string(kPictureLost) + "{INSERT IMAGE \"\\\\server\\share\\x.gif\"}",
                    "IMG|2|-1 " + base + "/passwd", "IMG|2|-1 " + base + "/boot.ini",
                    std::string(kPictureLost) + "{INSERT IMAGE no name}",
                    std::string(kPictureLost) + "<img src=\"http://example.com/a.gif\" alt=\"x\">",
                    "IMG|2|-1 " + base + "/" + imageFolder + "/fig2.gif"}}};
}

TEST(EndToEndDialog, UsPatentFullTextWithImages)
{
    endtoend::ExpectCleanImport(Import(Fixture("dialog/images.txt")), "DialogTAG",
                                UsFullTextRecords("dialog", "images.img"));
}

// The sub-field labels decide: the main publication ("<MP>") with its application, the reissue
// ("<RE>"), priorities labelled "<PR>" (the earliest past one is "PRD"), the PCT application
// ("<PCT>"), assignee codes, the revised main class in place of the original one, which is
// kept apart, the claim that the exemplary claim's number names. The classification's edition
// is dropped.
TEST(EndToEndDialog, UsPatentFullTextByItsSubFieldLabels)
{
    endtoend::ExpectCleanImport(
        Import(Fixture("endtoend/usfull/dialog_usfull.txt")), "DialogTAG",
        {Record{"654", 0, "4123456", "2004-05-11", "", "5/5/1",
                {
                    "AN|0|4123456",
                    "TI|0|Hinge with a damped return",
                    "INA|0|Roe, Jane, Columbus, OH, US",
                    "IN|0|Roe, Jane",
                    "PAA|0|Hinge Works Inc, Columbus, OH, US",
                    "PA|0|Hinge Works Inc",
                    "PAC|0|12345",
                    "AP|0|US 2002123456\t20020108",
                    "PNUM|0|US 6734567",
                    "USPN|0|US 6734567",
                    "PDATE|0|2004-05-11",
                    "PI|0|US 6734567\tB2\t20040511",
                    "RE|0|US 9999999\tE\t2010-01-01",
                    "PRD|0|2001-01-09",
                    "PRAI|0|US 2001260123\t20010109\nUS 2001270456\t20010220",
                    "PCT|0|WO 2001US01234\t2001-01-15",
                    "CLMN|0|3",
                    "LREP|0|Smith & Jones\nPatent Agents LLP",
                    "IC|0|E05F-003/00",
                    "AB|1|P:A hinge has a leaf and a damper.P:The damper slows the return.",
                    "NCL|0|Main: 016/054\nXRef: 016/085; 016/086",
                    "OCL|0|Main: 016/082",
                    "ECLM|0|2. The hinge of claim 1, wherein the damper is viscous.",
                    "CM|1|P:1. A hinge comprising a leaf and a damper.P:2. The hinge of claim 1, "
                    "wherein the damper is viscous.P:3. The hinge of claim 2, made of steel.",
                }}});
}

TEST(EndToEndDialog, RtfTranscriptGivesTheRecordsOfItsPlainForm)
{
    endtoend::ExpectCleanImport(Import(Fixture("rtf/dialog_images.rtf")), "DialogTAG",
                                UsFullTextRecords("rtf", "dialog_images.img"));
}

// A record not typed with the TAG option cannot be read: the reader's notice is shown after
// the scan and the tagged records are analysed; the same from the RTF form.
TEST(EndToEndDialog, UntaggedRecordsAreReportedAndTheOthersAnalysed)
{
    for (const char* fixture : {"dialog/untagged_notice.txt", "rtf/dialog_untagged_notice.rtf"}) {
        SCOPED_TRACE(fixture);
        const auto outcome = Import(Fixture(fixture));
        ASSERT_EQ(outcome.opened, ImportRun::OpenResult::Opened);
        ASSERT_EQ(outcome.messages.size(), 1u) << endtoend::MessagesText(outcome);
        EXPECT_EQ(outcome.messages[0].caption, "Warning");
        EXPECT_EQ(outcome.messages[0].text.rfind("This transcript contains records which were\n"
                                                 "not typed with the TAG option.",
                                                 0),
                  0u)
            << outcome.messages[0].text;
        EXPECT_EQ(outcome.records,
                  (std::vector<Record>{Record{"351", 0, "11111111", "", "", "1/5/1",
                                              {"AN|0|11111111"}},
                                       Record{"351", 0, "13333333", "", "", "1/5/3",
                                              {"AN|0|13333333"}}}));
    }
}

} // namespace

namespace {

// A whole Dialog session: the banners of the files, the prompts, and format 9 records of
// Derwent WPI (files 351 and 352) and MEDLINE (file 155) typed with TAG. The family table
// keeps one row per member; the captions MEDLINE's format prints inside its values are
// dropped; the record dates come from the basic patent and the entry dates.
TEST(EndToEndDialog, SessionOfDerwentWpiAndMedlineInFormat9)
{
    endtoend::ExpectCleanImport(
        Import(Fixture("dialog/session_dwpi_medline.txt")), "DialogTAG",
        {
            Record{"351", 0, "16412345", "2004-02-12", kDerwent, "1/9/1",
                   {
                       "AN|0|16412345",
                       "DNN|0|N2004-098765",
                       "PAX|0|ACME-N\nBETA-N",
                       "PA|0|ACME CORP\nBETA HAARTECHNIK GMBH",
                       "IN|0|SMITH J\nMUELLER H",
                       "CYC|0|033",
                       "NP|0|003",
                       "PRD|0|2002-07-23",
                       "PRAI|0|US 2002398765\t20020723",
                       // The states wrapped at the margin stay in their patent's row.
                       "DC|0|P28; X27",
                       // The classes and codes as label/value lists (shown as "-"), the
                       // abstract in paragraphs with its sections apart.
                       "IC|3|-",
                       "MC|3|-",
                       "NOV|0|A hair dryer has an ionising electrode (3) in its outlet nozzle (2) and "
                       "a filter (5) that slides out of the housing (1).",
                       "USE|0|For drying hair.",
                       "ADV|0|The filter is cleaned without tools.",
                       "AB|1|P:NOVELTYP:A hair dryer has an ionising electrode (3) in its outlet nozzle "
                       "(2) and a filter (5) that slides out of the housing (1).P:USEP:For drying "
                       "hair.P:ADVANTAGEP:The filter is cleaned without tools.",
                       "TI|0|Hair dryer with an ionising electrode in its outlet nozzle and a filter "
                       "that can be taken out for cleaning",
                       // One family member per row, the basic one ("B") first.
                       "PI|0|WO 200412345\tA1\t20040212\t200412\tEN\t45\tA45D-020/10\n"
                       "US 2004012345\tA1\t20040122\t200412\tEN\t12\tA45D-020/10\n"
                       "EP 1523456\tA1\t20050420\t200526\t\t\t",
                       "PNUM|0|WO 200412345",
                       "PDATE|0|2004-02-12",
                       "USPN|0|US 2004012345",
                       "ADT|0|WO 200412345\tA1\tWO 2003US12345\t20030722\n"
                       "US 2004012345\tA1\tUS 2002398765\t20020723\n"
                       "EP 1523456\tA1\tEP 2003764567\t20030722",
                       // The patent details' states, in the record's one DS item.
                       "DS|0|WO 200412345\tRW\tAT BE BG CH CY CZ DE DK EE ES FI FR GB GR HU IE IT\n"
                       "WO 200412345\tW\tAU CA CN JP KR US",
                   }},
            // File 352 is Derwent WPI too.
            Record{"352", 1, "16498765", "2005-03-31", kDerwent, "1/9/2",
                   {
                       "AN|0|16498765",
                       "PAX|0|GREE-N",
                       "PA|0|GREENTOOLS INC",
                       "IN|0|LARSEN P",
                       "CYC|0|001",
                       "NP|0|001",
                       "PRD|0|2003-09-15",
                       "PRAI|0|US 2003654321\t20030915",
                       "NOV|0|Garden shears have a ratchet (4) between the handles.",
                       "AB|1|P:NOVELTYP:Garden shears have a ratchet (4) between the handles.",
                       "TI|0|Garden shears with a ratchet that multiplies the force of the hand grip",
                       "PI|0|US 2005067890\tA1\t20050331\t200523\tEN\t9\tA01G-003/02",
                       "PNUM|0|US 2005067890",
                       "PDATE|0|2005-03-31",
                       "USPN|0|US 2005067890",
                       "ADT|0|US 2005067890\tA1\tUS 2003654321\t20030915",
                   }},
            // "(c) format only" gives no copyright.
            Record{"155", 2, "15012345", "2004-02-13", "", "2/9/1",
                   {
                       "AN|0|15012345",
                       "DN|0|PMID: 14962525",
                       "TI|0|Aspirin in the primary prevention of cardiovascular disease: a "
                       "meta-analysis of six randomised trials.",
                       "AU|0|Smith J\nJones M",
                       "CS|0|Department of Cardiology, University Hospital, Leeds, United Kingdom.",
                       "DT|0|Journal Article\nMeta-Analysis",
                       "LA|0|ENGLISH",
                       "AB|0|Low-dose aspirin reduced the risk of a first myocardial infarction by "
                       "a third in men, but it did not lower the risk of stroke.",
                       "CT|0|*Aspirin--therapeutic use--TU\n*Cardiovascular Diseases--prevention "
                       "and control--PC\nHumans\nPrimary Prevention",
                       "ED|0|Record Date Created: 20040213\nRecord Date Completed: 20040302",
                       "SO|0|Lancet. Feb 7 2004. v 363. no 9407. p 441-9. ",
                   }},
        });
}

// MEDLINE's accession line with the PubMed number after the accession number, and the source
// given whole in SO, wrapped onto an indented line: the number alone is the key, the PubMed
// number is DN, SO holds the whole citation.
TEST(EndToEndDialog, MedlineAccessionWithPubMedNumberAndWholeSource)
{
    endtoend::ExpectCleanImport(
        Import(Fixture("endtoend/dialog_medline_pmid.txt")), "DialogTAG",
        {
            Record{"155", 0, "15012345", "2004-02-18", "", "3/9/1",
                   {
                       "DN|0|PMID: 14987654",
                       "AN|0|15012345",
                       "TI|0|Low-dose aspirin and the risk of stroke in women.",
                       "AU|0|Brown A\nGreen C",
                       "CS|0|Department of Neurology, City Hospital, Leeds, United Kingdom.",
                       "DT|0|Journal Article",
                       "LA|0|ENGLISH",
                       "AB|0|Aspirin at a low dose did not lower the risk of stroke.",
                       "ED|0|Record Date Created: 20040218",
                       "SO|0|Lancet (England), Feb 14 2004, 363 (9408) p525-35, ISSN 0140-6736 "
                       "Journal Code: 2985213R",
                   }},
        });
}

} // namespace
