// XML exports of PatBase, Delphion, Questel-Orbit, IDdb and Thomson Pharma, and GenomeQuest,
// from the file to the analysed records with the definitions that come with the program.
#include "endtoendrun.h"

#include <gtest/gtest.h>

namespace {

using endtoend::Fixture;
using endtoend::Import;
using endtoend::Record;

// PatBase family records. PI lists all three publications of the first family, while USPN takes
// the two US numbers and PNUM the remaining EP 1566512. PRD is the earliest priority date, not the
// first one listed: of 2003-01-24 and 2002-11-07 in PR it is the second. The other family has no
// AN item and is expected with an empty identifier, yet its record date still agrees with PDATE,
// 2004-02-12.
TEST(EndToEndXml, PatBaseFamilies)
{
    // In an item line the tag, the type number and the value stand between bars. Within a value a
    // tab divides the columns of a row and a newline divides the rows. Dates in AP stay compact,
    // as 20040116, while those in PR and PI have hyphens. The hex escapes stand for single bytes,
    // and \xFC ends before the L only because L is no hexadecimal digit; a letter from A to F
    // there would be read as part of the escape.
    endtoend::ExpectCleanImport(
        Import(Fixture("xml/patbase.xml")), "XML",
        {
            Record{"PatBase", 0, "25730142", "2005-08-24", "", "",
                   {
                       "TI|0|Door hinge with self-closing damper",
                       "PA|0|HETTICH PAUL GMBH & CO KG\nBLUM GMBH JULIUS",
                       "PANS|0|HETTICH PAUL GMBH & CO",
                       "IN|0|M\xFCLLER HANS-PETER\nKROPF ANDREAS",
                       "IC|0|E05F 3/20\nE05D 11/10",
                       "EC|0|E05F3/20B",
                       "NCL|0|16/286",
                       "PR|0|DE200320001234U\t2003-01-24\nAT20020000456\t2002-11-07",
                       "PRD|0|2002-11-07",
                       "PI|0|EP 1566512\tA1\t2005-08-24\nUS 7251857\tB2\t2007-08-07\n"
                       "US 2006101617\tA\t2006-05-18",
                       "USPN|0|US 7251857\nUS 2006101617",
                       "PNUM|0|EP 1566512",
                       "PDATE|0|2005-08-24",
                       "AP|0|EP20040000873\t20040116\nUS20050540166\t20050119\n"
                       "JP20050500123\t20050119",
                       "DS|0|AT DE ES",
                       "AB|0|A hinge for furniture doors has a damper <10> that slows the door over "
                       "the last 20\xB0 & closes it.",
                       // Outside a ZIP archive the image stays the name of its file.
                       "IMG|0|EP1566512.gif",
                       "AN|0|25730142",
                   }},
            Record{"PatBase", 0, "", "2004-02-12", "", "",
                   {
                       "TI|0|Drawer slide",
                       "PI|0|WO 2004012345\tA2\t2004-02-12",
                       "PNUM|0|WO 2004012345",
                       "PDATE|0|2004-02-12",
                   }},
        });
}

// Delphion patents. Unlike in the PatBase records, the US number is expected under both PNUM and
// USPN, and the WO publication adds a second PNUM item instead of a line to the first. PRAI keeps
// its dates as 19970801 and 19970430, but PRD gives the earlier of them with hyphens, 1997-04-30.
// The record identifier carries the kind code, USRE37000E, which PNUM leaves off and PI puts in a
// column of its own.
TEST(EndToEndXml, DelphionPatents)
{
    // Type 1 marks the values written with P: before each paragraph, type 0 the plain ones. The
    // same tag can come out either way: AB is plain in the first patent and has paragraphs in the
    // second. CLM1 repeats CLM without the introductory words and ends before claim 2, so a change
    // to the claim text has to be made in both.
    endtoend::ExpectCleanImport(
        Import(Fixture("xml/delphion.xml")), "XML",
        {
            Record{"patent", 0, "US6123456B1", "", "", "",
                   {
                       "PNUM|0|US 6123456",
                       "TI|0|Method of coating optical fibres",
                       "IC|0|G02B 6/44\nC03C 25/10",
                       "NCL|0|427.163.2\n65",
                       "IN|0|Smith, John A.\nO'Brien, Mary",
                       "PA|0|Corning Incorporated",
                       "EXNAM|0|Hoffmann, John",
                       "PNUM|0|WO 9906789",
                       "PI|0|US 6123456\tB1\t20000919\nWO 9906789\tA1\t19990211",
                       "USPN|0|US 6123456",
                       "ANUM|0|US 09/123456",
                       "ADATE|0|19980727",
                       "PRAI|0|US 60/054321\t19970801\nGB 9716543.2\t19970430",
                       "PRD|0|1997-04-30",
                       "AB|0|A method of coating an optical fibre applies a primary & a secondary "
                       "coating.",
                       "CLM|1|P:What is claimed is:P:1. A method of coating comprising:"
                       "P:applying a primary coating;P:applying a secondary coating."
                       "P:2. The method of claim 1.",
                       "CLM1|1|P:1. A method of coating comprising:P:applying a primary coating;"
                       "P:applying a secondary coating.",
                   }},
            Record{"patent", 0, "USRE37000E", "", "", "",
                   {
                       "PNUM|0|US RE37000",
                       "PA|0|Acme Tools Inc.",
                       "PI|0|US RE37000\tE\t20001226",
                       "USPN|0|US RE37000",
                       "AB|1|P:AbstractP:A reissued wrench.",
                   }},
        });
}

// Questel FAMPAT documents. Here the two family members are divided between the number tags, EP
// 1566512 to PNUM and US 7251857 to USPN, while PI holds both with kind code and date. The second
// document has no family members, and then none of PNUM, USPN and PI is expected, not even as an
// empty item.
TEST(EndToEndXml, QuestelFampatDocuments)
{
    endtoend::ExpectCleanImport(
        Import(Fixture("xml/questel.xml")), "XML",
        {
            Record{"FAMPAT", 0, "", "", "(C) QUESTEL-ORBIT", "",
                   {
                       "TI|0|Hinge with damper for furniture",
                       "PA|0|HETTICH PAUL GMBH & CO KG\nBLUM JULIUS GMBH",
                       "AB|0|A hinge (1) has a linear damper that slows\nthe door.",
                       // The family members as publication lines of normalised numbers.
                       "PNUM|0|EP 1566512",
                       "USPN|0|US 7251857",
                       "PI|0|EP 1566512\tA1\t2005-08-24\nUS 7251857\tB2\t2007-08-07",
                       "IMG|0|EP1566512_1.gif",
                       "IMG|0|EP1566512_2.gif",
                   }},
            Record{"FAMPAT", 0, "", "", "(C) QUESTEL-ORBIT", "",
                   {"TI|0|Drawer runner", "IMG|0|DE10234567.gif"}},
        });
}

// IDdb drug and patent reports from a single file. The two kinds differ in the record's second
// value, 0 for Drug and 1 for Patent, and they use some tags differently: DS is a row of company,
// country, phase and indication for the drug, but a publication number with its states for the
// patent. In both, the record date is the one in UD. The patent's PRD is the earlier of its two
// priority dates, 2002-07-16 and not 2002-08-01.
TEST(EndToEndXml, IddbDrugsAndPatents)
{
    // Several items repeat the same facts in another shape, so they have to change together. The
    // companies in CO and LI return in COMP with their roles, and NOV, BIO and CL return as headed
    // paragraphs in AB. There the text of BIO is broken into two paragraphs before its bracket,
    // while the BIO item itself has it on one line.
    endtoend::ExpectCleanImport(
        Import(Fixture("xml/iddb.xml")), "XML",
        {
            Record{"Drug", 0, "12345", "2004-05-06", "", "",
                   {
                       "AN|0|12345",
                       "TI|0|Exampleprazole",
                       "SY|0|EX-4711",
                       "RN|0|123456-78-9",
                       "CO|0|Acme",
                       "LI|0|Nordpharma",
                       "COMP|0|Acme: Originator\nNordpharma (Big Pharma): Licensee",
                       "AC|0|Proton pump inhibitor\nH+/K+ ATPase inhibitor",
                       "IN|0|Gastric ulcer",
                       "WO|0|Phase III Clinical",
                       "LA|0|2004-05-06: New company; Phase change",
                       "PH|0|Gastric ulcer\tPhase III Clinical\tUS",
                       "DS|0|Acme\tUS\tPhase III Clinical\tGastric ulcer",
                       "SUM|0|Exampleprazole is a proton pump inhibitor.\nIt is in phase III.",
                       "URL|0|http://www.iddb.com/drugs/report?id=12345",
                       // The structure's PNG bytes became the record's picture.
                       "STR|4|0",
                       "UD|0|2004-05-06",
                   }},
            Record{"Patent", 1, "WO2004012345", "2004-06-15", "", "",
                   {
                       "AN|0|P-998877",
                       "AN|0|WO2004012345",
                       "PN|0|WO 2004012345",
                       "AC|0|Proton pump inhibitor",
                       "CL|0|Antiulcer",
                       "TI|0|New benzimidazoles useful for treating gastric ulcer",
                       "UD|0|2004-06-15",
                       "PA|0|Acme Pharma AG\nNordpharma AB",
                       "INV|0|Smith, J.\nDoe, A.",
                       "PI|0|WO 2004012345\tA1\t2004-02-05\nUS 5000000\tA\t1991-01-01",
                       "USPN|0|US 5000000",
                       "DS|0|WO 2004012345\t-\tAT BE CH",
                       "PRAI|0|GB 0216543\t2002-07-16\nUS 60/400000\t2002-08-01",
                       "PRD|0|2002-07-16",
                       "ABIN|0|New benzimidazoles inhibit gastric acid secretion.",
                       "NOV|0|Benzimidazoles of formula (I) are new.",
                       "BIO|0|Inhibit the proton pump (IC50 12 nM).",
                       "AB|1|P:Compound NameP:None GivenP:NoveltyP:Benzimidazoles of formula (I) "
                       "are new.P:BiologyP:Inhibit the proton pumpP:(IC50 12 nM).P:Classification"
                       "P:Antiulcer",
                       "URL|0|http://www.iddb.com/patents/report?id=P-998877",
                       "DR|0|Compound from patent WO 2004012345",
                       "ANUM|0|WO EP2003012345",
                       "ADATE|0|2003-07-10",
                   }},
        });
}

// A Thomson Pharma drug report whose one patent is expected in three forms. PAT is a short row of
// number, first priority date and type; PATL is the full row with assignee, title, both dates and
// inventors; PAP spells out labelled lines. The two dates are easily swapped: 2003-06-20 is the
// first priority and 2005-01-13 the publication.
TEST(EndToEndXml, ThomsonCustomDrug)
{
    // The record date is expected empty although the patent items contain dates, so none of those
    // may be taken for the date of the drug record.
    endtoend::ExpectCleanImport(
        Import(Fixture("xml/thomsoncustom.xml")), "XML",
        {
            Record{"Drug", 0, "778899", "", "", "",
                   {
                       "AN|0|778899",
                       "TI|0|Examplimab",
                       "TE|0|Monoclonal antibody",
                       "OV|1|P:SummaryP:Examplimab binds the receptor.",
                       "CAC|0|EXM-01\nEXM-02",
                       "FDA|0|Rheumatoid arthritis\nPsoriasis",
                       "LIN|1|P:Acme BiologicsP:Worldwide rights licensed in 2005.",
                       "PAT|0|WO2005001234\t2003-06-20\tComposition of matter",
                       "PATL|0|Acme Biologics\tAntibodies to the receptor\tWO2005001234\t"
                       "2003-06-20\t2005-01-13\tLee K; Brown P\tComposition of matter",
                       "PAP|0|Type: Composition of matter\nAssignee: Acme Biologics\n"
                       "Publication date: 2005-01-13\nFirst priority date: 2003-06-20\n"
                       "Title: Antibodies to the receptor\nInventors: Lee K; Brown P",
                   }},
        });
}

// GenomeQuest hits, one with an alignment and one without. QA is a fixed text with values set into
// it, and a missing value leaves its label and unit standing, as in Identity subj= % of the first
// hit. The second hit has no ALEN, PID or ALN item, but still gets a QA with the query length 300
// and its own length 150.
TEST(EndToEndXml, GenomeQuestHits)
{
    // The figures of the first hit agree with one another: subject positions 200 to 319 are 120
    // places, as are query positions 1 to 120, and both match ALEN. Blanks count in QA: an empty
    // gap number keeps the blank before the newline, but none is left at the very end of the text.
    // The first SEQ ends with a newline and the second does not.
    endtoend::ExpectCleanImport(
        Import(Fixture("xml/genomequest.xml")), "XML",
        {
            Record{"Genome Quest", 0, "AB000001", "", "Copyright GenomeQuest 2008", "",
                   {
                       "ID|0|AB000001",
                       "DE|0|Homo sapiens gene for receptor,\n complete cds",
                       "LEN|0|500",
                       "ORG|0|Homo sapiens",
                       "SEQ|0|ACGTACGTACGTACGTACGTACGTACGTACGTACGTACGTACGTACGTAC\nGGGTTTAAACCC\n",
                       "ALEN|0|120",
                       "PID|0|97",
                       "ALN|0|ACGTACGT\n|||| |||\nACGTTCGT",
                       "QA|0|Align len= 120 nt, Errors=3, Identity= 97%, Similarity = 98%\n"
                       "Query len= 300 nt, pos=1-120 nt (+1), Identity query= 97%, "
                       "Nb gaps query= 0\nSubject len= 500 nt, pos=200-319 nt (-2), "
                       "Identity subj= %, Nb gaps subj= 1",
                   }},
            Record{"Genome Quest", 0, "XY999999", "", "", "",
                   {
                       "ID|0|XY999999",
                       "LEN|0|150",
                       "SEQ|0|TTTTGGGGCCCCAAAA",
                       "QA|0|Align len= nt, Errors=, Identity= %, Similarity = %\n"
                       "Query len= 300 nt, pos=- nt (), Identity query= %, Nb gaps query= \n"
                       "Subject len= 150 nt, pos=- nt (), Identity subj= %, Nb gaps subj=",
                   }},
        });
}

} // namespace
