/*
 * Exports small charts to HTML files and judges them as a reader would, mostly by running a Python
 * script with html5lib over the finished page and searching the lines it prints. The fixture holds
 * the chart, options, fonts and databases; Export writes the table alone, and ExportWithRecords
 * adds the records part. Checks on exact markup read the file's bytes instead. The last test calls
 * the cell sanitizer directly, without a page. Python 3 with html5lib has to be installed for the
 * parsed checks.
 */
#include "export/html/htmlexport.h"
#include "export/html/htmlsafety.h"
#include "chart/fonts/font.h"
#include "platform/imaging/imagingdib.h"
#include "records/definitions/dbinformation.h"
#include "records/definitions/recorddescitem.h"
#include "records/definitions/recorddescription.h"
#include "records/definitions/tagtable.h"
#include "records/document/tagdoc.h"
#include "records/document/tagitem.h"
#include "records/images/imagereference.h"
#include "records/images/imagereflist.h"

#include "records/headlessmessages.h"
#include "testchart.h"
#include "testfolder.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

// Parses the page with a standard HTML5 parser and prints its parse errors, then one line per
// row of the chart table: the texts of its cells joined by " | ", then the page's elements and
// attributes that could run script or leave the page.
constexpr const char* kParseScript = R"PY(
import sys, html5lib
with open(sys.argv[1], 'rb') as f:
    data = f.read()
parser = html5lib.HTMLParser(tree=html5lib.getTreeBuilder('etree'), namespaceHTMLElements=False)
doc = parser.parse(data, transport_encoding='windows-1252')
for pos, code, vars in parser.errors:
    print('ERROR', code, vars)
def text(e):
    return ''.join(e.itertext()).strip()
tables = [t for t in doc.iter('table') if t.find('./tbody/tr/td[@width="20"]') is not None or t.find('./tbody/tr/td') is not None and 'rownum' in (t.find('./tbody/tr/td').get('class') or '')]
for t in tables:
    for tr in t.findall('./tbody/tr'):
        cells = tr.findall('./td')
        if cells:
            print('ROW', ' | '.join(text(c) for c in cells))
for e in doc.iter():
    tag = e.tag if isinstance(e.tag, str) else ''
    if tag in ('script', 'iframe', 'object', 'embed'):
        print('ACTIVE', tag)
    if tag == 'img':
        print('IMG', e.get('src'))
    for name, value in e.attrib.items():
        if name.lower().startswith('on'):
            print('ACTIVE attribute', name)
        if name.lower() in ('href', 'src') and not value.startswith(('http:', 'https:', 'ftp:', '#')) and '.img/' not in value:
            print('ACTIVE address', value)
)PY";

// Writes kParseScript beside the page, runs it and returns what it printed. The script takes as
// chart tables those with a cell of width 20, or whose first cell has a class containing "rownum",
// so nested sub-tables print no ROW lines of their own. Only standard output is captured.
std::string ParsePage(const TestFolder& folder, const std::filesystem::path& page)
{
    const auto script = folder.Path() / "parse.py";
    WriteFileBytes(script, kParseScript);
    const std::string command = "/usr/bin/python3 '" + script.string() + "' '" + page.string() + "'";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        // fread returns 0 at the end of the output, which ends the loop; each pass appends just
        // the bytes read, so the last, partly filled buffer adds nothing extra.
        while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe))
            output.append(buffer, n);
        pclose(pipe);
    }
    return output;
}

// Parses the page with the HTML5 parser and prints what a reader follows in the records
// part: each record anchor, each "Back to chart" link with whether an anchor of that name
// exists, each database name line, and the links before the chart table.
constexpr const char* kRecordsScript = R"PY(
import sys, html5lib
with open(sys.argv[1], 'rb') as f:
    data = f.read()
parser = html5lib.HTMLParser(tree=html5lib.getTreeBuilder('etree'), namespaceHTMLElements=False)
doc = parser.parse(data, transport_encoding='windows-1252')
for pos, code, vars in parser.errors:
    print('ERROR', code, vars)
names = set(a.get('name') for a in doc.iter('a') if a.get('name'))
for a in doc.iter('a'):
    name = a.get('name') or ''
    href = a.get('href') or ''
    text = ''.join(a.itertext()).strip()
    if name.startswith('doc_'):
        print('RECORD', name)
    if text == 'Back to chart':
        print('BACK', href, 'resolves' if href.startswith('#') and href[1:] in names else 'dangles')
    if href.startswith('#doc_'):
        print('TORECORD', href, 'resolves' if href[1:] in names else 'dangles')
body = doc.find('body')
for e in body.iter():
    for piece in (e.text, e.tail):
        if piece and ('(WPIDS)' in piece or '(CAPLUS)' in piece):
            print('DBLINE', piece.strip())
for e in body:
    if e.tag == 'div' and 'chart_table' in (e.get('class') or ''):
        break
    for a in e.iter('a'):
        if a.get('href'):
            print('HEADERLINK', a.get('href'), ''.join(a.itertext()))
)PY";

// Works as ParsePage does but takes the script as an argument and stores it under another name, so
// the two do not overwrite each other in the folder.
std::string RunScript(const TestFolder& folder, const char* source, const std::filesystem::path& page)
{
    const auto script = folder.Path() / "records.py";
    WriteFileBytes(script, source);
    const std::string command = "/usr/bin/python3 '" + script.string() + "' '" + page.string() + "'";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe))
            output.append(buffer, n);
        pclose(pipe);
    }
    return output;
}

// Moves on by one character after each match, so overlapping matches count too: "aa" occurs twice
// in "aaa".
std::size_t Count(const std::string& text, const std::string& what)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

class HtmlExportTest : public ::testing::Test {
protected:
    // options_ is built from the path of folder_, so folder_ has to stay declared before it:
    // members are initialised in the order of declaration.
    HtmlExportTest() : options_("HTML", (folder_.Path() / "grallix.ini").string()), fonts_(false) {}

    HtmlExportResult Export(const char* name = "chart.html")
    {
        HtmlChartContext context;
        // The angle brackets are there to be escaped; a test looks for &lt;2026&gt; in the TITLE
        // element.
        context.title = "CAplus: Pumps <2026>";
        context.fonts = &fonts_;
        return ExportChartHtml(chart_.Source(), context, options_, folder_.Path() / name);
    }

    // The chart's databases, each with a record layout of its title; records are read for
    // rows with a record key, of the row's database.
    DBInformation& AddDatabase(const char* code, const char* name)
    {
        // The vector holds pointers, so the returned DBInformation stays at its address when
        // another database is added and the vector grows.
        auto& database = databases_.emplace_back(std::make_unique<DBInformation>());
        database->SetDBCode(code);
        database->SetDBName(name);
        auto entry = std::make_unique<TagEntry>();
        entry->tag = "TI";
        entry->name = "Title";
        database->GetTagTable()->AddEntry(std::move(entry));
        auto item = std::make_unique<RecordDescItem>();
        item->kind = RecordDescItem::kNormal;
        item->tagName = "TI";
        // The lookup works only after the entry has been added to the tag table above; the item
        // then refers to the table's own entry.
        item->tagEntry = database->GetTagTable()->FindByTag("TI");
        database->AddRecordDescription()->AddItem(std::move(item));
        return *database;
    }
    // A row of the database (-1: added by the user, without a record).
    Row* AddRecordRow(const std::string& title, int database)
    {
        Row* row = chart_.AddRow({{title}});
        row->SetDatabaseIndex(database);
        if (database >= 0) {
            // The key is the row count after adding, so it equals the row's position. With a
            // user's row in second place, the records get the keys 1 and 3, which reappear at the
            // end of their anchor names.
            row->SetRecordKey(chart_.rows.Count());
            titles_[row->GetRecordKey()] = title;
        }
        return row;
    }
    HtmlExportResult ExportWithRecords(const char* name)
    {
        options_.includeRecords = true;
        ChartWalkSource source = chart_.Source();
        // Makes the record from the title kept under the row's key and passes on the row's
        // database index, so that the exporter can find the record's layout and name.
        source.readRecord = [this](const Row& row) {
            auto record = std::make_unique<TagDoc>();
            record->SetDatabaseIndex(row.GetDatabaseIndex());
            record->AddItem(std::make_unique<TagItem>("TI", titles_[row.GetRecordKey()].c_str()));
            return record;
        };
        source.database = [this](int index) {
            // An index of -1, as on a row the user added, and one past the end both give null.
            return index >= 0 && index < static_cast<int>(databases_.size()) ? databases_[static_cast<std::size_t>(index)].get()
                                                                             : nullptr;
        };
        HtmlChartContext context;
        context.title = "Pumps";
        context.fonts = &fonts_;
        // A fixed stamp makes the anchors predictable: doc_1234_5678_1 for a record and
        // row_1234_5678_1 for its row.
        context.anchorStamp = "1234_5678";
        return ExportChartHtml(source, context, options_, folder_.Path() / name);
    }

    TestFolder folder_;
    HeadlessMessages messages_;
    HTMLExportInfo options_;
    TestChart chart_;
    FontList fonts_;
    std::vector<std::unique_ptr<DBInformation>> databases_;
    std::map<int, std::string> titles_;
};

} // namespace

TEST_F(HtmlExportTest, ThePageParsesAndEveryCellComesBackAsText)
{
    chart_.AddColumn("Title", "TI");
    chart_.AddColumn("Patents\n100\tNumber\t80\tDate", "PI");
    chart_.AddColumn("Hidden", "HX")->SetVisible(false);
    // The inner braces list a cell's entries: the first cell has two, while the second has a
    // single entry with two lines, its fields separated by tabs to match the sub-columns.
    chart_.AddRow({{"Rotary pump", "second entry"}, {"US 5123456\t19920616\nEP 1"}, {"x"}});
    // \xE9 is a single windows-1252 byte; the space after it ends the escape, which would
    // otherwise take in further hexadecimal digits. The row is hidden, so no part of the text may
    // reach the page.
    chart_.AddRow({{"caf\xE9 & more"}, {""}, {"y"}})->SetVisible(false);
    chart_.AddRow({{"<script>alert(1)</script>"}, {"\"><img src=x onerror=alert(2)>"}, {"z"}});
    chart_.AddRow({{"<a href=\"javascript:alert(3)\">click</a> see http://example.org/x"}, {}, {"w"}});
    // The checks for active content hold in both modes, whether the markup in cells is written out
    // as text or kept as HTML.
    for (bool preserve : {false, true}) {
        options_.preserveHtmlCells = preserve;
        const auto result = Export();
        ASSERT_TRUE(result.written) << result.problem;
        const std::string parsed = ParsePage(folder_, folder_.Path() / "chart.html");
        EXPECT_EQ(parsed.find("ERROR"), std::string::npos) << parsed;
        EXPECT_EQ(parsed.find("ACTIVE"), std::string::npos) << parsed;
        EXPECT_EQ(parsed.find("IMG"), std::string::npos) << parsed;
        // The script joins the text inside a cell without separators, so the entries "Rotary pump"
        // and "second entry" run together.
        EXPECT_NE(parsed.find("ROW 1 | Rotary pumpsecond entry | US 5123456"), std::string::npos) << parsed;
        // Only without preserved HTML does the markup come back as visible text. The row is
        // numbered 2 although it was added third, since hidden rows take no number, and the
        // newline straight after the second cell shows that the hidden column's "z" was left out.
        if (!preserve) {
            EXPECT_NE(parsed.find("ROW 2 | <script>alert(1)</script> | \"><img src=x onerror=alert(2)>\n"),
                      std::string::npos)
                << parsed;
        }
        EXPECT_EQ(parsed.find("caf"), std::string::npos); // the hidden row
    }
    // Reads the page of the last pass, the one with preserveHtmlCells set.
    const std::string page = ReadFileBytes(folder_.Path() / "chart.html");
    EXPECT_NE(page.find("charset=windows-1252"), std::string::npos);
    EXPECT_NE(page.find("<TITLE>CAplus: Pumps &lt;2026&gt;</TITLE>"), std::string::npos);
}

TEST_F(HtmlExportTest, LinksOnlyForAddressesOfTheWeb)
{
    options_.keepLinks = true;
    chart_.AddColumn("Notes", "NO");
    chart_.AddRow({{"see http://example.org/a?b=1&c=2 and javascript:alert(1) or ftp://host/f"}});
    ASSERT_TRUE(Export().written);
    const std::string page = ReadFileBytes(folder_.Path() / "chart.html");
    // The link text drops the scheme, and the ampersand is escaped both in the address and in the
    // text.
    EXPECT_NE(page.find("<a href=\"http://example.org/a?b=1&amp;c=2\">example.org/a?b=1&amp;c=2</a>"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("<a href=\"ftp://host/f\">host/f</a>"), std::string::npos);
    EXPECT_EQ(page.find("href=\"javascript"), std::string::npos);
    // The scheme is matched whatever its case, but a scheme alone, with no address after it, does
    // not count.
    EXPECT_TRUE(IsLinkableUrl("HTTPS://x"));
    EXPECT_FALSE(IsLinkableUrl("http:"));
    EXPECT_FALSE(IsLinkableUrl("file:///etc/passwd"));
}

TEST_F(HtmlExportTest, SplitTablesRepeatTheHeaderAndStayBalanced)
{
    options_.splitTable = true;
    options_.splitTableRows = 25;
    chart_.AddColumn("Title", "TI");
    // 60 rows at 25 to a table make three tables, of 25, 25 and 10 rows, hence three headers
    // below. Row numbers run on across the tables, so the last row is still 60.
    for (int i = 0; i < 60; ++i)
        chart_.AddRow({{"row " + std::to_string(i + 1)}});
    ASSERT_TRUE(Export().written);
    const std::string page = ReadFileBytes(folder_.Path() / "chart.html");
    std::size_t headers = 0;
    for (std::size_t at = page.find(">Title</TH>"); at != std::string::npos; at = page.find(">Title</TH>", at + 1))
        ++headers;
    EXPECT_EQ(headers, 3u);
    const std::string parsed = ParsePage(folder_, folder_.Path() / "chart.html");
    EXPECT_EQ(parsed.find("ERROR"), std::string::npos) << parsed;
    EXPECT_NE(parsed.find("ROW 60 | row 60"), std::string::npos);
}

TEST_F(HtmlExportTest, PicturesGetFilesBesideThePageAndNoTagWhenTheyFail)
{
    ImageRefList images;
    QImage page(64, 16, QImage::Format_Mono);
    page.fill(1);
    ImageReference* picture = images.AddNew();
    ASSERT_TRUE(picture->LoadFromDib(ImgGetDIB(page), false));
    chart_.AddColumn("Drawing", "IMG");
    chart_.AddColumn("Second", "IM2");
    Row* row = chart_.AddRow({{}, {}});
    // The same picture goes into two cells; each cell must still get a file of its own, so two
    // different paths are expected.
    row->GetCells()->GetCell(0)->SetImage(picture);
    row->GetCells()->GetCell(1)->SetImage(picture);
    const HtmlExportResult result = Export("pictures.html");
    ASSERT_TRUE(result.written) << result.problem;
    ASSERT_EQ(result.pictures.size(), 2u);
    EXPECT_NE(result.pictures[0], result.pictures[1]);
    for (const auto& file : result.pictures)
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
    const std::string html = ReadFileBytes(folder_.Path() / "pictures.html");
    // The folder takes the page's name with .img in place of .html, and the address is relative,
    // so page and folder can be moved together.
    EXPECT_NE(html.find("<IMG SRC=\"pictures.img/img00001.jpg\">"), std::string::npos) << html;

    // A picture folder that cannot be made: one message, no IMG tags.
    WriteFileBytes(folder_.Path() / "blocked.img", "a file where the folder should be");
    const HtmlExportResult blocked = Export("blocked.html");
    ASSERT_TRUE(blocked.written);
    EXPECT_TRUE(blocked.pictures.empty());
    EXPECT_EQ(ReadFileBytes(folder_.Path() / "blocked.html").find("<IMG"), std::string::npos);
    // Two cells hold pictures, but the failure is reported once for the page and not once for each
    // picture.
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages()[0].caption, "Can't Create Directory");
}

// The records part as a reader follows it: one anchor per record, every "Back to chart" link
// and every link to a record landing on an anchor, and a database line only when the rows
// come from more than one database (a row the user added comes from none).
TEST_F(HtmlExportTest, RecordsLinkBackAndNameTheirDatabaseOnlyAmongSeveral)
{
    options_.useNewStyles = true;
    AddDatabase("WPIDS", "Patent index");
    chart_.AddColumn("Title", "TI");
    AddRecordRow("Rotary pump", 0);
    AddRecordRow("my own note", -1);
    AddRecordRow("Vane pump", 0);
    ASSERT_TRUE(ExportWithRecords("one.html").written);
    const std::string one = RunScript(folder_, kRecordsScript, folder_.Path() / "one.html");
    EXPECT_EQ(one.find("ERROR"), std::string::npos) << one;
    // Three rows but two anchors, 1 and 3: the user's note has no record and so gets neither an
    // anchor nor a link.
    EXPECT_EQ(Count(one, "RECORD doc_1234_5678_"), 2u) << one;
    EXPECT_NE(one.find("RECORD doc_1234_5678_1\n"), std::string::npos) << one;
    EXPECT_NE(one.find("RECORD doc_1234_5678_3\n"), std::string::npos) << one;
    EXPECT_EQ(Count(one, "BACK #row_1234_5678_"), 2u) << one;
    EXPECT_EQ(Count(one, "TORECORD #doc_1234_5678_"), 2u) << one;
    EXPECT_EQ(one.find("dangles"), std::string::npos) << one;
    EXPECT_EQ(one.find("DBLINE"), std::string::npos) << one;

    // Rows of two databases: every record names its own.
    AddDatabase("CAPLUS", "Chemical abstracts");
    AddRecordRow("Pump fluid", 1);
    ASSERT_TRUE(ExportWithRecords("two.html").written);
    const std::string two = RunScript(folder_, kRecordsScript, folder_.Path() / "two.html");
    EXPECT_EQ(two.find("ERROR"), std::string::npos) << two;
    // Two records from the first database and one from the second; the user's row adds no line.
    EXPECT_EQ(Count(two, "DBLINE Patent index (WPIDS)"), 2u) << two;
    EXPECT_EQ(Count(two, "DBLINE Chemical abstracts (CAPLUS)"), 1u) << two;
    EXPECT_EQ(two.find("dangles"), std::string::npos) << two;
}

// The header link: a web address or a file picked with "File..." (its name, beside the page)
// is linked; an address that would run script is not.
TEST_F(HtmlExportTest, TheHeaderLinkTakesWebAddressesAndFilesBesideThePage)
{
    struct Case {
        const char* link;
        const char* written; // the HREF, or null for no link
    };
    // Spaces are percent-encoded and a fragment is kept. The refused addresses include a script
    // scheme with an entity inside it, one with a leading space and mixed case, and other schemes
    // that are not web addresses; an empty link gives no anchor.
    const Case cases[] = {
        {"report 2.pdf", "report%202.pdf"},
        {"notes.htm#part", "notes.htm#part"},
        {"https://example.org/a b", "https://example.org/a%20b"},
        {"javascript:alert(1)", nullptr},
        {"java&#115;cript:alert(1)", nullptr},
        {" JavaScript:alert(1)", nullptr},
        {"data:text/html,x", nullptr},
        {"file:///etc/passwd", nullptr},
        {"", nullptr},
    };
    chart_.AddColumn("Title", "TI");
    chart_.AddRow({{"pump"}});
    options_.useHeaderLink = true;
    options_.headerText = "The report";
    for (const Case& c : cases) {
        options_.headerLink = c.link;
        ASSERT_TRUE(Export().written);
        const std::string parsed = RunScript(folder_, kRecordsScript, folder_.Path() / "chart.html");
        EXPECT_EQ(parsed.find("ERROR"), std::string::npos) << c.link << "\n" << parsed;
        // Compares the whole output, not a part of it: with no records exported the header link is
        // the only line expected, so an extra link or a parse error fails here too.
        if (c.written)
            EXPECT_EQ(parsed, std::string("HEADERLINK ") + c.written + " The report\n") << c.link;
        else
            EXPECT_EQ(parsed.find("HEADERLINK"), std::string::npos) << c.link << "\n" << parsed;
        // The header text has to stay on the page even when its address is not linked.
        EXPECT_NE(ReadFileBytes(folder_.Path() / "chart.html").find("The report"), std::string::npos);
    }
}

// A hidden sub-column: the cell's fields are read for every sub-column and the hidden one's
// left out, so that each visible field stands under its own header.
TEST_F(HtmlExportTest, AHiddenSubColumnsFieldIsLeftOutAndTheOthersKeepTheirPlace)
{
    chart_.AddColumn("Title", "TI");
    Column* patents = chart_.AddColumn("Patents\n100\tNumber\t80\tDate\t60\tKind", "PI");
    // Hides Number, the first of three sub-columns, so the fields after it would move one place to
    // the left if hidden ones were not counted.
    patents->GetSubColumns()->GetColumn(0)->SetVisible(false);
    chart_.AddRow({{"pump"}, {"US 1\t1999\tA\nEP 2\t2000\tB1"}});
    // The only field belongs to the hidden sub-column, so both visible cells of this row come out
    // empty.
    chart_.AddRow({{"vane"}, {"JP 3"}});
    ASSERT_TRUE(Export().written);
    const std::string parsed = ParsePage(folder_, folder_.Path() / "chart.html");
    EXPECT_EQ(parsed.find("ERROR"), std::string::npos) << parsed;
    EXPECT_NE(parsed.find("ROW 1 | pump | 1999"), std::string::npos) << parsed;
    // The empty cells hold non-breaking spaces, which Python's strip() removes, so nothing is left
    // after the last separator.
    EXPECT_NE(parsed.find("ROW 2 | vane | \n"), std::string::npos) << parsed;
    EXPECT_EQ(parsed.find("US 1"), std::string::npos) << parsed;
    EXPECT_EQ(parsed.find("JP 3"), std::string::npos) << parsed;
    std::string page = ReadFileBytes(folder_.Path() / "chart.html");
    std::erase(page, '\r'); // the page's lines end in CR LF
    // Each sub-table row has a cell for each visible sub-column, with that sub-column's width.
    EXPECT_EQ(Count(page, "<TR>  <TD WIDTH=\"80\" VALIGN=\"TOP\" ALIGN=\"LEFT\">1999</TD>\n  <TD WIDTH=\"60\" VALIGN=\"TOP\" ALIGN=\"LEFT\">A</TD>\n</TR>"), 1u) << page;
    EXPECT_EQ(Count(page, "<TR>  <TD WIDTH=\"80\" VALIGN=\"TOP\" ALIGN=\"LEFT\">2000</TD>\n  <TD WIDTH=\"60\" VALIGN=\"TOP\" ALIGN=\"LEFT\">B1</TD>\n</TR>"), 1u) << page;
    EXPECT_EQ(Count(page, "<TR>  <TD WIDTH=\"80\" VALIGN=\"TOP\" ALIGN=\"LEFT\">&nbsp;</TD>\n  <TD WIDTH=\"60\" VALIGN=\"TOP\" ALIGN=\"LEFT\">&nbsp;</TD>\n</TR>"), 1u) << page;
    EXPECT_EQ(Count(page, ">Number</TH>"), 0u);
}

TEST(HtmlSafety, CellHtmlKeepsInlineMarkupOnly)
{
    // Pairs of input and expected output. A tag left open is closed at the end, a script goes
    // together with its content, and stray table tags go while the text after them stays.
    // Attributes are dropped or rewritten in double quotes. In the misnested case, </b> closes the
    // open <i> first, so the later </i> has nothing to close and y stays plain. A "<" followed by
    // a space is text and is escaped, and removing the comment leaves the spaces on both sides of
    // it.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"<b>bold</b> and <i>it", "<b>bold</b> and <i>it</i>"},
        {"<script>alert(1)</script>after", "after"},
        {"<b onclick=\"x()\" class=k>t</b>", "<b class=\"k\">t</b>"},
        {"<a href=\"javascript:alert(1)\">j</a>", "<a>j</a>"},
        {"<a href='http://e.org/?a=\"1\"'>e</a>", "<a href=\"http://e.org/?a=&quot;1&quot;\">e</a>"},
        {"</td></tr></table><b>x", "<b>x</b>"},
        {"1 < 2 <!-- hidden --> ok", "1 &lt; 2  ok"},
        {"<b><i>x</b>y</i>", "<b><i>x</i></b>y"},
        {"<img src=x onerror=alert(1)>", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SanitizeCellHtml(c.in), c.out) << c.in;
}
