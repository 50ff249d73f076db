/*
 * Checks how clipboard HTML is read: ReadHtmlClip reports whether the markup is one table standing
 * alone and gives its cells as a grid, or otherwise the text of the page. The tests cover a
 * spreadsheet's saved range, the rule for a lone table, the text of single cells, spans, oversized
 * or unclosed markup, and prose. Case tables run under SCOPED_TRACE, so a failure names its case.
 */
#include "view/clipboard/htmlclip.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// Opened in binary so the reader gets the bytes exactly as stored, line ends included. A file that
// cannot be opened gives an empty string.
std::string Fixture(const char* name)
{
    std::ifstream in(std::string(GX_FIXTURES_DIR) + "/clipboard/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(HtmlClip, LibreOfficeRangeKeepsLineBreaksAndEveryCharacter)
{
    const HtmlClip clip = ReadHtmlClip(Fixture("libreoffice-calc-range.html"));
    ASSERT_TRUE(clip.isTable);
    const TextGrid expected = {
        {"Publication Number", "Title", "Inventor", "Publication Date"},
        {"US 7,123,456 B2", "Lithium battery pack", "M\u00FCller, J\u00FCrgen\nTanaka, \u7530\u4E2D", "2006-10-17"},
        {"WO 2004/012345", "Coating \"glass\" <and> steel & more", "", "2004-02-05"},
        {"EP 1 234 567 A1", "\u03A3-\u0394 converter", "Dupont, H\u00E9l\u00E8ne", "2003"},
    };
    EXPECT_EQ(clip.cells, expected);
}

TEST(HtmlClip, WhatIsATableStandingAlone)
{
    struct Case {
        const char* name;
        const char* html;
        bool isTable;
    };
    // Titles, styles, scripts, comments and white space, even written as &#32;, do not count as
    // content beside the table. Visible text does, and so do a caption and a second table. A table
    // nested in a cell belongs to that cell.
    const Case cases[] = {
        {"a browser's fragment", "<html><body>\r\n<!--StartFragment--><table><tbody><tr><td>a</td></tr></tbody></table><!--EndFragment-->\r\n</body></html>", true},
        {"a page's head and scripts", "<head><title>Results</title><style>td{}</style></head><script>document.write('<p>x</p>')</script><table><tr><td>a</td></tr></table>", true},
        {"no table", "<p>First paragraph.</p><p>Second paragraph.</p>", false},
        {"text before the table", "<p>Results:</p><table><tr><td>a</td></tr></table>", false},
        {"text after the table", "<table><tr><td>a</td></tr></table>end", false},
        {"two tables", "<table><tr><td>a</td></tr></table><table><tr><td>b</td></tr></table>", false},
        {"a caption", "<table><caption>Hits</caption><tr><td>a</td></tr></table>", false},
        {"a table inside a cell", "<table><tr><td>x<table><tr><td>y</td></tr></table></td></tr></table>", true},
        {"only white space around", " \n\t<table><tr><td>a</td></tr></table>&#32;\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadHtmlClip(c.html).isTable, c.isTable);
    }
}

TEST(HtmlClip, CellTextAsThePageShowsIt)
{
    struct Case {
        const char* cell;
        const char* text;
    };
    // White space runs shrink to one space, and a trailing break adds no line. Number references
    // to zero or a surrogate become U+FFFD, and unknown names stay as written. A no-break space
    // survives between letters but not alone in a cell. Nested cells are joined by spaces and
    // nested rows by line ends.
    const Case cases[] = {
        {"  two\n   words  ", "two words"},
        {"first<br>second", "first\nsecond"},
        {"first <BR/> second<br>", "first\nsecond"},
        {"<p>one</p><p>two</p>", "one\ntwo"},
        {"<b>bold</b> and <a href=\"x?a=1&amp;b=2\">link</a>", "bold and link"},
        {"&lt;&gt;&amp;&quot;&apos;&eacute;&euro;&alpha;", "<>&\"'\u00E9\u20AC\u03B1"},
        {"&#65;&#x42;&#x1F600;&#0;&#xD800;", "AB\U0001F600\uFFFD\uFFFD"},
        {"&unknown; & &amp", "&unknown; & &"},
        {"&nbsp;", ""},
        {"a&nbsp;b", "a\u00A0b"},
        {"x<table><tr><td>in</td><td>ner</td></tr><tr><td>two</td></tr></table>", "x\nin ner\ntwo"},
        {"<span title=\"a > b\">shown</span>", "shown"},
        {"<!-- hidden <td>no</td> -->kept", "kept"},
        {"1 < 2", "1 < 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        // The one-cell wrapper lets the size checks below show that a td in a comment or nested
        // table adds no cell to the outer grid.
        const HtmlClip clip = ReadHtmlClip(std::string("<table><tr><td>") + c.cell + "</td></tr></table>");
        ASSERT_TRUE(clip.isTable);
        ASSERT_EQ(clip.cells.size(), 1u);
        ASSERT_EQ(clip.cells[0].size(), 1u);
        EXPECT_EQ(clip.cells[0][0], c.text);
    }
}

TEST(HtmlClip, SpansLeaveEmptyCellsWhereTheSpannedCellsWere)
{
    const HtmlClip clip = ReadHtmlClip("<table>"
                                       "<tr><td colspan=\"2\">wide</td><td rowspan=2>tall</td><td>d</td></tr>"
                                       "<tr><th>a</th><th>b</th><td>e</td></tr>"
                                       "<tr><td>x</td><td ROWSPAN='3'>deep</td></tr>"
                                       "<tr><td>y</td></tr>"
                                       "</table>");
    ASSERT_TRUE(clip.isTable);
    // "tall" holds column 2 in the second row, so "e" lands in column 3. "deep" asks for 3 rows
    // but the table ends after 2, and no row is added for it. Rows keep their own length: the last
    // two have 2 cells, not 4.
    const TextGrid expected = {
        {"wide", "", "tall", "d"},
        {"a", "b", "", "e"},
        {"x", "deep"},
        {"y", ""},
    };
    EXPECT_EQ(clip.cells, expected);
}

TEST(HtmlClip, HostilePagesReadInBoundsAndSize)
{
    // Spans beyond the limit are held to it, and a table of too many cells is no table.
    const HtmlClip wide = ReadHtmlClip("<table><tr><td colspan=99999999999>a</td><td>b</td></tr></table>");
    // The span is too large for a 32-bit integer. Held to kMaxSpan it fills that many cells, and
    // "b" follows as one more.
    ASSERT_TRUE(wide.isTable);
    ASSERT_EQ(wide.cells.size(), 1u);
    EXPECT_EQ(wide.cells[0].size(), static_cast<std::size_t>(kMaxSpan) + 1);
    EXPECT_EQ(wide.cells[0].back(), "b");
    std::string huge = "<table>";
    // Even without row spans, 1001 rows of 1000 columns ask for 1,001,000 cells; spans reaching
    // down push later rows further right and add more.
    for (int r = 0; r < 1001; ++r)
        huge += "<tr><td colspan=1000 rowspan=1000>x</td></tr>";
    huge += "</table>";
    EXPECT_FALSE(ReadHtmlClip(huge).isTable);
    // Unclosed markup ends with the input.
    for (const char* cut : {"<table><tr><td>a", "<table><tr><td>a<!-- never closed", "<table><tr><td title=\"open",
                            "<script>for(;;)", "<", "</", "<table><tr><td>&#x", "\xEF\xBB\xBF"}) {
        SCOPED_TRACE(cut);
        // Nothing is checked about the result: the case passes when the reader returns.
        const HtmlClip clip = ReadHtmlClip(cut);
        (void)clip;
    }
    // End tags may be missing: a new td ends the cell before it, and a new tr ends the row.
    const HtmlClip open = ReadHtmlClip("<table><tr><td>a<td>b<tr><td>c");
    ASSERT_TRUE(open.isTable);
    EXPECT_EQ(open.cells, (TextGrid{{"a", "b"}, {"c"}}));
}

TEST(HtmlClip, TheTextOfAnythingElse)
{
    // The title stays out of the text, the line end inside a paragraph becomes a space, and
    // paragraphs are separated by a line end.
    const HtmlClip prose = ReadHtmlClip("<html><head><title>Note</title></head><body><p>First paragraph,\n"
                                        "wrapped.</p><p>Second&nbsp;one.</p></body></html>");
    EXPECT_FALSE(prose.isTable);
    EXPECT_TRUE(prose.cells.empty());
    EXPECT_EQ(prose.text, "First paragraph, wrapped.\nSecond\u00A0one.");
}

} // namespace
