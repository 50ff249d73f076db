/*
 * Checks how the hits of a sequence search are read, each joined with the alignment data of the
 * result that names it. Hits and the query are both "seqrec" elements; the query gives no record,
 * but its length goes into the summary of every hit. A "resrec" gives no record either: it is tied
 * to a hit through the reference in its subject sequence, whether it stands before or after that
 * hit. The tests build small documents from the helpers below and compare the items in order, with
 * the QA summary as the last.
 */
#include "readers/xmlrecognizers/geneitrecognizer.h"

#include "readers/xmltesthelpers.h"

#include <gtest/gtest.h>

namespace {

using xmltest::ReadXml;
using List = std::vector<std::string>;

// The ID "query" is what sets this sequence apart from a hit. Its length of 300 then turns up in
// the summary of each hit in the same document.
const char* const kQuery = "<seqrec real_id='Q'><prop name='length'>300</prop>"
                           "<annot name='ID'>query</annot></seqrec>";

// The id is used twice: as real_id, which results refer to, and as the ID annotation, which
// becomes the hit's first item. Further content comes after it, so its items follow ID.
std::string Hit(const char* id, const char* content = "")
{
    return std::string("<seqrec real_id='") + id + "'><annot name='ID'>" + id + "</annot>" +
           content + "</seqrec>";
}

// The alignment goes in ahead of the sequence, directly under the result, so its properties become
// "res." items. Inside the subject sequence they would become "res.s." items.
std::string Result(const char* reference, const char* alignment = "")
{
    return std::string("<resrec>") + alignment + "<sequence role='subject'><seqrec_link seqrec_ref='" +
           reference + "'/></sequence></resrec>";
}

// The summary of a hit that no result names: the labels stay and their values are empty, except
// for the query's length. An empty length gives the form for a document without one.
std::string QA(const std::string& length)
{
    return "QA|0|Align len=  nt, Errors=, Identity= %, Similarity = %\nQuery len= " + length +
           " nt, pos=- nt (), Identity query= %, Nb gaps query= \nSubject len=  nt, pos=- nt (), "
           "Identity subj= %, Nb gaps subj= ";
}

} // namespace

TEST(GeneITRecognizer, ReadsTheHitsOfAResultFileWithTheirAlignments)
{
    const auto outcome = ReadXml(xmltest::Fixture("genomequest.xml"));
    ASSERT_TRUE(outcome.recognized);
    ASSERT_EQ(outcome.count, 2); // the query gives none, nor does the result record
    // The properties of a result are "res.", those of its query side "res.q." and of its subject
    // side "res.s.". QA is put together from them and from two lengths outside the result: 300 of
    // the query and 500 of the hit. The subject has no identity of its own here, so the summary
    // shows a bare "%" for it.
    const std::vector<xmltest::Record> expected = {
        {"Genome Quest", "GeneITXML", "AB000001", "", "", "", "Copyright GenomeQuest 2008", "",
         "Genome Quest",
         {
             "ID|0|AB000001",
             "DE|0|Homo sapiens gene for   receptor,\n      complete cds",
             "length|0|500",
             "organism|0|Homo sapiens",
             "SEQ|0|ACGTACGTACGTACGTACGTACGTACGTACGTACGTACGTACGTACGTAC\nGGGTTTAAACCC\n    ",
             "res.alignment_length|0|120",
             "res.Errs|0|3",
             "res.percentage_identity|0|97",
             "res.percentage_positive|0|98",
             "res.q.alignment_start|0|1",
             "res.q.alignment_end|0|120",
             "res.q.frame|0|+1",
             "res.q.percentage_identity|0|97",
             "res.q.gaps|0|0",
             "res.s.alignment_start|0|200",
             "res.s.alignment_end|0|319",
             "res.s.frame|0|-2",
             "res.s.gaps|0|1",
             "res.alignment|0|ACGTACGT\n|||| |||\nACGTTCGT",
             "QA|0|Align len= 120 nt, Errors=3, Identity= 97%, Similarity = 98%\n"
             "Query len= 300 nt, pos=1-120 nt (+1), Identity query= 97%, Nb gaps query= 0\n"
             "Subject len= 500 nt, pos=200-319 nt (-2), Identity subj= %, Nb gaps subj= 1",
         }},
        {"Genome Quest", "GeneITXML", "XY999999", "", "", "", "", "", "Genome Quest",
         {"ID|0|XY999999", "length|0|150", "SEQ|0|TTTTGGGGCCCCAAAA",
          "QA|0|Align len=  nt, Errors=, Identity= %, Similarity = %\n"
          "Query len= 300 nt, pos=- nt (), Identity query= %, Nb gaps query= \n"
          "Subject len= 150 nt, pos=- nt (), Identity subj= %, Nb gaps subj= "}},
    };
    EXPECT_EQ(outcome.records, expected);
    // Reading with the second argument set must give the very same records.
    EXPECT_EQ(ReadXml(xmltest::Fixture("genomequest.xml"), true).records, expected);
}

TEST(GeneITRecognizer, QueryLengthIsKeptWhereverTheQueryGivesIt)
{
    // In kQuery the length comes before the ID that marks the query; here it comes after. Either
    // order must leave the length available to the hits that follow.
    const std::string lengthAfterId = "<seqrec real_id='Q'><annot name='ID'>query</annot>"
                                      "<prop name='length'>420</prop></seqrec>";
    const auto outcome = ReadXml(xmltest::Document("bioworkflow", lengthAfterId + Hit("H1")));
    ASSERT_EQ(outcome.records.size(), 1u);
    EXPECT_EQ(outcome.records[0].items, (List{"ID|0|H1", QA("420")}));
}

TEST(GeneITRecognizer, LinksAreMadeOfWholeResultRecordsNamingAHit)
{
    // The value 7 marks the result that has to win. Results with 1 or 9 must leave no trace in the
    // first hit.
    const char* const alignment = "<prop name='Errs'>7</prop>";
    const struct {
        std::string body;
        List items; // of the first hit
    } cases[] = {
        // The subject of the result names the hit.
        {Hit("H1") + Result("H1", alignment), {"ID|0|H1", "res.Errs|0|7"}},
        // A link written as a start tag links too.
        {Hit("H1") + "<resrec><prop name='Errs'>7</prop><sequence role='subject'>"
                     "<seqrec_link seqrec_ref='H1'></seqrec_link></sequence></resrec>",
         {"ID|0|H1", "res.Errs|0|7"}},
        // A result naming the query sequence only is not the hit's.
        {Hit("H1") + "<resrec><prop name='Errs'>7</prop><sequence role='query'>"
                     "<seqrec_link seqrec_ref='H1'/></sequence></resrec>",
         {"ID|0|H1"}},
        // The last whole result naming the hit wins.
        {Hit("H1") + Result("H1", "<prop name='Errs'>1</prop>") + Result("H1", alignment),
         {"ID|0|H1", "res.Errs|0|7"}},
        // A result that comes before the hit it names links it too; a later one wins.
        {Result("H1", alignment) + Hit("H1"), {"ID|0|H1", "res.Errs|0|7"}},
        {Result("H1", "<prop name='Errs'>1</prop>") + Hit("H1") + Result("H1", alignment),
         {"ID|0|H1", "res.Errs|0|7"}},
        // A result cut short links nothing, and leaves the earlier link whole.
        {Hit("H1") + Result("H1", alignment) +
             "<resrec><prop name='Errs'>9</prop><sequence role='subject'><seqrec_link seqrec_ref='H1'/>",
         {"ID|0|H1", "res.Errs|0|7"}},
    };
    for (const auto& c : cases) {
        const auto outcome = ReadXml(xmltest::Document("bioworkflow", kQuery + c.body));
        ASSERT_GE(outcome.records.size(), 1u) << c.body;
        // A copy is taken because the outcome is const and the summary has to come off. Removing
        // the last entry of an empty vector is undefined, hence the check before it.
        List items = outcome.records[0].items;
        ASSERT_FALSE(items.empty());
        items.pop_back(); // the summary
        EXPECT_EQ(items, c.items) << c.body;
    }
}

TEST(GeneITRecognizer, AnEmptyIdNamesNoMissingReference)
{
    // One hit has no real_id and one has an empty one, and the two results refer in the same two
    // ways. If an empty id matched an empty reference, the hits would gain "res.Errs" items with 5
    // or 6.
    const std::string body = std::string(kQuery) +
                             "<seqrec><annot name='ID'>NOID</annot></seqrec>"
                             "<seqrec real_id=''><annot name='ID'>EMPTY</annot></seqrec>" +
                             "<resrec><prop name='Errs'>5</prop><sequence role='subject'>"
                             "<seqrec_link/></sequence></resrec>" +
                             "<resrec><prop name='Errs'>6</prop><sequence role='subject'>"
                             "<seqrec_link seqrec_ref=''/></sequence></resrec>";
    const auto outcome = ReadXml(xmltest::Document("bioworkflow", body));
    ASSERT_EQ(outcome.records.size(), 2u);
    for (const auto& record : outcome.records) {
        // Two items, ID and the summary, mean that neither result was linked.
        ASSERT_EQ(record.items.size(), 2u);
        EXPECT_EQ(record.items[1], QA("300"));
    }
}

TEST(GeneITRecognizer, ResiduesAreCutAfter8000)
{
    // A sequence of exactly 8000 letters stays whole and gets no note, while one of 9000 keeps its
    // first 8000 and has the note added. Different letters keep the two records from being
    // mistaken for each other.
    const std::string exact(8000, 'A');
    const std::string longer(9000, 'C');
    const auto outcome = ReadXml(xmltest::Document(
        "bioworkflow", Hit("H1", ("<seq>" + exact + "</seq>").c_str()) +
                           Hit("H2", ("<seq>" + longer + "</seq>").c_str())));
    ASSERT_EQ(outcome.records.size(), 2u);
    // Entry 0 is the ID item, so the sequence is entry 1.
    EXPECT_EQ(outcome.records[0].items[1], "SEQ|0|" + exact);
    EXPECT_EQ(outcome.records[1].items[1],
              "SEQ|0|" + std::string(8000, 'C') +
                  "\n\nSequence truncated... view record on GenomeQuest for full sequence.");
}

TEST(GeneITRecognizer, CopyrightAnnotationAndSubjectFrame)
{
    const auto outcome = ReadXml(xmltest::Document(
        "bioworkflow", Hit("H1", "<annot name='CC'>(c) GQ</annot><annot name=''>x</annot>") +
                           "<resrec><sequence role='subject'><seqrec_link seqrec_ref='H1'/>"
                           "<prop name='frame'>+3</prop><prop name='alignment_length'>77</prop>"
                           "</sequence></resrec>"));
    ASSERT_EQ(outcome.records.size(), 1u);
    EXPECT_EQ(outcome.records[0].copyright, "(c) GQ");
    // The hit gives no length of its own, so the summary takes the subject's alignment length, 77.
    // The query length stays blank because this document has no query.
    EXPECT_EQ(outcome.records[0].items,
              (List{"ID|0|H1", "res.s.frame|0|+3", "res.s.alignment_length|0|77",
                    "QA|0|Align len=  nt, Errors=, Identity= %, Similarity = %\n"
                    "Query len=  nt, pos=- nt (), Identity query= %, Nb gaps query= \n"
                    "Subject len= 77 nt, pos=- nt (+3), Identity subj= %, Nb gaps subj= "}));
}
