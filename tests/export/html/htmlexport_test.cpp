#include "export/html/htmlexport.h"
#include "export/html/htmlsafety.h"
#include "chart/fonts/font.h"
#include "platform/imaging/imagingdib.h"
#include "records/images/imagereference.h"
#include "records/images/imagereflist.h"

#include "records/headlessmessages.h"
#include "testchart.h"
#include "testfolder.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdio>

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

std::string ParsePage(const TestFolder& folder, const std::filesystem::path& page)
{
    const auto script = folder.Path() / "parse.py";
    WriteFileBytes(script, kParseScript);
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

class HtmlExportTest : public ::testing::Test {
protected:
    HtmlExportTest() : options_("HTML", (folder_.Path() / "grallix.ini").string()), fonts_(false) {}

    HtmlExportResult Export(const char* name = "chart.html")
    {
        HtmlChartContext context;
        context.title = "CAplus: Pumps <2026>";
        context.fonts = &fonts_;
        return ExportChartHtml(chart_.Source(), context, options_, folder_.Path() / name);
    }

    TestFolder folder_;
    HeadlessMessages messages_;
    HTMLExportInfo options_;
    TestChart chart_;
    FontList fonts_;
};

} // namespace

TEST_F(HtmlExportTest, ThePageParsesAndEveryCellComesBackAsText)
{
    chart_.AddColumn("Title", "TI");
    chart_.AddColumn("Patents\n100\tNumber\t80\tDate", "PI");
    chart_.AddColumn("Hidden", "HX")->SetVisible(false);
    chart_.AddRow({{"Rotary pump", "second entry"}, {"US 5123456\t19920616\nEP 1"}, {"x"}});
    chart_.AddRow({{"caf\xE9 & more"}, {""}, {"y"}})->SetVisible(false);
    chart_.AddRow({{"<script>alert(1)</script>"}, {"\"><img src=x onerror=alert(2)>"}, {"z"}});
    chart_.AddRow({{"<a href=\"javascript:alert(3)\">click</a> see http://example.org/x"}, {}, {"w"}});
    for (bool preserve : {false, true}) {
        options_.preserveHtmlCells = preserve;
        const auto result = Export();
        ASSERT_TRUE(result.written) << result.problem;
        const std::string parsed = ParsePage(folder_, folder_.Path() / "chart.html");
        EXPECT_EQ(parsed.find("ERROR"), std::string::npos) << parsed;
        EXPECT_EQ(parsed.find("ACTIVE"), std::string::npos) << parsed;
        EXPECT_EQ(parsed.find("IMG"), std::string::npos) << parsed;
        EXPECT_NE(parsed.find("ROW 1 | Rotary pumpsecond entry | US 5123456"), std::string::npos) << parsed;
        if (!preserve) {
            EXPECT_NE(parsed.find("ROW 2 | <script>alert(1)</script> | \"><img src=x onerror=alert(2)>\n"),
                      std::string::npos)
                << parsed;
        }
        EXPECT_EQ(parsed.find("caf"), std::string::npos); // the hidden row
    }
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
    EXPECT_NE(page.find("<a href=\"http://example.org/a?b=1&amp;c=2\">example.org/a?b=1&amp;c=2</a>"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("<a href=\"ftp://host/f\">host/f</a>"), std::string::npos);
    EXPECT_EQ(page.find("href=\"javascript"), std::string::npos);
    EXPECT_TRUE(IsLinkableUrl("HTTPS://x"));
    EXPECT_FALSE(IsLinkableUrl("http:"));
    EXPECT_FALSE(IsLinkableUrl("file:///etc/passwd"));
}

TEST_F(HtmlExportTest, SplitTablesRepeatTheHeaderAndStayBalanced)
{
    options_.splitTable = true;
    options_.splitTableRows = 25;
    chart_.AddColumn("Title", "TI");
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
    row->GetCells()->GetCell(0)->SetImage(picture);
    row->GetCells()->GetCell(1)->SetImage(picture);
    const HtmlExportResult result = Export("pictures.html");
    ASSERT_TRUE(result.written) << result.problem;
    ASSERT_EQ(result.pictures.size(), 2u);
    EXPECT_NE(result.pictures[0], result.pictures[1]);
    for (const auto& file : result.pictures)
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
    const std::string html = ReadFileBytes(folder_.Path() / "pictures.html");
    EXPECT_NE(html.find("<IMG SRC=\"pictures.img/img00001.jpg\">"), std::string::npos) << html;

    // A picture folder that cannot be made: one message, no IMG tags.
    WriteFileBytes(folder_.Path() / "blocked.img", "a file where the folder should be");
    const HtmlExportResult blocked = Export("blocked.html");
    ASSERT_TRUE(blocked.written);
    EXPECT_TRUE(blocked.pictures.empty());
    EXPECT_EQ(ReadFileBytes(folder_.Path() / "blocked.html").find("<IMG"), std::string::npos);
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages()[0].caption, "Can't Create Directory");
}

TEST(HtmlSafety, CellHtmlKeepsInlineMarkupOnly)
{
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
