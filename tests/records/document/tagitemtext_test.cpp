/*
 * Checks a list of text paragraphs, some of which carry a table, through building, moving,
 * copying, writing and reading. The helpers build one sample table and wrap it in a paragraph, so
 * the copy, byte layout and round-trip tests share the same data. Expected bytes are spelled out
 * by hand for the written form, while hand-made input covers stored forms that the writer tests
 * don't produce. The last tests fix what happens to values wider than their stored field: a span
 * is cut to its low bits, the others raise an error.
 */
#include "records/document/tagitemtext.h"

#include "storedbytes.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

// A table of two columns: a header row, and a row with an empty place before a cell of span 2
// with flag B; rule under row 1.
TextTable SampleTable()
{
    TextTable table;
    table.columns = {{120}, {340}};
    table.tableFlag = true;
    table.ruleRow = 1;
    TextTableRow header;
    header.header = true;
    header.cells.push_back(TextTableCell{1, true, false, "Compound"});
    header.cells.push_back(TextTableCell{1, false, false, "Activity"});
    TextTableRow body;
    body.cells.push_back(std::nullopt);
    body.cells.push_back(TextTableCell{2, false, true, "IC50 3 nM"});
    table.rows = {header, body};
    return table;
}

TagItemPara TablePara(const TextTable& table)
{
    TagItemPara para;
    para.kind = TagItemPara::kTable;
    // The paragraph gets its own copy of the table, so callers may pass a temporary or reuse
    // theirs.
    para.table = std::make_unique<TextTable>(table);
    return para;
}

std::vector<std::string> Texts(const TagItemText& text)
{
    std::vector<std::string> out;
    for (const TagItemPara& para : text.Paragraphs())
        out.push_back(para.text);
    return out;
}

} // namespace

TEST(TagItemText, AddOperationsGiveKindAndBoldness)
{
    TagItemText text;
    text.AddText("line");
    text.AddHeading("Heading");
    text.AddRunInHeading("Run-in");
    text.AddSubheading("Sub");
    struct Expected {
        std::int32_t kind;
        bool bold;
        const char* text;
    };
    const Expected expected[] = {{TagItemPara::kText, false, "line"},
                                 {TagItemPara::kHeading, true, "Heading"},
                                 {TagItemPara::kRunInHeading, true, "Run-in"},
                                 {TagItemPara::kSubheading, true, "Sub"}};
    // The size must match before the loop, because the iterator below advances once per expected
    // row without checking for the end.
    ASSERT_EQ(text.Paragraphs().size(), std::size(expected));
    auto para = text.Paragraphs().begin();
    for (const Expected& e : expected) {
        EXPECT_EQ(para->kind, e.kind) << e.text;
        EXPECT_EQ(para->bold, e.bold) << e.text;
        EXPECT_FALSE(para->italic) << e.text;
        EXPECT_EQ(para->text, e.text);
        EXPECT_EQ(para->table, nullptr);
        ++para;
    }
}

TEST(TagItemText, AddOperationsIgnoreEmptyText)
{
    TagItemText text;
    text.AddText("kept");
    text.AddText("");
    text.AddHeading("");
    text.AddRunInHeading("");
    text.AddSubheading("");
    EXPECT_EQ(Texts(text), std::vector<std::string>{"kept"});
}

TEST(TagItemText, MoveFromAppendsInOrderAndEmptiesTheOther)
{
    TagItemText text;
    text.AddText("a");
    TagItemText other;
    other.AddText("b");
    other.AddHeading("c");
    text.MoveFrom(&other);
    EXPECT_EQ(Texts(text), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(other.Paragraphs().empty());

    // Null and the list itself are both accepted and change nothing; moving a list into itself
    // must neither double its paragraphs nor empty it.
    text.MoveFrom(nullptr);
    text.MoveFrom(&text);
    EXPECT_EQ(Texts(text), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(TagItemText, CopyHasItsOwnTable)
{
    auto source = std::make_unique<TagItemText>();
    source->AddText("before");
    source->Paragraphs().push_back(TablePara(SampleTable()));
    const TagItemText copy(*source);
    // The source is destroyed before the copy is inspected, so a copy that merely pointed at the
    // source's table could not pass.
    source.reset();
    ASSERT_EQ(copy.Paragraphs().size(), 2u);
    const TagItemPara& para = copy.Paragraphs().back();
    ASSERT_NE(para.table, nullptr);
    EXPECT_EQ(*para.table, SampleTable());
}

TEST(TagItemText, ParagraphWords)
{
    struct Case {
        std::int32_t kind;
        bool bold;
        bool italic;
        std::uint16_t word;
    };
    // The stored word holds the kind in its low byte, bold as 0x0100 and italic as 0x0200. A bold,
    // italic subheading of kind 5 gives 0x0005 + 0x0100 + 0x0200 = 0x0305. Kind 200 matches none
    // of the named kinds used here, yet is written unchanged as 0x00C8.
    const Case cases[] = {{TagItemPara::kEmpty, false, false, 0x0000},
                          {TagItemPara::kEmpty, true, true, 0x0300},
                          {TagItemPara::kText, false, true, 0x0201},
                          {TagItemPara::kSubheading, true, true, 0x0305},
                          {200, false, false, 0x00C8}};
    for (const Case& c : cases) {
        TagItemText text;
        TagItemPara para(c.kind, c.bold, "words");
        para.italic = c.italic;
        text.Paragraphs().push_back(para);
        StoredBytes expected;
        expected.U16(1).U16(c.word);
        // An empty paragraph stores its word alone, with no string after it, not even an empty
        // one.
        if (c.kind != TagItemPara::kEmpty)
            expected.Str("words");
        EXPECT_EQ(StoreBody(text), expected.bytes) << "kind " << c.kind;
    }
}

TEST(TagItemText, EmptyParagraphReadsBackWithoutText)
{
    TagItemText text;
    // The text is given on purpose although this kind doesn't store it: the flag must survive the
    // round trip and the text must come back empty.
    text.Paragraphs().emplace_back(TagItemPara::kEmpty, true, "dropped");
    const auto read = LoadPtr<TagItemText>(StorePtr(&text));
    ASSERT_EQ(read->Paragraphs().size(), 1u);
    const TagItemPara& para = read->Paragraphs().front();
    EXPECT_EQ(para.kind, TagItemPara::kEmpty);
    EXPECT_TRUE(para.bold);
    EXPECT_EQ(para.text, "");
}

TEST(TagItemText, TableStoredForm)
{
    TagItemText text;
    text.Paragraphs().push_back(TablePara(SampleTable()));
    StoredBytes expected;
    // One paragraph, its word for kind 2 without flags, then the marker string. Of the three
    // numbers after the marker, the second is the table flag and the third the rule row.
    expected.U16(1).U16(0x0002).Str("<TABLE>").U16(1).U16(1).U16(1);
    // Column count, then one width per column.
    expected.U16(2).U16(120).U16(340);
    expected.U16(2);
    // Each row starts with its header flag and cell count. A cell word has 0x8000 for a cell that
    // is present, 0x0100 and 0x0200 for its two flags, and the span in the low byte: span 1 with
    // the first flag gives 0x8101.
    expected.U16(1).U16(2).U16(0x8101).Str("Compound").U16(0x8001).Str("Activity");
    // The empty place is a bare 0x0000 with no string, so it keeps its position in the row. The
    // cell after it has span 2 and the second flag: 0x8000 + 0x0200 + 2 = 0x8202.
    expected.U16(0).U16(2).U16(0x0000).U16(0x8202).Str("IC50 3 nM");
    EXPECT_EQ(StoreBody(text), expected.bytes);
}

TEST(TagItemText, TextWithTableSurvivesWriteAndRead)
{
    TagItemText text;
    text.AddHeading("Biological activity");
    text.AddRunInHeading("Assay");
    text.AddText("kinase inhibition");
    text.Paragraphs().push_back(TablePara(SampleTable()));
    TagItemPara italic(TagItemPara::kSubheading, true, "Note");
    italic.italic = true;
    text.Paragraphs().push_back(italic);

    // The mix of kinds matters: the paragraph after the table reads correctly only if reading the
    // table consumed exactly the bytes that writing it produced.
    const auto read = LoadPtr<TagItemText>(StorePtr(&text));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(*read, text);
}

TEST(TagItemText, TableParagraphWithoutTableReadsBackWithEmptyTable)
{
    TagItemText text;
    // The paragraph claims to be a table but has none attached. Writing must cope with the null
    // pointer, and reading gives a default table instead of null, so the difference is lost in the
    // round trip.
    text.Paragraphs().emplace_back(TagItemPara::kTable, false, "");
    const auto read = LoadPtr<TagItemText>(StorePtr(&text));
    ASSERT_EQ(read->Paragraphs().size(), 1u);
    ASSERT_NE(read->Paragraphs().front().table, nullptr);
    EXPECT_EQ(*read->Paragraphs().front().table, TextTable());
}

TEST(TagItemText, ReadingStoredTables)
{
    struct Case {
        const char* name;
        StoredBytes table; // the table after the paragraph word
        TextTable expected;
    };
    TextTable noneCell;
    // One column of width 0 and one cell whose text was stored as none, which must read as an
    // empty string.
    noneCell.columns = {{0}};
    noneCell.rows.emplace_back().cells.push_back(TextTableCell{1, false, false, ""});
    TextTable wide;
    wide.tableFlag = true;
    wide.rows.emplace_back().cells.push_back(TextTableCell{0xFF, true, true, "x"});
    // In the second case only the low bit of a flag word counts: 0xFFFF sets the table flag, but
    // 0xFFFE leaves the row a non-header. The cell word 0xFFFF gives span 0xFF with both flags
    // set. In the last two cases the table ends at the marker, so reading on would run into the
    // closing bytes.
    const Case cases[] = {
        {"cell text stored as none",
         StoredBytes().Str("<TABLE>").U16(1).U16(0).U16(0).U16(1).U16(0).U16(1).U16(0).U16(1)
             .U16(0x8001).NoStr(),
         noneCell},
        {"unused bits ignored",
         StoredBytes().Str("<TABLE>").U16(7).U16(0xFFFF).U16(0).U16(0).U16(1).U16(0xFFFE).U16(1)
             .U16(0xFFFF).Str("x"),
         wide},
        {"other marker: nothing more is read", StoredBytes().Str("<TABLE"), TextTable()},
        {"marker stored as none", StoredBytes().NoStr(), TextTable()},
    };
    for (const Case& c : cases) {
        StoredBytes bytes;
        bytes.Ptr("TagItemText", 1).U16(1).U16(0x0002).Append(c.table).End();
        // Declared outside the assertion because the assignment happens inside the macro's own
        // block and the result is needed afterwards.
        std::unique_ptr<TagItemText> read;
        ASSERT_NO_THROW(read = LoadPtr<TagItemText>(bytes.bytes)) << c.name;
        ASSERT_EQ(read->Paragraphs().size(), 1u) << c.name;
        ASSERT_NE(read->Paragraphs().front().table, nullptr) << c.name;
        EXPECT_EQ(*read->Paragraphs().front().table, c.expected) << c.name;
    }
}

TEST(TagItemText, SpanAboveEightBitsKeepsItsLowBits)
{
    TextTable table;
    // 0x103 & 0xFF = 3. The bit that is cut off, 0x0100, is the place of the first cell flag in
    // the stored word.
    table.rows.emplace_back().cells.push_back(TextTableCell{0x103, false, false, "c"});
    TagItemText text;
    text.Paragraphs().push_back(TablePara(table));
    const auto read = LoadPtr<TagItemText>(StorePtr(&text));
    EXPECT_EQ(read->Paragraphs().front().table->rows.front().cells.front()->span, 3);
}

TEST(TagItemText, ValuesThatDoNotFitAreRefused)
{
    struct Case {
        const char* name;
        TagItemText text;
    };
    std::vector<Case> cases;
    // Applies one change to an otherwise default table, so that each case has a single value that
    // can cause the refusal.
    auto withTable = [](auto change) {
        TextTable table;
        change(table);
        TagItemText text;
        text.Paragraphs().push_back(TablePara(table));
        return text;
    };
    // The kind has only the low byte of the paragraph word; 256 would need bit 0x0100, which
    // stands for bold.
    cases.push_back({"paragraph kind 256", [] {
                         TagItemText t;
                         t.Paragraphs().emplace_back(256, false, "x");
                         return t;
                     }()});
    cases.push_back({"negative kind", [] {
                         TagItemText t;
                         t.Paragraphs().emplace_back(-1, false, "x");
                         return t;
                     }()});
    cases.push_back({"column width 65536", withTable([](TextTable& t) { t.columns = {{65536}}; })});
    cases.push_back({"negative rule row", withTable([](TextTable& t) { t.ruleRow = -1; })});
    // Cell counts are stored in 16 bits, whose maximum is 65535. The resized row holds only empty
    // places, so the count alone is at fault.
    cases.push_back({"65536 cells", withTable([](TextTable& t) {
                         t.rows.emplace_back().cells.resize(65536);
                     })});
    for (const Case& c : cases)
        EXPECT_THROW(StorePtr(&c.text), XStreamError) << c.name;
}
