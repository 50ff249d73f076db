// The DWPI intermediate and its collections: how family members, applications and states
// are gathered, and what Finish writes from them.

#include "analysis/dwpi/dwpiintermediate.h"
#include "dwpisteptesthelpers.h"

#include <gtest/gtest.h>

using dwpitest::Items;
using dwpitest::Lines;

// The basic member is added second but must come out first, because PNUM and PDATE are taken from
// the front of the list. USPN collects the US numbers in list order.
TEST(DwpiFamilyData, BasicMemberLeadsAndSuppliesTheRecordsPublication)
{
    DwpiFamilyData family;
    // Number and kind are passed as variables because Add rewrites them. Date, week and the later
    // fields are pointers, and one that is null or left out means the field is not given.
    std::string n1 = " EP1234567 ", k1 = " A1 ", d1 = "20050101", w1 = "200503";
    family.Add(DwpiFamilyData::kFindOrAppend, n1, k1, &d1, &w1);
    EXPECT_EQ(n1, "EP 1234567"); // normalised in place
    EXPECT_EQ(k1, "A1");
    std::string n2 = "US6789012", k2 = "B1", d2 = "20040914", w2 = "200461";
    family.Add(DwpiFamilyData::kBasicFirst, n2, k2, &d2, &w2);
    std::string n3 = "US 6789013", k3 = "B2", d3 = "nonsense";
    family.Add(DwpiFamilyData::kAppend, n3, k3, &d3);
    TagDoc record;
    EXPECT_TRUE(family.Finish(&record));
    // A PI row has seven cells: number, kind, date, week, language, pages and IPC. A date that
    // cannot be read, such as "nonsense", stays in its row as it came.
    EXPECT_EQ(Items(record),
              (Lines{"PI|0|US 6789012\tB1\t20040914\t200461\t\t\t\n"
                     "EP 1234567\tA1\t20050101\t200503\t\t\t\n"
                     "US 6789013\tB2\tnonsense\t\t\t\t",
                     "PNUM|0|US 6789012", "PDATE|0|2004-09-14",
                     "USPN|0|US 6789012\nUS 6789013"}));
}

// A member is identified by its normalised number and its kind, so "WO2004035123" and "WO
// 2004035123" with A1 meet in one entry.
TEST(DwpiFamilyData, SameNumberAndKindMakeOneMemberWhoseFieldsOnlyGrow)
{
    DwpiFamilyData family;
    std::string n = "WO2004035123", k = "A1", date = "20040429", week = "200427";
    family.Add(DwpiFamilyData::kFindOrAppend, n, k, &date, &week);
    // The empty date and the null week must not erase what the first call stored, while language,
    // pages and IPC fill cells that were still empty.
    std::string n2 = "WO 2004035123", k2 = "A1", empty, lang = "DE", pages = "62",
                ipc = "C07D401/04";
    family.Add(DwpiFamilyData::kFindOrAppend, n2, k2, &empty, nullptr, &lang, &pages, &ipc);
    // Mode 2 never looks, so the same publication is added again.
    std::string n3 = "WO 2004035123", k3 = "A1";
    family.Add(DwpiFamilyData::kAppend, n3, k3, nullptr);
    // Three calls give two members: the second merged into the first, the third was appended. The
    // assertion stops the test here, since front() on an empty list would be undefined.
    ASSERT_EQ(family.Members().size(), 2u);
    const FamilyData& m = family.Members().front();
    EXPECT_EQ(m.date, "20040429");
    EXPECT_EQ(m.week, "200427");
    EXPECT_EQ(m.language, "DE");
    EXPECT_EQ(m.pages, "62");
    EXPECT_EQ(m.ipc, "C07D-401/04");
    // Another kind of the same number is another member.
    std::string n4 = "WO 2004035123", k4 = "A3";
    family.Add(DwpiFamilyData::kFindOrAppend, n4, k4, nullptr);
    EXPECT_EQ(family.Members().size(), 3u);
    EXPECT_NE(family.Find("WO 2004035123", "A3"), nullptr);
    EXPECT_EQ(family.Find("WO 2004035123", "B1"), nullptr);
}

// List order decides, not the office: WO is found because it stands before EP, and the US number
// ahead of it is passed over. When nothing is found, the caller's string keeps its old value.
TEST(DwpiFamilyData, FirstEpOrWoNumberInListOrder)
{
    DwpiFamilyData family;
    std::string out = "unchanged";
    family.FindEpWoNumber(out);
    EXPECT_EQ(out, "unchanged");
    for (const char* number : {"US 1234567", "WO 2004035123", "EP 1234567"}) {
        std::string n = number, k = "A";
        family.Add(DwpiFamilyData::kAppend, n, k, nullptr);
    }
    family.FindEpWoNumber(out);
    EXPECT_EQ(out, "WO 2004035123");
}

// An empty family is no failure: Finish still returns true and writes nothing, not even an empty
// PI item.
TEST(DwpiFamilyData, NothingWithoutMembers)
{
    DwpiFamilyData family;
    TagDoc record;
    EXPECT_TRUE(family.Finish(&record));
    EXPECT_TRUE(record.Items().empty());
}

// The second US application moves up under the first US row although an EP row was added in
// between. A follow-on row carries a single blank in its number and kind cells in place of the
// patent.
TEST(DwpiAppData, ApplicationsOfOnePatentAreGroupedUnderIt)
{
    DwpiAppData apps;
    const struct {
        bool grouped;
        const char* number;
        const char* kind;
        const char* application;
        const char* date;
    } adds[] = {
        {true, "US6789012", "B1", "US 2002-123456", "20020101"},
        {true, "EP1234567", "A1", "EP 2003-775123", "20031007"},
        {true, "US 6789012", "B1", " US 2001-987654 ", "20010505"},
        {true, "US 6789012", "B1", "US 2002-123456", "20020101"}, // already there: dropped
        {false, "EP 1234567", "A1", "EP 2003-775123", "20031007"}, // not grouped: appended
    };
    // Each call gets its own copies, because Add works on the caller's strings; " US 2001-987654 "
    // comes out without its outer blanks.
    for (const auto& a : adds) {
        std::string n = a.number, k = a.kind, app = a.application, d = a.date;
        apps.Add(a.grouped, n, k, app, d);
    }
    TagDoc record;
    EXPECT_TRUE(apps.Finish(&record));
    EXPECT_EQ(Items(record), (Lines{"ADT|0|US 6789012\tB1\tUS 2002-123456\t20020101\n"
                                    " \t \tUS 2001-987654\t20010505\n"
                                    "EP 1234567\tA1\tEP 2003-775123\t20031007\n"
                                    " \t \tEP 2003-775123\t20031007"}));
}

// The first EP or WO number in list order supplies the number for the states and decides the code:
// REGIONAL becomes R for EP and RW for WO. NATIONAL becomes W in every case here, and a code that
// is neither, like X, passes through.
TEST(DwpiDSData, CodesAndNumbersResolvedFromTheFamily)
{
    const struct {
        std::vector<const char*> family;
        const char* expected;
    } cases[] = {
        {{"US 6789012", "EP 1234567", "WO 2004035123"},
         "EP 1234567\tR\tAT BE CH\nEP 1234567\tW\tUS JP\nEP 1234567\tX\tDE"},
        {{"WO 2004035123", "EP 1234567"},
         "WO 2004035123\tRW\tAT BE CH\nWO 2004035123\tW\tUS JP\nWO 2004035123\tX\tDE"},
        // Without an EP or WO member the number stays empty and REGIONAL becomes RW.
        {{"US 6789012"}, "\tRW\tAT BE CH\n\tW\tUS JP\n\tX\tDE"},
        {{}, "\tRW\tAT BE CH\n\tW\tUS JP\n\tX\tDE"},
    };
    for (const auto& c : cases) {
        DwpiFamilyData family;
        for (const char* number : c.family) {
            std::string n = number, k = "A";
            family.Add(DwpiFamilyData::kAppend, n, k, nullptr);
        }
        DwpiDSData states;
        states.Add("REGIONAL", "AT BE CH");
        states.Add("NATIONAL", "US JP");
        states.Add("X", "DE");
        // A null family must give the same result as one without an EP or WO member, which is why
        // the last two cases expect equal text.
        states.ResolveCodes(c.family.empty() ? nullptr : &family);
        TagDoc record;
        EXPECT_TRUE(states.Finish(&record));
        EXPECT_EQ(Items(record), Lines{std::string("DS|0|") + c.expected});
    }
}

// States are asked for first, so DS is written ahead of PI and ADT. Its code and number still come
// from the family, which is filled only later, so they have to be resolved at Finish and not when
// the states are added.
TEST(DwpiIntermediate, CollectionsAreMadeOnceAndFinishInTheOrderTheyWereFirstAskedFor)
{
    DwpiIntermediate im;
    // Peeking must not create the collection, since that would fix its place in the output order.
    EXPECT_EQ(im.PeekFamilyData(), nullptr);
    DwpiDSData* states = im.GetDSData();
    EXPECT_EQ(im.GetDSData(), states);
    DwpiFamilyData* family = im.GetFamilyData();
    DwpiAppData* apps = im.GetAppData();
    EXPECT_EQ(im.imData.size(), 3u);
    std::string n = "EP1234567", k = "A1", d = "20050101", app = "EP 2003-775123", ad = "20031007";
    states->Add("REGIONAL", "AT BE");
    family->Add(DwpiFamilyData::kFindOrAppend, n, k, &d);
    apps->Add(true, n, k, app, ad);
    // The title is set last but written first, as it is not one of the ordered collections.
    im.SetTitle("Clamp");
    TagDoc record;
    EXPECT_TRUE(im.Finish(&record));
    EXPECT_EQ(Items(record),
              (Lines{"TI|0|Clamp", "DS|0|EP 1234567\tR\tAT BE",
                     "PI|0|EP 1234567\tA1\t20050101\t\t\t\t", "PNUM|0|EP 1234567",
                     "PDATE|0|2005-01-01", "ADT|0|EP 1234567\tA1\tEP 2003-775123\t20031007"}));
}

// The basic number is used only when no family member exists. It then gives PNUM, and USPN too for
// a US number, but no PI or PDATE, as there is no member to take them from.
TEST(DwpiIntermediate, BasicNumberStandsInForAMissingFamily)
{
    const struct {
        const char* basic;
        bool emptyFamily;
        Lines expected;
    } cases[] = {
        {"US 6789012", false, {"PNUM|0|US 6789012", "USPN|0|US 6789012"}},
        {"EP 1234567", false, {"PNUM|0|EP 1234567"}},
        // A table that gave no member names no publication either.
        {"EP 1234567", true, {"PNUM|0|EP 1234567"}},
        {"", false, {}},
    };
    for (const auto& c : cases) {
        DwpiIntermediate im;
        im.basicNumber = c.basic;
        // Asking for the family is enough to create it, which leaves a collection without members.
        if (c.emptyFamily)
            im.GetFamilyData();
        TagDoc record;
        im.Finish(&record);
        EXPECT_EQ(Items(record), c.expected) << c.basic;
    }
    // Once the family has a member, the basic number is ignored: US 1111111 appears in neither
    // PNUM nor USPN.
    DwpiIntermediate withFamily;
    withFamily.basicNumber = "US 1111111";
    std::string n = "EP1234567", k = "A1";
    withFamily.GetFamilyData()->Add(DwpiFamilyData::kFindOrAppend, n, k, nullptr);
    TagDoc record;
    withFamily.Finish(&record);
    EXPECT_EQ(Items(record), (Lines{"PI|0|EP 1234567\tA1\t\t\t\t\t", "PNUM|0|EP 1234567"}));
}

// The two setters differ on repeated calls: the first alternative title is kept, whereas a later
// main title replaces the earlier one. A main title wins even when the alternative was set before
// it.
TEST(DwpiIntermediate, TitleElseTheFirstAlternativeTitle)
{
    DwpiIntermediate alt;
    alt.SetAltTitle("First");
    alt.SetAltTitle("Second");
    TagDoc record;
    alt.Finish(&record);
    EXPECT_EQ(Items(record), Lines{"TI|0|First"});

    DwpiIntermediate both;
    both.SetAltTitle("Alternative");
    both.SetTitle("Old");
    both.SetTitle("Title");
    TagDoc second;
    both.Finish(&second);
    EXPECT_EQ(Items(second), Lines{"TI|0|Title"});
}

// The factory hands back the base type and the caller owns the object. The cast proves the
// concrete type, and a fresh intermediate must finish without writing items.
TEST(DwpiIntermediate, FactoryMakesAnEmptyOne)
{
    const AIFactoryReg* reg = dwpitest::Steps().FindAIFactory("WPIFV");
    ASSERT_NE(reg, nullptr);
    std::unique_ptr<AnalysisIntermediate> made = reg->factory();
    auto* im = dynamic_cast<DwpiIntermediate*>(made.get());
    ASSERT_NE(im, nullptr);
    EXPECT_TRUE(im->imData.empty());
    TagDoc record;
    EXPECT_TRUE(im->Finish(&record));
    EXPECT_TRUE(record.Items().empty());
}
