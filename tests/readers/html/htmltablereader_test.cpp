// The HTML table reader: recognition of IDdb SmartSheets (two generations), Pharmaprojects
// pages and marked exports; the header, the rows as records and the cells' content with its
// links, images, line breaks and nested tables.
#include "readers/html/htmltablereader.h"

#include "exportreadertest.h"
#include "readers/html/htmltoken.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using exporttest::Locator;
using exporttest::RunFixture;
using exporttest::RunText;
using Records = std::vector<std::vector<std::string>>;

namespace {

// The name "x" only serves to be cut off again by parent_path, which leaves the folder of the html
// fixtures.
std::string FixtureFolder()
{
    return std::filesystem::path(ReaderFixturePath("html", "x")).parent_path().string();
}

// Gives a tag of a table nested in a cell as the reader is expected to keep it in the cell's text:
// the bare name, such as TD or /TD, between one start and one end character instead of angle
// brackets.
std::string Nested(const std::string& tag)
{
    return std::string(1, HTMLTableReader::kNestedTagStart) + tag + HTMLTableReader::kNestedTagEnd;
}

} // namespace

TEST(HtmlTableReader, RecognisesOnlyItsOwnPages)
{
    exporttest::ExpectRecognizesOnlyOwnFixtures<HTMLTableReader>({"html"});
}

TEST(HtmlTableReader, IddbSmartSheet)
{
    const auto run = RunFixture<HTMLTableReader>("html", "iddb_smartsheet.htm");
    ASSERT_TRUE(run.recognized);
    ASSERT_EQ(run.locators.size(), 2u);
    // No text in the test sets this name; the reader has to derive it from the kind of page, and
    // the second-generation page below must give IDDB2 instead.
    EXPECT_EQ(run.locators[0].database, "IDDB3");
    const std::string text = ReadReaderFixture("html", "iddb_smartsheet.htm");
    // A locator starts behind the row's opening tag, not at it. The tag searched for has 22
    // characters, so a tag found at 500 gives a record that starts at 522.
    const long firstRow = static_cast<long>(text.find("<tr bgcolor=\"#FFFFFF\">")) + 22;
    // The record ends before the line break that precedes the row's end tag, so neither the break
    // nor the tag counts in the length. The search starts at firstRow, or it could hit the end of
    // an earlier row.
    const long firstEnd = static_cast<long>(text.find("\r\n</tr>", firstRow));
    EXPECT_EQ(run.locators[0].offset, firstRow);
    EXPECT_EQ(run.locators[0].length, firstEnd - firstRow);
    // The reader resolves the page's image against the page's own folder, so the expected path is
    // put together at run time and holds wherever the fixtures lie.
    const std::string image =
        (std::filesystem::path(FixtureFolder()) / "images" / "str12345.gif").string();
    // An item is the column's name, a bar and the cell's text. Links and images stand inside that
    // text as a code between two bars, which is why "Drug Name" is followed by two: the text
    // itself is "|URL:/iddb/DrugReport.do?ID=12345|NP-101".
    EXPECT_EQ(run.records,
              (Records{
                  {"Drug Name||URL:/iddb/DrugReport.do?ID=12345|NP-101",
                   "Company|Nordpharm AG; Rossi Pharma SpA", "Highest Status|Phase II Clinical",
                   "Indication|Arthritis, rheumatoid\nPsoriasis", "Structure||IMG:" + image + "|",
                   "Last Updated|12-Mar-2004"},
                  // Entities decoded; a cell of "&nbsp;" alone gives no item.
                  {"Drug Name||URL:/iddb/DrugReport.do?ID=23456|AB&C-7",
                   "Company|Bianchi & Co", "Highest Status|Preclinical",
                   "Indication|" + Nested("TABLE") + Nested("TR") + Nested("TD") + "Inflammation" +
                       Nested("/TD") + Nested("TD") + "Preclinical" + Nested("/TD") +
                       Nested("/TR") + Nested("TR") + Nested("TD") + "Pain" + Nested("/TD") +
                       Nested("TD") + "Discovery" + Nested("/TD") + Nested("/TR") +
                       Nested("/TABLE"),
                   "Last Updated|02-Feb-2004"},
              }));
}

// Recognition succeeds although nothing can be read from the page: the reader claims it, scans it
// to no records and explains itself through the notice.
TEST(HtmlTableReader, FullSmartSheetIsAcceptedWithANoticeAndNoRecords)
{
    const std::string path = ReaderFixturePath("html", "iddb_full.htm").string();
    // The test drives the reader by hand because it needs the object after the scan, to ask for
    // the notice. The stream is declared before the reader, so it outlives the pointer that the
    // reader was given.
    std::ifstream in(path, std::ios::binary);
    HTMLTableReader reader(&in, path.c_str());
    ASSERT_TRUE(reader.Recognize());
    EXPECT_TRUE(reader.FullSmartSheet());
    EXPECT_FALSE(reader.NeedsDatabaseMatch());
    RecordInfoList list;
    EXPECT_EQ(reader.Scan(list, nullptr), 0);
    ASSERT_TRUE(reader.HasNotice());
    EXPECT_EQ(std::string(reader.GetNotice()),
              "This is a \"Full\" IDdb SmartSheet, which cannot\n"
              "be read by this version of Vorlin Grallix.\n\n"
              "Select the \"Summary\" format of the SmartSheet\nand import that version.");
    EXPECT_TRUE(reader.HasNotice()); // handed out until cleared
    reader.ClearNotice();
    EXPECT_FALSE(reader.HasNotice());
    EXPECT_EQ(reader.GetNotice(), nullptr);
}

TEST(HtmlTableReader, SecondGenerationPageWithUnclosedCells)
{
    const auto run = RunFixture<HTMLTableReader>("html", "iddb_browse.htm");
    ASSERT_TRUE(run.recognized);
    // When a column name occurs again, "$" is added to it, so both companies of the first record
    // are kept apart. The second record has one company and gets no item for "Company$", not an
    // empty one.
    EXPECT_EQ(run.records,
              (Records{
                  {"Drug Name||URL:http://www.iddb.com/report?ID=34567|NP-202",
                   "Company|Nordpharm AG", "Company$|Rossi Pharma SpA",
                   "Highest Status|Phase I Clinical"},
                  {"Drug Name|NP-203", "Company|Nordpharm AG", "Highest Status|Discovery"},
              }));
    EXPECT_EQ(run.locators.at(0).database, "IDDB2");
}

TEST(HtmlTableReader, PharmaprojectsImagesLieBesideThePage)
{
    const auto run = RunFixture<HTMLTableReader>("html", "pharmaprojects.htm");
    ASSERT_TRUE(run.recognized);
    // In this kind of page the picture is expected directly in the page's folder, with no "images"
    // folder between as in the SmartSheet. The image is the last item of both records, hence
    // back().
    const std::filesystem::path folder = FixtureFolder();
    ASSERT_EQ(run.records.size(), 2u);
    EXPECT_EQ(run.locators[0].database, "PHAR");
    EXPECT_EQ(run.records[0].back(), "Structure||IMG:" + (folder / "str12345.gif").string() + "|");
    // Whatever folder the page names, only the file's name counts.
    EXPECT_EQ(run.records[1].back(), "Structure||IMG:" + (folder / "passwd").string() + "|");
}

TEST(HtmlTableReader, MarkedPageWithDataStart)
{
    const auto run = RunFixture<HTMLTableReader>("html", "marked_start.htm");
    ASSERT_TRUE(run.recognized);
    EXPECT_EQ(run.records, (Records{
                               {"Accession Number|40001", "Drug Name|NP-303", "Indications|Asthma\nCOPD"},
                               {"Accession Number|40002", "Drug Name|NP-304", "Indications|Migraine"},
                           }));
    ASSERT_EQ(run.locators.size(), 2u);
    // Database and system are filled independently: this page yields a database name while its
    // system stays empty.
    EXPECT_EQ(run.locators[0].database, "Pharmaprojects V5");
    EXPECT_EQ(run.locators[0].system, "");
}

TEST(HtmlTableReader, RecognitionCases)
{
    // The marker alone gets a page accepted without a title, provided that it names this reader
    // and a table with a header cell follows.
    const std::string marker = "<!--VORLIN FORMAT=HTMLTable DATABASE=X -->";
    // What precedes the table decides. A page that opens with the table needs neither marker nor
    // title, but the same table behind <html><body> is declined, and so is one below a title that
    // the reader does not know.
    const struct {
        std::string what;
        std::string page;
        bool accepted;
    } cases[] = {
        {"a page of one table", "<TABLE><TR><TH>A</TH></TR></TABLE>", true},
        {"marked", marker + "<table><tr><th>A</th></tr></table>", true},
        {"marked with a blank", "<!-- VORLIN FORMAT=HTMLTable --><table><tr><td>A</td></tr></table>", true},
        {"marked for another reader", "<!--VORLIN FORMAT=CSV --><table><tr><th>A</th></tr></table>", false},
        {"a table before any title", "<html><body><table><tr><th>A</th></tr></table>", false},
        {"another title", "<html><title>Results</title><body><table><tr><th>A</th></tr></table>", false},
        {"a title without text", "<html><title></title><body><table><tr><th>A</th></tr></table>", false},
        // No table start: declined, so that the registry goes on with the other readers.
        {"a marked page without table", marker + "<p>No results</p>", false},
        {"a second-generation page without its bordered table",
         "<title>IDWeb_Browse_Smartsheet</title><body><table border=0><tr><th>A</th></tr></table>", false},
        {"a third-generation page without the results form",
         "<title>IDdb SmartSheet</title><body><table><tr><th>A</th></tr></table>", false},
        {"a start marker asked for but missing",
         "<!--VORLIN FORMAT=HTMLTable FIND_START --><table><tr><th>A</th></tr></table>", false},
        {"no header cell", marker + "<table><tr></tr></table>", false},
        {"text", "Plain text < not a tag", false},
        {"nothing", "", false},
    };
    // The file name is the same throughout, so only the content can make the difference between
    // accepted and declined.
    for (const auto& c : cases)
        EXPECT_EQ(RunText<HTMLTableReader>(c.page, "page.htm").recognized, c.accepted) << c.what;
}

TEST(HtmlTableReader, RowsAndCells)
{
    // The header repeats a name and pads another with blanks, so the three columns are "Name",
    // "Name$" and "Note". Cells are assigned to them by position, the second one to "Name$"
    // whatever it holds.
    const std::string head =
        "<!--VORLIN FORMAT=HTMLTable DATABASE=X SYSTEM=S -->\r\n<table>\r\n"
        "<tr><th>Name</th><th>Name</th><th> Note </th></tr>\r\n";
    // In the case with line breaks, <BR> becomes a newline while a run of blanks and line ends
    // shrinks to one blank: "Line   two\r\n  end" reads as "Line two end". In the case with
    // refused images, the first cell keeps its "x", but the second has nothing left and gives no
    // item.
    const struct {
        std::string what;
        std::string rows;
        Records records;
    } cases[] = {
        {"a quoted link", "<tr><td><a href=\"http://x.org/a?b=1\">Link text</a></td></tr>",
         {{"Name||URL:http://x.org/a?b=1|Link text"}}},
        {"a link in single quotes with references in its address",
         "<tr><td><a href='http://x.org/a?b=1&amp;c=2&#38;d=3' target='_blank'>Link</a></td></tr>",
         {{"Name||URL:http://x.org/a?b=1&c=2&d=3|Link"}}},
        {"a quoted link with blanks around its value's attributes",
         "<tr><td><a title=\"x\" href=\"rep.htm?q=a&amp;b\" >Rep</a></td></tr>",
         {{"Name||URL:rep.htm?q=a&b|Rep"}}},
        {"an unquoted link with more attributes",
         "<tr><td><A HREF=rep.htm TARGET=_top>Rep</A></td></tr>", {{"Name||URL:rep.htm|Rep"}}},
        {"line breaks and blanks", "<tr><td>Line one<BR>Line   two\r\n  end</td></tr>",
         {{"Name|Line one\nLine two end"}}},
        {"leading non-breaking space", "<tr><td>&nbsp;x &lt; y</td></tr>", {{"Name|x < y"}}},
        {"a script inside the table opens no row",
         "<script>document.write('<tr><td>no</td></tr>');</script><tr><td>yes</td></tr>",
         {{"Name|yes"}}},
        {"a header row inside the data gives no record", "<tr><th>A</th></tr><tr><td>b</td></tr>",
         {{"Name|b"}}},
        // Other folders' names are looked for beside the page; a network path or an
        // address never.
        {"an image on a network path or at an address is left out",
         "<tr><td><img src=\"\\\\server\\share\\a.gif\">x</td>"
         "<td><img src=\"http://host/a.gif\"></td></tr>",
         {{"Name|x"}}},
        {"an unclosed cell ends at the row's end", "<tr><td>a<td>b</tr><tr><td>c</td></tr>",
         {{"Name|a", "Name$|b"}, {"Name|c"}}},
        {"the table ends inside a row", "<tr><td>a</table><p>after</p><table><tr><td>b</td></tr>",
         {{"Name|a"}, {"Name|b"}}},
        {"the last row without its end", "<tr><td>a</td><td>b</td><td>c",
         {{"Name|a", "Name$|b", "Note|c"}}},
    };
    // Only the case where the table ends inside a row has a </table>. In the others the end of the
    // input must end the table, and in the last case the open cell and row too.
    for (const auto& c : cases) {
        const auto run = RunText<HTMLTableReader>(head + c.rows, "page.htm");
        ASSERT_TRUE(run.recognized) << c.what;
        EXPECT_EQ(run.records, c.records) << c.what;
        // The marker stands once at the top of the page, yet each record's locator must carry its
        // database and system.
        for (const Locator& locator : run.locators) {
            EXPECT_EQ(locator.database, "X");
            EXPECT_EQ(locator.system, "S");
        }
    }
}

// End tags of rows and cells are optional in HTML: every row is found whatever end tags the
// header row and the data rows leave out.
TEST(HtmlTableReader, EveryRowIsFoundWhateverEndTagsAreMissing)
{
    const std::string comment =
        "<!--VORLIN FORMAT=HTMLTable DATABASE=X SYSTEM=S -->\r\n<table border=1>\r\n";
    // The three headers close nothing, the cells only, and both cells and row.
    const char* headers[] = {
        "<tr><th>Name<th>Note\r\n",
        "<TR><TH>Name</TH><TH>Note</TH>\r\n",
        "<tr><th>Name</th><th>Note</th></tr>\r\n",
    };
    // The bodies leave out the ends of cells and rows, then of rows only, then of cells and of the
    // table itself.
    const char* bodies[] = {
        "<tr><td>a<td>b\r\n<tr><td>c<td>d\r\n</table>",
        "<tr><td>a</td><td>b</td>\r\n<tr><td>c</td><td>d</td>\r\n</table>",
        "<tr><td>a<td>b</tr>\r\n<tr><td>c<td>d",
    };
    for (const char* header : headers)
        for (const char* body : bodies) {
            // All nine combinations must give the same two records. In the first, nothing closes
            // "Note" before the next <tr>, so that tag has to end the header cell and the header
            // row at once; otherwise the row of a and b would be lost to the header.
            const auto run = RunText<HTMLTableReader>(comment + header + body, "page.htm");
            ASSERT_TRUE(run.recognized) << header << body;
            EXPECT_EQ(run.records, (Records{{"Name|a", "Note|b"}, {"Name|c", "Note|d"}}))
                << header << body;
        }
}

TEST(HtmlTableReader, ColumnsAndTokens)
{
    // Blanks around a name are cut before names are compared, so " Name " counts as the first
    // "Name" and the next two get one and two "$" signs.
    std::istringstream in("<TABLE><TR><TH> Name </TH><TH>Name</TH><TH>Name</TH></TR></TABLE>");
    HTMLTableReader reader(&in, "page.htm");
    ASSERT_TRUE(reader.Recognize());
    EXPECT_EQ(reader.Columns().Names(), (std::vector<std::string>{"Name", "Name$", "Name$$"}));
    EXPECT_TRUE(reader.HasColumn("Name$"));
    // Column names are matched with their case, unlike tag names.
    EXPECT_FALSE(reader.HasColumn("name"));

    // A tag is given as the text behind its "<". The name must end at a blank, a line end, a slash
    // or the end of the text: "BR/" is a line break, but "TDX" is no cell and "ABBR" no link,
    // although they begin like one. The marker is accepted with or without a blank before its
    // word.
    const struct {
        const char* tag;
        int token;
    } tags[] = {
        {"TD", htmltoken::kTd},       {"td class=x", htmltoken::kTd},   {"TDX", htmltoken::kOther},
        {"BR/", htmltoken::kBr},      {"br /", htmltoken::kBr},         {"A href=x", htmltoken::kA},
        {"ABBR", htmltoken::kOther},  {"!--VORLIN X", htmltoken::kMarker},
        {"!-- VORLIN X", htmltoken::kMarker}, {"TABLE\nborder=1", htmltoken::kTable},
    };
    for (const auto& t : tags) {
        // Only the returned token is checked; the call needs these two variables as well.
        std::size_t length = 0;
        bool keeps = false;
        EXPECT_EQ(HTMLTokenizer::LookUpTag(t.tag, length, keeps), t.token) << t.tag;
    }
}
