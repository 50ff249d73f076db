// The CSV reader: recognition, the header and its columns, the cells of spreadsheet, patent
// list and tab-separated exports, and the cell reader's edge cases.
#include "readers/csv/csvreader.h"

#include "exportreadertest.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using exporttest::RunFixture;
using exporttest::RunText;
using Records = std::vector<std::vector<std::string>>;

TEST(CsvReader, RecognisesOnlyItsOwnExports)
{
    exporttest::ExpectRecognizesOnlyOwnFixtures<CSVReader>({"csv"});
}

// A file is accepted when its header starts with a quote, when it starts with the patent number
// column in exactly this spelling and case, or when a closed leading comment says FORMAT=CSV.
// Blanks and empty lines may come before the header, as the third case shows.
TEST(CsvReader, RecognitionCases)
{
    const struct {
        const char* text;
        bool accepted;
    } cases[] = {
        {"\"A\",\"B\"\r\n\"1\",\"2\"\r\n", true},
        {"Patent/Publication No.,Title\r\n", true},
        {"  \r\nPatent/Publication No.s,Title\r\n", true},
        {"Title,Patent/Publication No.\r\n", false},
        {"patent/publication no.,Title\r\n", false},
        {"<!--VORLIN FORMAT=CSV -->\r\nA,B\r\n", true},
        {"<!--VORLIN FORMAT=CSV", false},
        {"<!--VORLIN FORMAT=Dialog -->\r\nA,B\r\n", false},
        {"<html><body>", false},
        {"\xEF\xBB\xBF\"A\",\"B\"\r\n", true},
        {"", false},
        {"\"", true}, // a quote opens a header cell, however short the file
    };
    for (const auto& c : cases)
        EXPECT_EQ(RunText<CSVReader>(c.text).recognized, c.accepted) << c.text;
}

TEST(CsvReader, HeaderColumnsGetADollarPerEqualEarlierName)
{
    std::istringstream in("Patent/Publication No.,Title,Title,A,Title\r\n");
    CSVReader reader(&in, "");
    ASSERT_TRUE(reader.Recognize());
    // The suffix counts the equal names to the left: the second Title has one before it and
    // becomes Title$, the third has two and becomes Title$$. This keeps the column names distinct.
    EXPECT_EQ(reader.Columns().Names(),
              (std::vector<std::string>{"Patent/Publication No.", "Title", "Title$", "A",
                                        "Title$$"}));
    EXPECT_TRUE(reader.NeedsDatabaseMatch());
    // The lookup ignores case, although recognition of the same heading does not. It matches whole
    // names only, so "Tit" finds nothing, and a null name is simply no column.
    EXPECT_TRUE(reader.HasColumn("patent/publication no."));
    EXPECT_TRUE(reader.HasColumn("Title$"));
    EXPECT_FALSE(reader.HasColumn("Tit"));
    EXPECT_FALSE(reader.HasColumn(nullptr));
}

TEST(CsvReader, SpreadsheetExportWithByteOrderMarkAndQuotedLineBreaks)
{
    const auto run = RunFixture<CSVReader>("csv", "spreadsheet_utf8.csv");
    ASSERT_TRUE(run.recognized);
    // Each item is written as column name, bar, text. The umlaut is expected as the single byte
    // 0xFC, not as a UTF-8 sequence, and a line break inside quotes stays in the cell as CR LF.
    EXPECT_EQ(run.records,
              (Records{
                  {"Patent/Publication No.|US6712345B1",
                   "Title|Pyrazole derivatives as \"p38\" kinase inhibitors",
                   "Assignee|Nordpharm AG", "Inventor|M\xFCller, Hans; Rossi, Marco",
                   "Publication Date|2004-03-30",
                   "Abstract|Compounds of formula (I) inhibit p38.\r\nThey treat inflammation.",
                   "Pages|24"},
                  // An empty quoted cell gives no item.
                  {"Patent/Publication No.|EP1412345A1",
                   "Title|Kinase inhibitors, their preparation and use", "Assignee|Nordpharm AG",
                   "Inventor|Rossi, Marco", "Publication Date|2004-04-28", "Pages|12"},
              }));
    EXPECT_EQ(run.locators.at(0).database, "");
}

TEST(CsvReader, PatentListWithUnquotedHeader)
{
    const auto run = RunFixture<CSVReader>("csv", "patent_list.csv");
    ASSERT_TRUE(run.recognized);
    const std::string text = ReadReaderFixture("csv", "patent_list.csv");
    // The search text includes the opening quote because a row's locator starts at that quote, not
    // at the number behind it.
    const long first = static_cast<long>(text.find("\"US6712345B1\""));
    const long second = static_cast<long>(text.find("\"WO2004035123A1\""));
    ASSERT_EQ(run.locators.size(), 2u);
    EXPECT_EQ(run.locators[0].offset, first);
    // A locator runs up to the start of the next row and so takes in its own line end; the last
    // one runs to the end of the file.
    EXPECT_EQ(run.locators[0].length, second - first);
    EXPECT_EQ(run.locators[1].length, static_cast<long>(text.size()) - second);
    EXPECT_EQ(run.records[0],
              (std::vector<std::string>{"Patent/Publication No.|US6712345B1",
                                        "Title|Pyrazole derivatives, and their use",
                                        "Assignee/Applicant|Nordpharm AG",
                                        "Publication Date|20040330",
                                        "IPC|C07D403/04; A61K31/506"}));
}

TEST(CsvReader, TabSeparatedExportNamedByItsComment)
{
    const auto run = RunFixture<CSVReader>("csv", "marked_tabs.txt");
    ASSERT_TRUE(run.recognized);
    ASSERT_EQ(run.locators.size(), 3u);
    // The database name is set here, whereas the spreadsheet export above leaves it empty.
    EXPECT_EQ(run.locators[0].database, "PATLIST");
    EXPECT_EQ(run.locators[0].system, "Grallix");
    EXPECT_EQ(run.records,
              (Records{
                  {"Patent/Publication No.|US6712345B1",
                   "Title|Pyrazole derivatives as kinase inhibitors",
                   "Assignee/Applicant|Nordpharm AG", "Publication Date|20040330",
                   "IPC|C07D403/04"},
                  // The empty first cell keeps the columns in their places.
                  {"Title|A row without number", "Assignee/Applicant|Nordpharm AG"},
                  // The last row has no line end.
                  {"Patent/Publication No.|EP1412345A1", "Title|Kinase inhibitors",
                   "Assignee/Applicant|Nordpharm AG", "Publication Date|20040428",
                   "IPC|C07D403/04"},
              }));
}

// Cells of one data row under a header, as the records give them.
Records RowsUnder(const std::string& header, const std::string& rows)
{
    // Only the records come back, so a header that is not recognised shows up as a mismatch in the
    // caller's comparison.
    return RunText<CSVReader>(header + rows).records;
}

// Shows how the header governs the reading of the rows below it. Whether its names are quoted, and
// whether a blank follows its delimiters, decides where a cell of a later row ends, so the same
// row text can give different cells under different headers.
TEST(CsvReader, CellCases)
{
    const std::string unquoted = "Patent/Publication No.,Title,Year\r\n";
    const std::string quoted = "\"No\",\"Title\",\"Year\"\r\n";
    // Under this header a quote, comma and blank end a cell. The row with "He said "no", and left"
    // therefore splits after no, "and left" moves into Year, and 2001 becomes a fourth cell that
    // has no column and is dropped. Under the plain header the same text stays whole in Title.
    const std::string blankStyle = "\"No\", \"Title\", \"Year\"\r\n";
    // Two distinctions are easy to break here. The row 2002,"B","C" is kept although its first
    // cell is unquoted, while a line without a single quote, such as "Total: 1 record, more
    // follow", gives no record under a quoted header. And in """x""" the outer quotes delimit the
    // cell while each doubled pair inside gives one quote, so the text is "x" with its quotes.
    const struct {
        const char* what;
        std::string header;
        std::string rows;
        Records records;
    } cases[] = {
        {"quoted cells under an unquoted header", unquoted, "\"US1\",\"A method\",\"2001\"\r\n",
         {{"Patent/Publication No.|US1", "Title|A method", "Year|2001"}}},
        {"an unquoted last cell joins the cell before it", unquoted, "US1,2001\r\n",
         {{"Patent/Publication No.|US1,2001"}}},
        {"an unquoted cell followed by one holding blanks takes it in", unquoted,
         "US1,Smith, J.,2001\r\nUS2,X,Y\r\n",
         {{"Patent/Publication No.|US1", "Title|Smith, J.,2001"},
          {"Patent/Publication No.|US2", "Title|X,Y"}}},
        {"a quoted cell with an unquoted last cell does not run into the next row", unquoted,
         "\"US1\",\"A method\",2001\r\n\"US2\",\"B\",\"2002\"\r\n",
         {{"Patent/Publication No.|US1", "Title|A method", "Year|2001"},
          {"Patent/Publication No.|US2", "Title|B", "Year|2002"}}},
        {"quote, comma, blank inside a cell with plain separators", quoted,
         "\"US1\",\"He said \"no\", and left\",\"2001\"\r\n",
         {{"No|US1", "Title|He said \"no\", and left", "Year|2001"}}},
        {"several inner quotes and commas in a cell with plain separators", quoted,
         "\"US1\",\"Method for \"X\", a process, and apparatus\",\"2001\"\r\n"
         "\"US2\",\"Use of \"A\", \"B\", and \"C\", as agents\",\"2002\"\r\n",
         {{"No|US1", "Title|Method for \"X\", a process, and apparatus", "Year|2001"},
          {"No|US2", "Title|Use of \"A\", \"B\", and \"C\", as agents", "Year|2002"}}},
        {"quote, comma, blank ends a cell where the header wrote blanks", blankStyle,
         "\"US1\", \"He said \"no\", and left\", \"2001\"\r\n",
         {{"No|US1", "Title|He said \"no", "Year|and left\""}}},
        {"doubled quotes are one quote", quoted, "\"US1\",\"A \"\"new\"\" method\",\"\"\"x\"\"\"\r\n",
         {{"No|US1", "Title|A \"new\" method", "Year|\"x\""}}},
        {"an empty quoted cell gives no item", quoted, "\"US1\",\"\",\"2001\"\r\n",
         {{"No|US1", "Year|2001"}}},
        {"a spreadsheet's unquoted number in a file of quoted cells", quoted,
         "\"US1\",\"A\",2001\r\n2002,\"B\",\"C\"\r\n",
         {{"No|US1", "Title|A", "Year|2001"}, {"No|2002", "Title|B", "Year|C"}}},
        {"a line break inside a quoted cell", quoted, "\"US1\",\"line one\r\nline two\",\"1\"\r\n",
         {{"No|US1", "Title|line one\r\nline two", "Year|1"}}},
        {"the last row without line end", quoted, "\"US1\",\"A\"",
         {{"No|US1", "Title|A"}}},
        {"cells beyond the header are ignored", quoted, "\"1\",\"2\",\"3\",\"4\"\r\n",
         {{"No|1", "Title|2", "Year|3"}}},
        {"blank lines between rows", quoted, "\r\n\"1\"\r\n\r\n\r\n\"2\"\r\n",
         {{"No|1"}, {"No|2"}}},
        {"a host's summary line after the rows is no row", quoted,
         "\"US1\",\"A\",\"2001\"\r\nNo: Total: 1 record\r\n",
         {{"No|US1", "Title|A", "Year|2001"}}},
        {"summary lines between rows and at the end without line end", quoted,
         "\"1\"\r\nTotal: 1 record, more follow\r\n\"2\",\"b\"\r\n\r\nNo: Total: 2 records",
         {{"No|1"}, {"No|2", "Title|b"}}},
        {"LF and lone CR line ends", quoted, "\"1\",\"a\"\n\"2\",\"b\"\r\"3\"",
         {{"No|1", "Title|a"}, {"No|2", "Title|b"}, {"No|3"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RowsUnder(c.header, c.rows), c.records) << c.what;
}

// The reader learns its style from the header alone, before it has seen a row: quoted names forbid
// unquoted cells, unquoted names allow them, and a blank after the delimiter selects the other
// separator style.
TEST(CsvReader, HeaderStyles)
{
    std::istringstream plain("\"A\",\"B\"\r\n");
    CSVReader plainReader(&plain, "");
    ASSERT_TRUE(plainReader.Recognize());
    EXPECT_EQ(plainReader.Style(), CSVCellReader::SeparatorStyle::Plain);
    EXPECT_FALSE(plainReader.UnquotedCells());

    std::istringstream blanks("\"A\", \"B\"\r\n");
    CSVReader blankReader(&blanks, "");
    ASSERT_TRUE(blankReader.Recognize());
    EXPECT_EQ(blankReader.Style(), CSVCellReader::SeparatorStyle::BlankAfterDelimiter);

    // The header follows the comment on the same line, so the reader must go on right behind the
    // closing mark and not skip to the next line. The two OPT entries set the tab delimiter and
    // the HTML cells.
    std::istringstream tabs("<!--VORLIN FORMAT=CSV OPT=TABDELIM OPT=HTMLCELL -->A\tB\r\n");
    CSVReader tabReader(&tabs, "");
    ASSERT_TRUE(tabReader.Recognize());
    EXPECT_EQ(tabReader.Delimiter(), '\t');
    EXPECT_TRUE(tabReader.HtmlCells());
    EXPECT_TRUE(tabReader.UnquotedCells());
    EXPECT_EQ(tabReader.Columns().Names(), (std::vector<std::string>{"A", "B"}));
}

TEST(CsvReader, LongCellsAreReadWhole)
{
    const std::string big(200000, 'x');
    const auto records = RowsUnder("\"No\",\"Text\"\r\n", "\"1\",\"" + big + "\"\r\n\"2\"\r\n");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0][1], "Text|" + big);
    // The short second row shows that the reader stopped exactly at the end of the long cell and
    // its row.
    EXPECT_EQ(records[1], (std::vector<std::string>{"No|2"}));
}

TEST(CsvReader, CleanText)
{
    // CleanText works on the string it is given, so a reader without a stream will do.
    CSVReader reader(nullptr, "");
    // With keep false a run of line breaks becomes one blank and a trailing one disappears; with
    // keep true the breaks stay, and the arrow goes only when a line break follows it. Star marks
    // go when two blanks, a line break or the end of the text follow them; a single blank leaves
    // them in place, and so does a marked text of one letter.
    const struct {
        const char* text;
        bool keep;
        const char* cleaned;
    } cases[] = {
        {"line one\r\nline two\r\n", false, "line one line two"},
        {"a\r\n\r\n\nb", false, "a b"},
        {"US1 A1 20010101 <--\r\nUS2", true, "US1 A1 20010101 \r\nUS2"},
        {"US1 <--", true, "US1 <--"},
        {"***highlighted*** text", false, "***highlighted*** text"},
        {"***highlighted***\r\nrest", true, "highlighted\r\nrest"},
        {"before  ***term***  after", false, "beforetermafter"},
        {"***ab***", false, "ab"},
        {"***a***", false, "***a***"},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        reader.CleanText(text, c.keep);
        EXPECT_EQ(text, c.cleaned) << c.text;
    }
}

TEST(CsvReader, HeaderColumnsStopAtTheLargestSpreadsheet)
{
    std::string header;
    // Ten cells more than the limit: the surplus must be dropped without upsetting the row that
    // follows.
    for (std::size_t i = 0; i < TableColumns::kMaxColumns + 10; ++i)
        header += "\"C" + std::to_string(i) + "\",";
    const auto run = RunText<CSVReader>(header + "\r\n\"1\"\r\n");
    ASSERT_TRUE(run.recognized);
    // Exactly one record is expected, so the rest of the overlong header line must be skipped and
    // not read as a data row.
    EXPECT_EQ(run.records, (Records{{"C0|1"}}));
    std::istringstream in(header + "\r\n");
    CSVReader reader(&in, "");
    ASSERT_TRUE(reader.Recognize());
    EXPECT_EQ(reader.Columns().Count(), TableColumns::kMaxColumns);
}
