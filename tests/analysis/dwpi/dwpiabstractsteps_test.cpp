// The DWPI abstract, manual-code and classification steps by their registered names: the
// abstracts of the three hosts, Dialog's sub-fields, its code lists and designated states.

#include "dwpisteptesthelpers.h"
#include "records/document/tagitemtext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using dwpitest::Lines;

// One line per item: "tag|value"; a paragraph item shows its paragraphs as "kind:text"
// joined by " / ", a class list its pairs as "label=codes" joined by ";".
Lines Dump(const TagDoc& record)
{
    // Items appear in record order, so a comparison also checks the order in which the steps write
    // them. The item's own type number is left out; the number before a paragraph is its kind. In
    // the tables below 4 marks a heading, 1 running text, 5 a leading source line and 3 a patent
    // number. An item with no string, paragraphs or class list shows as a dash.
    Lines lines;
    for (const auto& item : record.Items()) {
        std::string line = std::string(item->GetTag()) + "|";
        if (const TagItemText* text = item->GetText()) {
            bool first = true;
            for (const TagItemPara& p : text->Paragraphs()) {
                line += (first ? "" : " / ") + std::to_string(p.kind) + ":" + p.text;
                first = false;
            }
        } else if (const TagItemClassList* list = item->GetClassList()) {
            bool first = true;
            for (const TagItemClassItem& pair : list->Pairs()) {
                line += (first ? "" : ";") + pair.label + "=" + pair.value;
                first = false;
            }
        } else {
            line += item->GetString() ? item->GetString() : "-";
        }
        lines.push_back(line);
    }
    return lines;
}

// consumed and textAfter are checked apart because a step can report a field as consumed and still
// leave its text in place.
struct FieldCase {
    const char* step;
    const char* tag;
    std::string text;
    const char* arg;
    bool consumed;
    std::string textAfter;
    Lines items;
};

void RunCases(const std::vector<FieldCase>& cases)
{
    for (const FieldCase& c : cases) {
        TagDoc record;
        std::string text = c.text;
        const ProcStepReg& reg = dwpitest::Reg(c.step);
        // Ends the whole table and not just this row, since ASSERT returns from RunCases; the next
        // line would call through a null pointer.
        ASSERT_NE(reg.fieldStep, nullptr) << c.step;
        EXPECT_EQ(reg.fieldStep(&record, c.tag, text, c.arg), c.consumed) << c.step << c.text;
        EXPECT_EQ(text, c.textAfter) << c.step << " " << c.text;
        EXPECT_EQ(Dump(record), c.items) << c.step << " " << c.text;
    }
}

TEST(DwpiAbstractSteps, HostAbstractsWithTheirSections)
{
    // Sections are written twice: as items of their own, such as NOV and USE, and as heading and
    // text inside AB, which follows them. Runs of blanks shrink to one in both. A form feed from
    // Questel-Orbit ends a line just as a line feed does, so the NOVELTY after it is found as a
    // heading.
    RunCases({
        {"WPIDS:AB", "AB",
         "WO2004035123 A UPAB: 20040428\nNOVELTY - Pyrazoles (I)   are new.\n"
         "USE - As kinase inhibitors.",
         "", true, "WO2004035123 A UPAB: 20040428\nNOVELTY - Pyrazoles (I)   are new.\n"
                   "USE - As kinase inhibitors.",
         {"NOV|Pyrazoles (I) are new.", "USE|As kinase inhibitors.",
          "AB|5:WO2004035123 A UPAB: 20040428 / 4:NOVELTY / 1:Pyrazoles (I) are new. / 4:USE / "
          "1:As kinase inhibitors."}},
        // The same first line on Questel-Orbit, which writes no update mark: a subheading.
        {"WPIQO:AB", "AB", "NOVELTY - Pyrazoles are new.", "", true,
         "NOVELTY - Pyrazoles are new.", {"AB|5:NOVELTY - Pyrazoles are new."}},
        {"WPIQO:AB", "AB",
         "(JP2005012345) A liquid crystal panel\fNOVELTY - A panel with two plates.\n"
         "ADVANTAGE - Bright.",
         "", true, "(JP2005012345) A liquid crystal panel\fNOVELTY - A panel with two plates.\n"
                   "ADVANTAGE - Bright.",
         {"NOV|A panel with two plates.", "ADV|Bright.",
          "AB|1:(JP2005012345) A liquid crystal panel / 4:NOVELTY / 1:A panel with two plates. "
          "/ 4:ADVANTAGE / 1:Bright."}},
        {"WPIDS:AB", "AB", "", "", true, "", {}},
    });
}

TEST(DwpiAbstractSteps, EquivalentAndExampleAbstracts)
{
    // For the WPIDS steps the argument is the mark in the source line, UPAB or UPTX. For
    // WPIQO:ABEQ it is the target tag, ABEQ when empty, so the field's own tag AB is not used. In
    // the example a wrapped line joins the one before it, while an indented line starts a new
    // paragraph; EXPL separates the two with a line feed.
    RunCases({
        {"WPIDS:ABEQ", "ABEQ", "US2005123456 A UPAB: 20050907\nA compound (I) is new.",
         "UPAB", true, "US2005123456 A UPAB: 20050907\nA compound (I) is new.",
         {"ABEQ|5:US2005123456 A UPAB: 20050907 / 1:A compound (I) is new."}},
        {"WPIDS:ABEX", "ABEX", "UPTX: 20040428\nEXAMPLE - (I) was mixed\nwith water.\n"
         "    It was heated.",
         "UPTX", true, "UPTX: 20040428\nEXAMPLE - (I) was mixed\nwith water.\n    It was heated.",
         {"EXPL|(I) was mixed with water.\nIt was heated.",
          "ABEX|5:UPTX: 20040428 / 4:EXAMPLE / 1:(I) was mixed with water. / 1:It was "
          "heated."}},
        {"WPIQO:ABEQ", "AB", "(US2005001234) A panel of glass.", "", true,
         "(US2005001234) A panel of glass.", {"ABEQ|5:(US2005001234) A panel of glass."}},
        {"WPIQO:ABEQ", "AB", "(US2005001234) A panel of glass.", "EQ", true,
         "(US2005001234) A panel of glass.", {"EQ|5:(US2005001234) A panel of glass."}},
        {"WPIQO:ABEX", "ABEX", "Examples\fEXAMPLE - Two plates were glued.", "", true,
         "Examples\fEXAMPLE - Two plates were glued.",
         {"EXPL|Two plates were glued.",
          "ABEX|5:Examples / 4:EXAMPLE / 1:Two plates were glued."}},
    });
}

TEST(DwpiAbstractSteps, EquivalentsOfOneRecordShareOneItem)
{
    TagDoc record;
    const ProcStepReg& reg = dwpitest::Reg("WPIDS:ABEQ");
    std::string first = "EP1551234 A UPAB: 20050801\nA first text.";
    std::string second = "US2005123456 A UPAB: 20050907\nA second text.";
    // Both calls share one record, so the second must add its paragraphs to the ABEQ item already
    // there. The source line of kind 5 marks where the next equivalent begins.
    reg.fieldStep(&record, "ABEQ", first, "UPAB");
    reg.fieldStep(&record, "ABEQ", second, "UPAB");
    EXPECT_EQ(Dump(record), (Lines{"ABEQ|5:EP1551234 A UPAB: 20050801 / 1:A first text. / "
                                   "5:US2005123456 A UPAB: 20050907 / 1:A second text."}));
}

struct DialogCase {
    const char* tag;
    std::string text;
    Lines items;
};

TEST(DwpiAbstractSteps, DialogAbstractSubFieldsByLabelAndTag)
{
    // Tabs stand for line ends, and a heading counts only at the start of a line. That is why BA,
    // which splits at tabs, finds NOVELTY after the number and BASIC does not. The label also
    // picks the target: OR gives ABOR, an EP number gives ABEQ, and unheaded text under the
    // NOVELTY label goes to DESC, not NOV. Captions such as FIRST SECTION ABSTRACT and TECHNOLOGY
    // FOCUS are dropped.
    const DialogCase cases[] = {
        {"AB", "<NOVELTY> A clamp (1)   has two jaws.\tUSE - For panels.",
         {"USE|For panels.", "DESC|A clamp (1) has two jaws.",
          "AB|1:A clamp (1) has two jaws. / 4:USE / 1:For panels."}},
        {"NV", "NOVELTY - A clamp.", {"NOV|A clamp.", "AB|4:NOVELTY / 1:A clamp."}},
        // The basic abstract keeps its tabs: no heading starts a line.
        {"AB", "<BASIC> WO2004035123 A\tNOVELTY - A clamp.",
         {"DESC|WO2004035123 A NOVELTY - A clamp.", "AB|1:WO2004035123 A NOVELTY - A clamp."}},
        {"AB", "<BA> WO2004035123 A\tNOVELTY - A clamp.",
         {"NOV|A clamp.", "AB|1:WO2004035123 A / 4:NOVELTY / 1:A clamp."}},
        {"AB", "<ALERT> Clamp\tnew", {"DESC|Clamp new", "AB|1:Clamp new"}},
        {"AB", "<1ST SECT> FIRST SECTION ABSTRACT\tA clamp has jaws.",
         {"DESC|A clamp has jaws.", "AB|1:A clamp has jaws."}},
        {"AB", "<OR> A clamp.\tUSE - Panels.", {"ABOR|1:A clamp. / 4:USE / 1:Panels."}},
        {"AB", "<EP 1234567> Eine Klemme.", {"ABEQ|1:Eine Klemme."}},
        {"AB", "NOVELTY - A clamp.\tUSE - Panels.",
         {"NOV|A clamp.", "USE|Panels.", "AB|4:NOVELTY / 1:A clamp. / 4:USE / 1:Panels."}},
        {"TECH", "TECHNOLOGY FOCUS\tMECHANICAL ENGINEERING\tPreferred Clamp: of steel.",
         {"TECH|4:MECHANICAL ENGINEERING / 1:Preferred Clamp: of steel."}},
        {"AB", "<TF> MECHANICAL ENGINEERING - Preferred Clamp: of steel.",
         {"AB|4:MECHANICAL ENGINEERING / 1:Preferred Clamp: of steel."}},
        {"ABEX", "EXAMPLE\tA clamp was made.", {"ABEX|1:A clamp was made."}},
        {"AB", "<PN> US 6789012", {"AB|3:US 6789012"}},
        {"AB", "", {}},
    };
    for (const DialogCase& c : cases) {
        TagDoc record;
        // A new intermediate per row, because a PN field leaves its number there for Finish.
        DwpiIntermediate im;
        std::string text = c.text;
        EXPECT_TRUE(dwpitest::RunIntermediate("WPIDI:AB", record, &im, c.tag, text)) << c.text;
        EXPECT_EQ(Dump(record), c.items) << c.tag << " " << c.text;
    }
}

TEST(DwpiAbstractSteps, DialogAbstractPatentNumberIsTheRecordsWithoutFamilyTable)
{
    TagDoc record;
    DwpiIntermediate im;
    std::string text = "<PN> US 6789012";
    dwpitest::RunIntermediate("WPIDI:AB", record, &im, "AB", text);
    EXPECT_EQ(im.basicNumber, "US 6789012");
    // No family row was added, so Finish falls back on basicNumber for PNUM and, as it is a US
    // number, for USPN. The step itself wrote just the AB item.
    ASSERT_TRUE(im.Finish(&record));
    EXPECT_EQ(Dump(record), (Lines{"AB|3:US 6789012", "PNUM|US 6789012", "USPN|US 6789012"}));
}

TEST(DwpiAbstractSteps, DialogAbstractSplitAtDashHeadings)
{
    // The label goes from the text, which is otherwise kept, and lines are split at a dash between
    // blanks. A dash with nothing around it makes no item, yet the field is consumed. Unlike in
    // WPIDS:AB, the section item comes after AB here.
    RunCases({
        {"WPIDI:XA", "AB", "<XA> NOVELTY - A clamp.\nEXAMPLE - Steel was cut. - x", "", true,
         "NOVELTY - A clamp.\nEXAMPLE - Steel was cut. - x",
         {"AB|4:NOVELTY / 1:A clamp. / 4:EXAMPLE / 4:Steel was cut."}},
        {"WPIDI:XA", "AB", "EXAMPLE - Steel was cut.", "", true, "EXAMPLE - Steel was cut.",
         {"AB|4:EXAMPLE / 1:Steel was cut.", "EXPL|Steel was cut."}},
        {"WPIDI:XA", "AB", " - ", "", true, " - ", {}},
    });
}

TEST(DwpiAbstractSteps, DialogCodeListsAndClaim)
{
    // Codes are stored under their label, with line feeds turned into semicolons; known labels are
    // rewritten, MAIN to Main. CM makes no item: it removes the label and the caption, in capitals
    // or not, and passes the claim text on, so it consumes the field only when that is empty.
    RunCases({
        {"WPIDI:MC", "MC", "<CPI> B06-D01; B14-C03\nB14-C09", "", true, "B06-D01; B14-C03\nB14-C09",
         {"MC|CPI=B06-D01; B14-C03; B14-C09"}},
        {"WPIDI:IC", "IC", "<MAIN> F16B-002/10", "", true, "F16B-002/10",
         {"IC|Main=F16B-002/10"}},
        // Codes under a label the step does not know are kept under that label.
        {"WPIDI:IC", "IC", "<ADDITIONAL> B25B-005/00", "", true, "B25B-005/00",
         {"IC|ADDITIONAL=B25B-005/00"}},
        {"WPIDI:CM", "CM", "<MAIN CLAIM> MAIN CLAIM\t1. A clamp with jaws.", "", false,
         "1. A clamp with jaws.", {}},
        {"WPIDI:CM", "CM", "main claim\tA clamp.", "", false, "A clamp.", {}},
        {"WPIDI:CM", "CM", "", "", true, "", {}},
    });
}

TEST(DwpiAbstractSteps, DialogClassesOfOneRecordFormOneListMainFirst)
{
    TagDoc record;
    // Main comes last in the input and first in the list, so the order follows the label and not
    // the arrival. OTHER is stored as Secondary.
    for (std::string text : {"<OTHER> B25B-005/00", "<UNLINKED> B25B-001/00",
                             "<MAIN> F16B-002/10"}) {
        std::string t = text;
        dwpitest::Reg("WPIDI:IC").fieldStep(&record, "IC", t, "");
    }
    EXPECT_EQ(Dump(record),
              (Lines{"IC|Main=F16B-002/10;Secondary=B25B-005/00;Unlinked=B25B-001/00"}));
}

TEST(DwpiAbstractSteps, DialogDesignatedStatesTakeTheFamilysEuropeanNumber)
{
    struct Case {
        const char* familyNumber;
        Lines items;
    };
    // With EP 1234567 in the family table both DS rows carry that number and the regional row has
    // the code R; the national row has W in either case. The empty columns at the end of PI match
    // the five null arguments of Add.
    const Case cases[] = {
        {"EP 1234567", {"DS|EP 1234567\tR\tAT BE CH DE\nEP 1234567\tW\tUS JP",
                        "PI|EP 1234567\tA1\t\t\t\t\t", "PNUM|EP 1234567"}},
        // Without EP or WO member the number stays empty and the regional code is RW.
        {"US 6789012", {"DS|\tRW\tAT BE CH DE\n\tW\tUS JP", "PI|US 6789012\tB1\t\t\t\t\t",
                        "PNUM|US 6789012", "USPN|US 6789012"}},
    };
    for (const Case& c : cases) {
        TagDoc record;
        DwpiIntermediate im;
        std::string regional = "<REGIONAL> AT BE\nCH DE";
        std::string national = "<NATIONAL> US JP";
        EXPECT_TRUE(dwpitest::RunIntermediate("WPIDI:DS", record, &im, "DS", regional));
        EXPECT_TRUE(dwpitest::RunIntermediate("WPIDI:DS", record, &im, "DS", national));
        std::string number = c.familyNumber;
        std::string kind = number.starts_with("EP") ? "A1" : "B1";
        // The family row is added after both state fields, so the steps cannot know the number
        // yet; they have to hold the states back until Finish writes DS.
        im.GetFamilyData()->Add(1, number, kind, nullptr, nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(im.Finish(&record));
        EXPECT_EQ(Dump(record), c.items) << c.familyNumber;
    }
}

TEST(DwpiAbstractSteps, DialogStatesWithoutDwpiIntermediateStayText)
{
    struct OtherIntermediate : AnalysisIntermediate {
        bool Finish(TagDoc*) override { return true; }
    };
    TagDoc record;
    OtherIntermediate other;
    std::string text = "<REGIONAL> AT BE";
    // The step returns false for a foreign intermediate, so the states stay with the field instead
    // of being lost.
    EXPECT_FALSE(dwpitest::RunIntermediate("WPIDI:DS", record, &other, "DS", text));
    EXPECT_TRUE(record.Items().empty());
}

TEST(DwpiAbstractSteps, LoadImageNeedsANameInsideTheInputsFolder)
{
    const ProcStepReg& reg = dwpitest::Reg("LoadImage");
    ASSERT_NE(reg.rawItemStep, nullptr);
    // A field of no record has no input folder: every name from its text is refused.
    for (const char* name : {"drawing.tif", "../secret.tif", "/etc/passwd"}) {
        TagDoc record;
        RawRecordItem field("IM", name);
        // A refusal returns false, leaves the name in the field and adds no item. Even the plain
        // drawing.tif is refused, since without a folder there is nothing it could lie inside.
        EXPECT_FALSE(reg.rawItemStep(&record, "IMG", &field)) << name;
        EXPECT_EQ(field.text, name);
        EXPECT_TRUE(record.Items().empty()) << name;
    }
}

} // namespace
