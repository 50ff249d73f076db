/*
 * Feeds XML exports through the shared XML test helpers and compares what comes out with records
 * and items written down as text. Two whole fixtures show complete records. The tables of
 * fragments then pin one rule each, and the last tests check that nothing is carried from one
 * patent to the next and how links are rebased. An item is compared as one string, its tag, a
 * number and its text parted by bars, and the lists compare in order, so a moved item fails just
 * as a changed one does.
 */
#include "readers/xmlrecognizers/iddbrecognizer.h"

#include "platform/gxapp.h"
#include "readers/xmltesthelpers.h"
#include "testfolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using xmltest::ItemsOf;
using xmltest::ReadXml;
using List = std::vector<std::string>;

// Wraps the fragment in a Drug element without an ID, which is why no list expected from it holds
// an AN item.
List DrugItems(const std::string& content)
{
    return ItemsOf("IDdbVorlin", "<Drug>" + content + "</Drug>");
}

// The same wrapping for a Patent, again without an ID and so without AN. A rule that differs
// between the two kinds of record can be tested with the same fragment in both.
List PatentItems(const std::string& content)
{
    return ItemsOf("IDdbVorlin", "<Patent>" + content + "</Patent>");
}

} // namespace

TEST(IDDBRecognizer, ReadsTheDrugsAndPatentsOfAnExport)
{
    const auto outcome = ReadXml(xmltest::Fixture("iddb.xml"));
    ASSERT_TRUE(outcome.recognized);
    ASSERT_EQ(outcome.count, 2);
    // A record starts with its database, taken from the element's name, and then its system.
    // Several items repeat one source in another shape: the company list gives CO and LI as well
    // as the COMP lines that join company, parent in brackets and relationship. In the patent, the
    // US line of PI also gives USPN, and PRD is the earlier of the two PRAI dates. No compound
    // name is known there, so AB says "None Given" and DR falls back to the patent's number.
    const std::vector<xmltest::Record> expected = {
        {"Drug", "IDdb XML", "", "", "12345", "2004-05-06", "", "", "",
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
             "STR|6|74 bytes PNG",
             "UD|0|2004-05-06",
         }},
        {"Patent", "IDdb XML", "", "", "WO2004012345", "2004-06-15", "", "", "",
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
             "AB|2|P1:Compound Name|P0:None Given|P1:Novelty|P0:Benzimidazoles of formula (I) "
             "are new.|P1:Biology|P0:Inhibit the proton pump|P0:(IC50 12 nM).|"
             "P1:Classification|P0:Antiulcer|",
             "URL|0|http://www.iddb.com/patents/report?id=P-998877",
             "DR|0|Compound from patent WO 2004012345",
             "ANUM|0|WO EP2003012345",
             "ADATE|0|2003-07-10",
         }},
    };
    EXPECT_EQ(outcome.records, expected);
    // The expected list is the same in content and order, so the second argument may not change
    // what any record holds.
    EXPECT_EQ(ReadXml(xmltest::Fixture("iddb.xml"), true).records, expected);
}

TEST(IDDBRecognizer, ThomsonCustomSection)
{
    const auto outcome = ReadXml(xmltest::Fixture("thomsoncustom.xml"));
    // Stops the test here on a wrong count, because the next lines index the first record
    // unchecked.
    ASSERT_EQ(outcome.count, 1);
    EXPECT_EQ(outcome.records[0].system, "ThomsonCustomVorlinVL");
    // PATL puts one patent on a single line parted by tabs: assignee, title, number, first
    // priority date, publication date, inventors, type. PAP shows the same patent as labelled
    // lines, which helps to tell the two dates apart: 2003-06-20 is the priority and 2005-01-13
    // the publication. PAT keeps just number, priority date and type.
    EXPECT_EQ(outcome.records[0].items,
              (List{
                  "AN|0|778899",
                  "TI|0|Examplimab",
                  "TE|0|Monoclonal antibody",
                  "OV|2|P1:Summary|P0:Examplimab binds the receptor.|",
                  "CAC|0|EXM-01\nEXM-02",
                  "FDA|0|Rheumatoid arthritis\nPsoriasis",
                  "LIN|2|P4:Acme Biologics|P0:Worldwide rights licensed in 2005.|",
                  "PAT|0|WO2005001234\t2003-06-20\tComposition of matter",
                  "PATL|0|Acme Biologics\tAntibodies to the receptor\tWO2005001234\t2003-06-20\t"
                  "2005-01-13\tLee K; Brown P\tComposition of matter",
                  "PAP|0|Type: Composition of matter\nAssignee: Acme Biologics\n"
                  "Publication date: 2005-01-13\nFirst priority date: 2003-06-20\n"
                  "Title: Antibodies to the receptor\nInventors: Lee K; Brown P",
              }));
}

TEST(IDDBRecognizer, RootNamesTheSystemAndRecordNamesTheDatabase)
{
    // Two of the roots report the common system name "IDdb XML", while ThomsonCustomVorlinVL is
    // reported under its own name. The database is the record element's name exactly as written,
    // so "drug" stays in lower case.
    const struct {
        const char* root;
        const char* record;
        const char* system;
        const char* database;
        List items;
    } cases[] = {
        {"ThomsonCustomVorlinVL", "<Drug ID='1'></Drug>", "ThomsonCustomVorlinVL", "Drug", {"AN|0|1"}},
        {"IDdbVorlin", "<Drug ID='1'></Drug>", "IDdb XML", "Drug", {"AN|0|1"}},
        {"ThomsonPharmaVorlin", "<Patent ID='2'></Patent>", "IDdb XML", "Patent", {"AN|0|2"}},
        // The walk's own names are exact: a lower-case drug is a Drug without AN.
        {"IDdbVorlin", "<drug ID='3'><DrugName>N</DrugName></drug>", "IDdb XML", "drug", {"TI|0|N"}},
        {"IDdbVorlin", "<Drug><DrugName>N</DrugName></Drug>", "IDdb XML", "Drug", {"TI|0|N"}},
    };
    for (const auto& c : cases) {
        const auto outcome = ReadXml(xmltest::Document(c.root, c.record));
        ASSERT_EQ(outcome.records.size(), 1u) << c.record;
        EXPECT_EQ(outcome.records[0].system, c.system);
        EXPECT_EQ(outcome.records[0].database, c.database);
        EXPECT_EQ(outcome.records[0].items, c.items) << c.record;
    }
    // An empty-element Drug is no record.
    EXPECT_EQ(ReadXml(xmltest::Document("IDdbVorlin", "<Drug ID='4'/>")).count, 0);
}

// Repeated names share one TI item, even with a Summary between them, and TI keeps the place of
// the first name. A synonym equal to a name already held is dropped, unless its type is CAS RN,
// which sends it to RN instead. A parent company that differs from the company in case alone is
// not shown, so Acme with parent ACME gives just "Acme" in COMP. A development entry that has
// nothing but a company gives no item.
TEST(IDDBRecognizer, DrugEdgeCases)
{
    const struct {
        const char* content;
        List items;
    } cases[] = {
        {"<DrugName>A</DrugName><DrugName>B</DrugName>", {"TI|0|A\nB"}},
        {"<DrugName>A</DrugName><Summary><para>S</para></Summary><DrugName>B</DrugName>",
         {"TI|0|A\nB", "SUM|0|S"}},
        {"<DrugName>A</DrugName><DrugSynonymList><Synonym><SynonymName>A</SynonymName>"
         "<SynonymType>CAS RN</SynonymType></Synonym><Synonym><SynonymName>A</SynonymName>"
         "</Synonym></DrugSynonymList>",
         {"TI|0|A", "RN|0|A"}},
        {"<DrugCompanyList><DrugCompany><CompanyName>Acme</CompanyName><ParentName>ACME</ParentName>"
         "</DrugCompany><DrugCompany><CompanyName>Acme</CompanyName><DrugCompanyRelationship>"
         "Licensee</DrugCompanyRelationship></DrugCompany></DrugCompanyList>",
         {"CO|0|Acme", "LI|0|Acme", "COMP|0|Acme\nAcme: Licensee"}},
        {"<DrugDevelopmentList><DrugDevelopment><CurrDevCompanyName>Acme</CurrDevCompanyName>"
         "</DrugDevelopment></DrugDevelopmentList>",
         {}},
        {"<URLLink>HTTP://a/b</URLLink>", {"URL|0|HTTP://a/b"}},
        {"<URLLink> a/b\n</URLLink>", {"URL|0|http://a/b"}},
        {"<StructurePNG>89504E47</StructurePNG>", {"STR|6|4 bytes PNG"}},
        {"<StructurePNG>89504E4</StructurePNG>", {"STR|6|3 bytes PNG"}},
        {"<StructurePNG>8</StructurePNG>", {}},
        {"<StructurePNG>8950\r\n4E 47\n</StructurePNG>", {"STR|6|4 bytes PNG"}},
        {"<DrugSynonymList/><Custom/><DrugName>After</DrugName>", {"TI|0|After"}},
        {"<Wrapper><HighestDevStatus>Launched </HighestDevStatus></Wrapper>", {"WO|0|Launched"}},
        {"<UpdateDate>20040506 10:00</UpdateDate>", {"UD|0|2004-05-06"}},
        {"<UpdateDate>whenever</UpdateDate>", {"UD|0|whenever"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DrugItems(c.content), c.items) << c.content;
}

// EnhancedTitle wins over Title in either order, and the first EnhancedTitle is the one kept.
// AssigneeList is split at semicolons, and its blank parts are dropped. A PatentCitation inside an
// element such as Generic is skipped with its title.
TEST(IDDBRecognizer, PatentEdgeCases)
{
    const struct {
        const char* content;
        List items;
    } cases[] = {
        {"<PatentCitation><EnhancedTitle>T2</EnhancedTitle><Title>T1</Title></PatentCitation>",
         {"TI|0|T2"}},
        {"<PatentCitation><Title>T1</Title><EnhancedTitle>T2</EnhancedTitle>"
         "<EnhancedTitle>T3</EnhancedTitle><UpdateDate>20040101</UpdateDate>"
         "<AddedDate>20050101</AddedDate></PatentCitation>",
         {"TI|0|T2", "UD|0|2005-01-01"}},
        {"<PublicationList><Publication><PublicationCountry>EP</PublicationCountry>"
         "<PublicationStatusCode>A1</PublicationStatusCode><PublicationDate>20000101"
         "</PublicationDate></Publication></PublicationList>",
         {"PI|0|EP\tA1\t2000-01-01"}},
        {"<InventorsAbstract><subtitle>Use</subtitle><para>Ulcers.</para></InventorsAbstract>",
         {"ABIN|2|P1:Use|P0:Ulcers.|"}},
        {"<InventorsAbstract/>", {}},
        {"<AssigneeList>Smith, J.; ;Doe, A.;</AssigneeList>", {"PA|0|Smith, J.\nDoe, A."}},
        {"<Generic><PatentCitation><Title>skipped</Title></PatentCitation></Generic>", {}},
        {"<PatentDetail><ApplicationNumber>123</ApplicationNumber></PatentDetail>",
         {"ANUM|0|123"}},
        {"<PFA><CompoundName><para>Exampleprazole</para></CompoundName></PFA>",
         {"DR|0|Exampleprazole", "AB|2|P1:Compound Name|P0:Exampleprazole|"}},
        {"<URLLink>www.iddb.com/p?id=1 </URLLink>", {"URL|0|www.iddb.com/p?id=1"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PatentItems(c.content), c.items) << c.content;
}

// The number found in the first patent's citation gives both PN and the fallback text in DR. The
// second patent has no citation, so if that number outlived its record, a DR item would turn up
// beside AN here.
TEST(IDDBRecognizer, CitationPublicationNamesOnlyItsOwnRecord)
{
    const auto outcome = ReadXml(xmltest::Document(
        "IDdbVorlin",
        "<Patent><PatentCitation><Publication><PublicationCountry>US</PublicationCountry>"
        "<PublicationNumber>5000000</PublicationNumber></Publication></PatentCitation></Patent>"
        "<Patent ID='2'></Patent>"));
    ASSERT_EQ(outcome.records.size(), 2u);
    EXPECT_EQ(outcome.records[0].items,
              (List{"PN|0|US 5000000", "DR|0|Compound from patent US 5000000"}));
    EXPECT_EQ(outcome.records[1].items, (List{"AN|0|2"}));
}

TEST(IDDBRecognizer, LinkBaseOfTheSiteRewritesDrugLinksOnly)
{
    // Everything up to the last slash is replaced by the base, and a slash is added if the base
    // lacks one. A link without a slash comes back unchanged.
    EXPECT_EQ(IDDBRecognizer::RebaseLink("http://a/b/c?id=1", "base/"), "base/c?id=1");
    EXPECT_EQ(IDDBRecognizer::RebaseLink("http://a/b/c?id=1", "http://intra/iddb"),
              "http://intra/iddb/c?id=1");
    EXPECT_EQ(IDDBRecognizer::RebaseLink("nolink", "base/"), "nolink");

    const TestFolder folder;
    // The setting has to be on disk before the application object is built on this folder.
    folder.Write("site.ini", "[Database]\r\nIDdbLinkBase=http://intra/iddb/\r\n");
    // Nothing uses this object by name. It has to stay alive while the export is read, since the
    // link base reaches the recogniser through it and not as an argument. Being declared after the
    // folder, it is also destroyed before it.
    gxApp app(folder.Path().string(), folder.File("user.ini"));
    const std::string body = "<Drug><URLLink>http://www.iddb.com/drugs/report?id=1</URLLink></Drug>"
                             "<Patent><URLLink>http://www.iddb.com/patents/report?id=2</URLLink></Patent>";
    // Both records are read in one pass under the same setting, so the patent's unchanged link
    // shows that the base applies to drugs alone.
    const auto outcome = ReadXml(xmltest::Document("IDdbVorlin", body));
    ASSERT_EQ(outcome.records.size(), 2u);
    EXPECT_EQ(outcome.records[0].items, (List{"URL|0|http://intra/iddb/report?id=1"}));
    EXPECT_EQ(outcome.records[1].items, (List{"URL|0|http://www.iddb.com/patents/report?id=2"}));
}
