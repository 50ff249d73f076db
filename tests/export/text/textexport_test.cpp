/*
 * Checks the text forms of a chart at two levels: the first tests walk a small chart with a
 * visitor that appends to a string, the later ones call ExportChartText and read the file back.
 * Python's csv module parses most of those files, so the tests judge the cells an independent
 * reader gets and not just the bytes. Each test builds its own chart, and those that write files
 * keep them in a TestFolder of their own.
 */
#include "export/text/quotedchartvisitor.h"
#include "export/text/tabchartvisitor.h"
#include "export/text/textexport.h"

#include "testchart.h"
#include "testfolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

namespace {

// The text does not come back from here: it arrives in the string the visitor was given when it
// was made, which Tab and Csv read once EndChart has been called.
std::string Walk(ChartVisitor& visitor, TestChart& chart)
{
    WalkChart(visitor, chart.Source());
    visitor.EndChart();
    return {};
}

std::string Tab(TestChart& chart)
{
    std::string out;
    TabChartVisitor visitor(out);
    Walk(visitor, chart);
    return out;
}

// With the default info the text has a header line and commas between cells; a test changes just
// the fields it is about.
std::string Csv(TestChart& chart, QuotedExportInfo info = {})
{
    std::string out;
    QuotedChartVisitor visitor(out, info);
    Walk(visitor, chart);
    return out;
}

// Runs python3's csv module over the file and prints each row's cells as a repr list per line.
std::string PythonCsvRows(const std::filesystem::path& file, const char* dialect)
{
    // The dialect is pasted as Python source into a double-quoted shell argument, so it may use
    // single quotes but not double ones; the path stands in single quotes and must hold none.
    // Opening with newline='' leaves line breaks inside quoted cells to the csv reader.
    const std::string command = std::string("/usr/bin/python3 -c \"import csv,sys\n"
                                            "with open(sys.argv[1], newline='', encoding='cp1252') as f:\n"
                                            "  for row in csv.reader(f, ") + dialect +
                                "): print(repr(row))\" '" + file.string() + "'";
    std::string output;
    // If the pipe cannot be opened the result stays empty, which equals none of the expected
    // texts, so the comparison fails instead of passing unnoticed.
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe))
            output.append(buffer, n);
        pclose(pipe);
    }
    return output;
}

} // namespace

TEST(TextExport, TabDelimitedCellsEntriesAndSubTables)
{
    TestChart chart;
    chart.AddColumn("Title", "TI");
    chart.AddColumn("Patents\n100\tNumber\t80\tDate", "PI");
    // Entries of a plain cell are joined by a semicolon. In a sub-table the tab and line feed are
    // spelled out as [TB] and [LF], so real ones mark nothing but columns and rows; the empty
    // value after 3 becomes a space.
    chart.AddRow({{"a", "b"}, {"1\t2\n3\t"}});
    // The outer spaces go and the line break turns into a comma and a space, giving "x, y". The
    // lone "a" lacks its second value, which is written as a space too.
    chart.AddRow({{" x\r\ny "}, {"a"}});
    // A tab inside a plain cell becomes a space, while a lone carriage return is dropped. The cell
    // without entries leaves just the tab before it, and the last row gets no line end.
    chart.AddRow({{"tab\tinside and\rline"}, {}});
    EXPECT_EQ(Tab(chart), "Title\tPatents[LF]Number[TB]Date\r\n"
                          "a;b\t1[TB]2[LF]3[TB] \r\n"
                          "x, y\ta[TB] \r\n"
                          "tab inside andline\t");
}

TEST(TextExport, CsvHeadersQuotesAndSeparators)
{
    TestChart chart;
    chart.AddColumn("A \"quoted\"", "A");
    chart.AddColumn("S\n100\ts1\t80\ts2", "S");
    // Each entry is quoted by itself, so two entries give "a";"b" within one column. Sub-table
    // values are joined by " : ", and the header lists the sub-titles the same way in brackets.
    chart.AddRow({{"a", "b"}, {"1\t2\n3\t"}});
    chart.AddRow({{" x\r\ny "}, {"say \"hi\""}});
    EXPECT_EQ(Csv(chart), "\"A \"\"quoted\"\"\",\"S\n(s1 : s2)\"\r\n"
                          "\"a\";\"b\",\"1 : 2\n3 :  \"\r\n"
                          "\"x\ny\",\"say \"\"hi\"\" :  \"");
    QuotedExportInfo vantage;
    vantage.header = false;
    vantage.separator = ";";
    // Fourteen characters reach from the first quote to the 2 of the sub-table, enough to show
    // that the header is gone and the cell separator has changed.
    EXPECT_EQ(Csv(chart, vantage).substr(0, 14), "\"a\";\"b\";\"1 : 2");
}

TEST(TextExport, HiddenColumnsAndHiddenSubColumns)
{
    TestChart chart;
    chart.AddColumn("Gone", "G")->SetVisible(false);
    Column* sub = chart.AddColumn("S\n100\ts1\t80\ts2", "S");
    // Hiding sub-columns takes away their titles but not their values: both 1 and 2 are still
    // written. Hiding a whole column, as above, removes its header and its cells.
    sub->GetSubColumns()->GetColumn(0)->SetVisible(false);
    sub->GetSubColumns()->GetColumn(1)->SetVisible(false);
    chart.AddRow({{"hidden"}, {"1\t2"}});
    EXPECT_EQ(Tab(chart), "S[LF]\r\n1[TB]2");
    EXPECT_EQ(Csv(chart), "\"S\"\r\n\"1 : 2\"");
}

TEST(TextExport, FilesReadBackCellByCellWhateverTheCellsHold)
{
    TestFolder folder;
    TestChart chart;
    chart.AddColumn("Title, \"full\"", "TI");
    chart.AddColumn("Notes", "NO");
    chart.AddRow({{"Pump; rotary"}, {"line one\nline \"two\"\t, tabbed"}});
    // E9 is an accented e in cp1252; Python prints it as the two UTF-8 bytes C3 A9.
    chart.AddRow({{"caf\xE9"}, {""}});
    const std::string ini = (folder.Path() / "grallix.ini").string();
    const auto csv = folder.Path() / "out.csv";
    ASSERT_TRUE(ExportChartText(TextExportKind::kExcelCsv, chart.Source(), csv, ini).written);
    EXPECT_EQ(PythonCsvRows(csv, "delimiter=','"),
              "['Title, \"full\"', 'Notes']\n"
              "['Pump; rotary', 'line one\\nline \"two\"\\t, tabbed']\n"
              "['caf\xC3\xA9', '']\n");
    const auto tab = folder.Path() / "out.txt";
    ASSERT_TRUE(ExportChartText(TextExportKind::kTabDelimited, chart.Source(), tab, ini).written);
    // Quoting is switched off because this form adds no quotes: those in the title must come back
    // as ordinary characters. The line feed and tab inside the cell were replaced, so the columns
    // still hold.
    EXPECT_EQ(PythonCsvRows(tab, "delimiter='\\t', quoting=csv.QUOTE_NONE"),
              "['Title, \"full\"', 'Notes']\n"
              "['Pump; rotary', 'line one, line \"two\" , tabbed']\n"
              "['caf\xC3\xA9', '']\n");
}

TEST(TextExport, SpecialSeparatorAndUnwritableFiles)
{
    TestFolder folder;
    TestChart chart;
    chart.AddColumn("A", "A");
    chart.AddColumn("B", "B");
    chart.AddRow({{"1"}, {"2"}});
    const std::string ini = (folder.Path() / "grallix.ini").string();
    // The separator for this kind comes from the settings file, and the cells start the file
    // without a header line.
    WriteFileBytes(ini, "[Preferences]\nSpecialCSVSeparator=|\n");
    const auto csv = folder.Path() / "v.csv";
    ASSERT_TRUE(ExportChartText(TextExportKind::kVantagePointCsv, chart.Source(), csv, ini).written);
    EXPECT_EQ(ReadFileBytes(csv), "\"1\"|\"2\"");

    // The folder "missing" is never made, so the file cannot be opened; the result must say so and
    // leave nothing behind.
    const auto nowhere = folder.Path() / "missing" / "out.csv";
    const TextExportResult failed =
        ExportChartText(TextExportKind::kExcelCsv, chart.Source(), nowhere, ini, ";");
    EXPECT_FALSE(failed.written);
    EXPECT_NE(failed.problem.find("could not be written"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(nowhere));
}

// The CSV for Excel file as a spreadsheet reads it, with either separator: a cell of several
// entries, a sub-table of several entries, quotes and both separators inside the texts, and
// empty entries all stay in their own column.
TEST(TextExport, ExcelCsvKeepsEveryCellInItsColumnWhateverTheSeparator)
{
    TestFolder folder;
    TestChart chart;
    chart.AddColumn("Title", "TI");
    chart.AddColumn("Patents\n100\tNumber\t80\tDate", "PI");
    chart.AddColumn("Notes", "NO");
    chart.AddRow({{"Pump", "rotary; \"vane\""}, {"US 1\t1999\nEP 2\t2000", "WO 3\t2001"}, {"a, b"}});
    chart.AddRow({{"one"}, {}, {"", "x", ""}});
    // Entries share one quoted cell here, joined by a semicolon: say "hi"; then a lone quote then
    // end, gives say "hi";;";end, when read back.
    chart.AddRow({{"say \"hi\";", "\"", "end,"}, {"JP 4\t"}, {"last"}});
    const std::string ini = (folder.Path() / "grallix.ini").string();
    const char* const expected =
        "['Title', 'Patents\\n(Number : Date)', 'Notes']\n"
        "['Pump;rotary; \"vane\"', 'US 1 : 1999\\nEP 2 : 2000\\nWO 3 : 2001', 'a, b']\n"
        "['one', '', ';x;']\n"
        "['say \"hi\";;\";end,', 'JP 4 :  ', 'last']\n";
    for (const char* separator : {",", ";"}) {
        // Both rounds use the same name, so the second export has to replace the first file.
        const auto csv = folder.Path() / "excel.csv";
        ASSERT_TRUE(ExportChartText(TextExportKind::kExcelCsv, chart.Source(), csv, ini, separator).written);
        EXPECT_EQ(PythonCsvRows(csv, separator[0] == ',' ? "delimiter=','" : "delimiter=';'"), expected)
            << "separator " << separator << "\n" << ReadFileBytes(csv);
    }
    // VantagePoint's reader takes each entry as a quoted text of its own.
    const auto vantage = folder.Path() / "vantage.csv";
    ASSERT_TRUE(ExportChartText(TextExportKind::kVantagePointCsv, chart.Source(), vantage, ini).written);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // file begins with this text.
    EXPECT_EQ(ReadFileBytes(vantage).rfind("\"Pump\";\"rotary; \"\"vane\"\"\",\"US 1 : 1999\n", 0), 0u) << ReadFileBytes(vantage);
}
