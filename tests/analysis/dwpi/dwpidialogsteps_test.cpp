// The Dialog DWPI steps: field text and output tag in, consumed flag, rewritten text, the
// items written at once and those the intermediate writes when the record is finished.

#include "dwpisteptesthelpers.h"

#include <gtest/gtest.h>

using dwpitest::Items;
using dwpitest::Lines;
using dwpitest::RunIntermediate;

namespace {

class OtherIntermediate : public AnalysisIntermediate {
public:
    bool Finish(TagDoc*) override { return true; }
};

// The record after the step and after the intermediate's Finish.
struct Analysed {
    bool consumed = false;
    std::string text;
    Lines direct;   // written by the step
    Lines finished; // written by Finish afterwards
};

Analysed Analyse(const char* step, const std::string& tag, std::string text)
{
    DwpiIntermediate im;
    TagDoc record;
    Analysed out;
    out.consumed = RunIntermediate(step, record, &im, tag, text);
    out.text = text;
    out.direct = Items(record);
    TagDoc finished;
    im.Finish(&finished);
    out.finished = Items(finished);
    return out;
}

} // namespace

TEST(WpidiPi, FamilyTableWithApplicationsPutsTheBasicPatentFirst)
{
    const Analysed a = Analyse("WPIDI:PI", "PI",
                               "EP 1234567\tA1\t20050105\tEP 2003-775123\tA\t20031007\t200503\t\n"
                               "US 6789012 \tB1\t20040914\tUS 2002-123456\tA\t20020101\t200461\tB\n"
                               "\t\t\tUS 2001-987654\tA\t20010505\t\t\n"
                               "EP1234567\tA1\t\t\t\t\t200504\t");
    EXPECT_TRUE(a.consumed);
    EXPECT_TRUE(a.direct.empty());
    EXPECT_EQ(a.finished,
              (Lines{"PI|0|US 6789012\tB1\t20040914\t200461\t\t\t\n"
                     "EP 1234567\tA1\t20050105\t200504\t\t\t",
                     "PNUM|0|US 6789012", "PDATE|0|2004-09-14", "USPN|0|US 6789012",
                     "ADT|0|EP 1234567\tA1\tEP 2003-775123\t20031007\n"
                     "US 6789012\tB1\tUS 2002-123456\t20020101\n"
                     " \t \tUS 2001-987654\t20010505"}));
}

TEST(WpidiPi, OutputTagPnReadsPatentsOnly)
{
    const Analysed a = Analyse("WPIDI:PI", "PN",
                               "US 6789012\tB1\t20040914\t200461\n"
                               "EP 1234567\tA1\t20050105\t200503\tB");
    EXPECT_TRUE(a.consumed);
    EXPECT_EQ(a.finished, (Lines{"PI|0|EP 1234567\tA1\t20050105\t200503\t\t\t\n"
                                 "US 6789012\tB1\t20040914\t200461\t\t\t",
                                 "PNUM|0|EP 1234567", "PDATE|0|2005-01-05",
                                 "USPN|0|US 6789012"}));
}

// The table tells its form, whatever the rule's tag: rows of five cells are patents alone,
// a row of more cells makes the table one of the 8-cell form.
TEST(WpidiPi, TheTableTellsItsForm)
{
    const Analysed patents = Analyse("WPIDI:PI", "PI",
                                     "US 6789012\tB1\t20040914\t200461\t\n"
                                     "EP 1234567\tA1\t20050105\t200503\tB");
    EXPECT_EQ(patents.finished, (Lines{"PI|0|EP 1234567\tA1\t20050105\t200503\t\t\t\n"
                                       "US 6789012\tB1\t20040914\t200461\t\t\t",
                                       "PNUM|0|EP 1234567", "PDATE|0|2005-01-05",
                                       "USPN|0|US 6789012"}));
    const Analysed withApplications =
        Analyse("WPIDI:PI", "PN", "US 6789012\tB1\t20040914\tUS 2002-123456\tA\t20020101\t200461\tB");
    EXPECT_EQ(withApplications.finished,
              (Lines{"PI|0|US 6789012\tB1\t20040914\t200461\t\t\t", "PNUM|0|US 6789012",
                     "PDATE|0|2004-09-14", "USPN|0|US 6789012",
                     "ADT|0|US 6789012\tB1\tUS 2002-123456\t20020101"}));
}

TEST(WpidiPi, SubFieldsAndShortTexts)
{
    const struct {
        std::string text;
        Lines direct;
    } cases[] = {
        {"<NO. PATENTS> 003", {}},
        {"ab", {}},
        {"", {}},
        // The priorities go through WPIDI:PRAI; the earliest date wins whatever its place.
        {"<PRIORITY> 2002US-123456\tA\t20020101\n1998US-654321\tA\t19980303",
         {"PRD|0|1998-03-03", "PRAI|0|US 2002-123456\t20020101\nUS 1998-654321\t19980303"}},
        {"<PRIORITY> \t\t", {}},
    };
    for (const auto& c : cases) {
        const Analysed a = Analyse("WPIDI:PI", "PI", c.text);
        EXPECT_TRUE(a.consumed) << c.text;
        EXPECT_EQ(a.direct, c.direct) << c.text;
        EXPECT_TRUE(a.finished.empty()) << c.text;
    }
}

TEST(WpidiPi, AnotherFamilysIntermediateGetsNothing)
{
    OtherIntermediate other;
    TagDoc record;
    std::string text = "US 6789012\tB1\t20040914\t\t\t\t200461\tB";
    EXPECT_TRUE(RunIntermediate("WPIDI:PI", record, &other, "PI", text));
    EXPECT_TRUE(record.Items().empty());
    EXPECT_TRUE(other.imData.empty());
}

TEST(WpidiTi, TitleOrAlternativeTitleByTagAndLabel)
{
    const struct {
        const char* tag;
        std::string text;
        Lines finished;
    } cases[] = {
        {"TI", "Clamp\tfor  panels", {"TI|0|Clamp for panels"}},
        {"TI", "<ALT> Other title", {"TI|0|Other title"}},
        {"TD", "<X> Tab\there", {"TI|0|<X> Tab here"}},
        {"AB", "Not a title", {}},
    };
    for (const auto& c : cases) {
        const Analysed a = Analyse("WPIDI:TI", c.tag, c.text);
        EXPECT_TRUE(a.consumed) << c.tag;
        EXPECT_TRUE(a.direct.empty()) << c.tag;
        EXPECT_EQ(a.finished, c.finished) << c.tag << " " << c.text;
    }
    // A title wins over an alternative one, whichever field comes first.
    DwpiIntermediate im;
    TagDoc record;
    std::string alt = "<TF> Alternative";
    std::string title = "Main title";
    RunIntermediate("WPIDI:TI", record, &im, "TI", alt);
    RunIntermediate("WPIDI:TI", record, &im, "TI", title);
    im.Finish(&record);
    EXPECT_EQ(Items(record), Lines{"TI|0|Main title"});

    OtherIntermediate other;
    std::string text = "Clamp";
    EXPECT_FALSE(RunIntermediate("WPIDI:TI", record, &other, "TI", text));
}

TEST(WpidiPrai, LinesOfNumberAndDateWithTheEarliestDate)
{
    const struct {
        std::string text;
        bool consumed;
        std::string rewritten;
        Lines items;
    } cases[] = {
        {"", true, "", {}},
        // A number the normaliser does not take stays as it is; a date that is none is kept
        // in its line but not compared.
        {"2003US-123456\tA\t20030115\n1998EP-98765\tA\t19980720\n2001DE-5\t\t20011399", false,
         "US 2003-123456\t20030115\nEP 1998-98765\t19980720\n2001DE-5\t20011399",
         {"PRD|0|1998-07-20"}},
        {"US 2003-123456", false, "US 2003-123456\t", {}},
        {"\t\t20030115\n\t\t", false, "\t20030115", {"PRD|0|2003-01-15"}},
    };
    for (const auto& c : cases) {
        const dwpitest::Outcome out = dwpitest::RunField("WPIDI:PRAI", "PRAI", c.text);
        EXPECT_EQ(out.consumed, c.consumed) << c.text;
        EXPECT_EQ(out.text, c.rewritten) << c.text;
        EXPECT_EQ(out.items, c.items) << c.text;
    }
}

TEST(WpidiFdt, PatentDetailsWithInlineAndSeparateStatesAndFilingNotes)
{
    const Analysed a = Analyse(
        "WPIDI:FDT", "FDT",
        "EP 1234567\tA1\tDE\t20\tC07D-401/04 (Regional): AT BE CH (National): US JP\t"
        "Based on\tpatent\tWO\tWO 2004035123\tDiv ex\tapplication\tEP 2003-775123 Cont of\t"
        "patent\tX\tUS 6123456\n"
        "WO2004035123\tA1\tDE\t62\tC07D-401/04\t\n"
        "Regional: AT BE\n"
        "national: US\n"
        "EP 9999999\tB1\tEN\t5\tA61K-031/00 (Regional): FR\t\n"
        "\t\t\t\t\tBased on\tpatent\tX\tEP 1234567\n");
    EXPECT_FALSE(a.consumed);
    // The notes' "patent" stays with the description, and so does the token after it unless
    // the number repeats it.
    EXPECT_EQ(a.text, "EP 1234567\tA1\tBased on patent\tWO 2004035123\n"
                      " \t \tCont of patent X\tUS 6123456\n"
                      "EP 9999999\tB1\tBased on patent X\tEP 1234567");
    // The states go to the record's one DS item, which the intermediate writes.
    EXPECT_TRUE(a.direct.empty());
    EXPECT_EQ(a.finished,
              (Lines{"PI|0|EP 1234567\tA1\t\t\tDE\t20\tC07D-401/04\n"
                     "WO 2004035123\tA1\t\t\tDE\t62\tC07D-401/04\n"
                     "EP 9999999\tB1\t\t\tEN\t5\tA61K-031/00",
                     "PNUM|0|EP 1234567",
                     "ADT|0|EP 1234567\tA1\tDiv ex application EP 2003-775123\t",
                     "DS|0|EP 1234567\tR\tAT BE CH\nEP 1234567\tR\tUS JP\n"
                     "WO 2004035123\tRW\tAT BE\nWO 2004035123\tW\tUS"}));
}

TEST(WpidiFdt, StatesMarksAndNumbers)
{
    const struct {
        std::string ipcCell;
        const char* number;
        const char* states;
    } cases[] = {
        {"C07D-401/04 (National): US (Regional): AT", "WO 2004035123",
         "WO 2004035123\tW\tUS\nWO 2004035123\tRW\tAT"},
        {"C07D-401/04 (National): US", "EP 1234567", "EP 1234567\tR\tUS"},
        // A mark with nothing after it does not count, nor do states of other countries.
        {"C07D-401/04 (Regional):", "EP 1234567", ""},
        {"C07D-401/04 (Regional): AT", "US 6789012", ""},
        {"C07D-401/04", "EP 1234567", ""},
    };
    for (const auto& c : cases) {
        const Analysed a = Analyse("WPIDI:FDT", "FDT",
                                   std::string(c.number) + "\tA1\tEN\t5\t" + c.ipcCell + "\t");
        EXPECT_TRUE(a.consumed) << c.ipcCell;
        EXPECT_TRUE(a.direct.empty()) << c.ipcCell;
        ASSERT_FALSE(a.finished.empty());
        EXPECT_EQ(a.finished[0], std::string("PI|0|") + c.number + "\tA1\t\t\tEN\t5\tC07D-401/04")
            << c.ipcCell;
        // The states, when any, are the last item the intermediate writes.
        const std::string states = *c.states ? std::string("DS|0|") + c.states : std::string();
        EXPECT_EQ(a.finished.back().starts_with("DS|") ? a.finished.back() : std::string(), states)
            << c.ipcCell;
    }
}

TEST(WpidiFdt, FilingNoteNumbersEndAtTheirBlank)
{
    const struct {
        const char* notes;
        const char* filings;
        const char* applications;
    } cases[] = {
        // The first blank ends the number when it stands 4 or more characters in. The notes'
        // words stay with the description.
        {"Based on\tpatent\tX\tUS6123456 Div ex\tapplication\tUS 2001-987654",
         "US 6789012\tB1\tBased on patent X\tUS6123456",
         "US 6789012\tB1\tDiv ex application US 2001-987654\t"},
        {"Based on\tpatent\tX\tUS 6123456", "US 6789012\tB1\tBased on patent X\tUS 6123456", ""},
        {"Based on\tpatent\t\tUS 6123456", "US 6789012\tB1\tBased on patent\tUS 6123456", ""},
        {"Cont of\tapplication\t2001US-987654", "",
         "US 6789012\tB1\tCont of application US 2001-987654\t"},
        // A keyword without the tokens after it, and any other word, end the notes.
        {"Based on\tpatent\tX", "", ""},
        {"Based on\treissue\tpatent\tX\tUS 6123456", "", ""},
    };
    for (const auto& c : cases) {
        const Analysed a =
            Analyse("WPIDI:FDT", "FDT", std::string("US 6789012\tB1\tEN\t5\t\t") + c.notes);
        EXPECT_EQ(a.consumed, !*c.filings) << c.notes;
        if (*c.filings) {
            EXPECT_EQ(a.text, c.filings) << c.notes;
        }
        Lines expected{"PI|0|US 6789012\tB1\t\t\tEN\t5\t", "PNUM|0|US 6789012",
                       "USPN|0|US 6789012"};
        if (*c.applications)
            expected.push_back(std::string("ADT|0|") + c.applications);
        EXPECT_EQ(a.finished, expected) << c.notes;
    }
}

TEST(WpidiFdt, AnotherIntermediateStillGivesStatesAndFilingDetails)
{
    OtherIntermediate other;
    TagDoc record;
    std::string text = "EP 1234567\tA1\tDE\t20\tC07D-401/04 (Regional): AT\tBased on\tpatent\tX\t"
                       "WO 2004035123\tDiv ex\tapplication\tEP 2003-775123";
    EXPECT_FALSE(RunIntermediate("WPIDI:FDT", record, &other, "FDT", text));
    EXPECT_EQ(text, "EP 1234567\tA1\tBased on patent X\tWO 2004035123");
    EXPECT_EQ(Items(record), Lines{"DS|0|EP 1234567\tR\tAT"});
    EXPECT_TRUE(other.imData.empty());
}
