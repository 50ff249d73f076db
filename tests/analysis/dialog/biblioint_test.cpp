// The source reference of bibliographic records: the parts "BIB:SO" and "BIB:Part" store,
// and the "SO" item that BiblioInt's Finish writes from them.

#include "analysis/dialog/biblioint.h"
#include "records/document/tagdoc.h"
#include "records/document/tagitem.h"
#include "steptesthelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Lines = std::vector<std::string>;

namespace {

// Runs a step that stores into the intermediate instead of the record. The record made here must
// still be empty afterwards, because the gathered parts reach a record through Finish. The text is
// taken by value, so the step may edit its own copy.
bool RunIntermediate(const char* name, AnalysisIntermediate* intermediate, std::string text,
                     const char* arg)
{
    IntermediateStepFn step = IntermediateStep(name);
    // EXPECT and not ASSERT, as an ASSERT cannot be used in a function that returns a value. An
    // unknown name gives false, so the callers that check the result fail too.
    EXPECT_NE(step, nullptr) << name;
    TagDoc record;
    const bool consumed = step ? step(&record, intermediate, "SO", text, arg) : false;
    EXPECT_TRUE(record.Items().empty()) << name;
    return consumed;
}

// The parts in member order, for comparing a whole intermediate at once.
std::vector<std::string> Parts(const BiblioInt& b)
{
    return {b.journal, b.coverDate, b.pubDate, b.pubYear, b.volume, b.issue,
            b.pages,   b.confName,  b.confLocation, b.confDate, b.note};
}

// The values are used as indexes, so their order must match Parts and the columns of the Finish
// table below. NT is 10, which makes the 11 in Only the number of parts; a part added here needs a
// longer vector there.
enum Part { JN, CoverDate, PubDate, PubYear, VO, IS, PG, CName, CLoc, CDate, NT };

// An empty value gives eleven empty strings whichever part is named, so Only(JN, "") in the tables
// means that no part was stored.
std::vector<std::string> Only(Part part, const std::string& value)
{
    std::vector<std::string> parts(11);
    parts[part] = value;
    return parts;
}

} // namespace

TEST(BibSo, TheSubFieldLabelChoosesThePart)
{
    // The label is matched without regard to case. A journal is cut at its first tab, which drops
    // the short title, and a line feed inside a volume becomes a comma. PY goes to pubDate here,
    // while the PY argument of BIB:Part goes to pubYear. The row without a label shows empty parts
    // because its text goes to citation, which Parts leaves out.
    const struct {
        const char* text;
        std::vector<std::string> parts;
    } cases[] = {
        {"<JN> Journal of Tests\tJ TEST", Only(JN, "Journal of Tests")},
        {"<jn>\tonly after a tab", Only(JN, "")}, // cut at the tab: nothing left
        {"<VO> 12\n3", Only(VO, "12,3")},
        {"<PY> 1999", Only(PubDate, "1999")},
        {"<I1> 4", Only(IS, "4")},
        {"<PG>\n\n100-110", Only(PG, "100-110")},
        {"<XX> other", Only(JN, "")},
        {"no label", Only(JN, "")},
        {"<PY>", Only(JN, "")},
    };
    for (const auto& c : cases) {
        BiblioInt biblio;
        EXPECT_TRUE(RunIntermediate("BIB:SO", &biblio, c.text, ""));
        EXPECT_EQ(Parts(biblio), c.parts) << c.text;
    }
}

// A source without a sub-field label is the citation given whole, its wrapped lines one text;
// it comes first in SO, the parts on a line after it.
TEST(BibSo, ASourceWithoutSubFieldLabelIsTheWholeCitation)
{
    BiblioInt biblio;
    EXPECT_TRUE(RunIntermediate("BIB:SO", &biblio,
                                "Lancet (England), Feb 14 2004, ISSN\n    0140-6736  Journal Code: 2985213R",
                                ""));
    EXPECT_EQ(biblio.citation, "Lancet (England), Feb 14 2004, ISSN 0140-6736 Journal Code: 2985213R");
    TagDoc alone;
    EXPECT_TRUE(biblio.Finish(&alone));
    ASSERT_NE(alone.FindItem("SO"), nullptr);
    EXPECT_STREQ(alone.FindItem("SO")->GetString(),
                 "Lancet (England), Feb 14 2004, ISSN 0140-6736 Journal Code: 2985213R");
    BiblioInt both;
    RunIntermediate("BIB:SO", &both, "Gut, 2004", "");
    RunIntermediate("BIB:SO", &both, "<PG> 201-206", "");
    TagDoc record;
    both.Finish(&record);
    ASSERT_NE(record.FindItem("SO"), nullptr);
    EXPECT_STREQ(record.FindItem("SO")->GetString(), "Gut, 2004\np 201-206. ");
}

TEST(BibSo, AJournalCutToNothingKeepsTheEarlierOne)
{
    BiblioInt biblio;
    RunIntermediate("BIB:SO", &biblio, "<JN> First", "");
    // The text is cut at the tab before it is stored, and the empty result does not overwrite
    // First.
    RunIntermediate("BIB:SO", &biblio, "<JN>\tSecond", "");
    EXPECT_EQ(biblio.journal, "First");
}

TEST(BibPart, TheArgumentChoosesThePart)
{
    // A tab in a journal stays here, unlike in BIB:SO. CDATE serves two parts: the label Cover
    // Date sends the value to coverDate, while CONF DATE or no label sends it to confDate. For PY
    // the label PY1 or none is accepted and PY2 is dropped, so a second year cannot overwrite the
    // first.
    const struct {
        const char* text;
        const char* arg;
        std::vector<std::string> parts;
    } cases[] = {
        {"Journal\tof Tests", "JN", Only(JN, "Journal\tof Tests")},
        {"12\n3", "vo", Only(VO, "12,3")},
        {"1999", "PY", Only(PubYear, "1999")},
        {"<PY1> 1999", "PY", Only(PubYear, "1999")},
        {"<PY2> 2000", "PY", Only(JN, "")}, // another year label stores nothing
        {"5 Jan 1999", "PD", Only(PubDate, "5 Jan 1999")},
        {"4", "IS", Only(IS, "4")},
        {"100-110", "PG", Only(PG, "100-110")},
        {"A note", "NT", Only(NT, "A note")},
        {"Congress", "CNAME", Only(CName, "Congress")},
        {"Paris", "CLOC", Only(CLoc, "Paris")},
        {"<Cover Date> Spring", "CDATE", Only(CoverDate, "Spring")},
        {"<CONF DATE> 5-7 June", "CDATE", Only(CDate, "5-7 June")},
        {"5-7 June", "CDATE", Only(CDate, "5-7 June")},
        {"anything", "XX", Only(JN, "")},
        {"<NT>", "NT", Only(JN, "")},
    };
    for (const auto& c : cases) {
        BiblioInt biblio;
        EXPECT_TRUE(RunIntermediate("BIB:Part", &biblio, c.text, c.arg));
        EXPECT_EQ(Parts(biblio), c.parts) << c.text << " / " << c.arg;
    }
}

TEST(BibPart, ALaterFieldReplacesTheEarlierValue)
{
    BiblioInt biblio;
    RunIntermediate("BIB:Part", &biblio, "first", "NT");
    RunIntermediate("BIB:Part", &biblio, "second", "NT");
    EXPECT_EQ(biblio.note, "second");
}

namespace {

// Stands for the intermediate of some other kind of record. The steps get a base pointer, so they
// must check the type before they touch a BiblioInt member.
class OtherIntermediate : public AnalysisIntermediate {
public:
    bool Finish(TagDoc*) override { return true; }
};

} // namespace

TEST(BibliographicSteps, AnotherIntermediateIsLeftAloneAndTheFieldConsumed)
{
    OtherIntermediate other;
    EXPECT_TRUE(RunIntermediate("BIB:SO", &other, "<JN> Journal", ""));
    EXPECT_TRUE(RunIntermediate("BIB:Part", &other, "Journal", "JN"));
    EXPECT_TRUE(RunIntermediate("BIB:Part", nullptr, "Journal", "JN"));
}

TEST(BiblioIntFinish, WritesTheSourceItem)
{
    // pubYear is used only when there is no pubDate. The prefixes v, no and p are set before a
    // value that starts with a digit, so Suppl, Spring and e12 stand bare. Conference and note
    // start a new line only when something precedes them: the note after Paris gets a line feed,
    // the note on its own does not.
    const struct {
        std::vector<std::string> parts;
        const char* source;
    } cases[] = {
        {{"J Test", "", "", "1999", "12", "3", "100-110", "", "", "", ""},
         "J Test. 1999. v 12. no 3. p 100-110. "},
        {{"J Test", "", "5 Jan 1999", "1999", "Suppl", "Spring", "e12", "", "", "", ""},
         "J Test. 5 Jan 1999. Suppl. Spring. e12. "},
        {{"", "", "", "", "", "", "", "", "", "", "A note"}, "A note. "},
        {{"", "Spring", "1999", "", "", "", "", "", "", "", ""}, "Spring 1999. "},
        {{"", "Spring", "", "", "2", "", "", "", "", "", ""}, "v 2. "}, // a cover date needs a date
        {{"J", "", "", "", "", "", "", "Congress", "Paris", "5-7 June", "Note"},
         "J. \nCongress. Paris. 5-7 June. \nNote. "},
        {{"", "", "", "", "", "", "", "", "Paris", "", "Note"}, "Paris. \nNote. "},
    };
    for (const auto& c : cases) {
        BiblioInt biblio;
        biblio.journal = c.parts[JN];
        biblio.coverDate = c.parts[CoverDate];
        biblio.pubDate = c.parts[PubDate];
        biblio.pubYear = c.parts[PubYear];
        biblio.volume = c.parts[VO];
        biblio.issue = c.parts[IS];
        biblio.pages = c.parts[PG];
        biblio.confName = c.parts[CName];
        biblio.confLocation = c.parts[CLoc];
        biblio.confDate = c.parts[CDate];
        biblio.note = c.parts[NT];
        TagDoc record;
        EXPECT_TRUE(biblio.Finish(&record));
        EXPECT_EQ(ItemLines(record), (Lines{std::string("SO|0|") + c.source}));
    }
}

TEST(BiblioIntFinish, NothingGatheredWritesNothing)
{
    BiblioInt biblio;
    TagDoc record;
    // Finish returns true even with nothing to write, so its result does not tell whether an item
    // was made; written stays false in that case.
    EXPECT_TRUE(biblio.Finish(&record));
    EXPECT_TRUE(record.Items().empty());
    EXPECT_FALSE(biblio.written);
}

TEST(BiblioIntFinish, FieldsThroughTheStepsGiveTheSourceOfTheRecord)
{
    std::unique_ptr<AnalysisIntermediate> intermediate = NewBiblioInt();
    // The steps quietly consume fields for an intermediate of another type, so a wrong type from
    // NewBiblioInt would otherwise show only as a missing item at the end.
    ASSERT_NE(dynamic_cast<BiblioInt*>(intermediate.get()), nullptr);
    RunIntermediate("BIB:SO", intermediate.get(), "<JN> Journal of Tests\tJ TEST", "");
    RunIntermediate("BIB:Part", intermediate.get(), "1999", "PY");
    RunIntermediate("BIB:SO", intermediate.get(), "<VO> 12", "");
    RunIntermediate("BIB:SO", intermediate.get(), "<I1> 3", "");
    RunIntermediate("BIB:SO", intermediate.get(), "<PG> 100-110", "");
    TagDoc record;
    intermediate->Finish(&record);
    EXPECT_EQ(ItemLines(record),
              (Lines{"SO|0|Journal of Tests. 1999. v 12. no 3. p 100-110. "}));
}
