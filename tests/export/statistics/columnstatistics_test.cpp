// Column statistics of charts written to disk: the columns offered, how cells are split and
// counted, the file written for a small chart, and the runs that write nothing.

#include "export/statistics/columnstatistics.h"
#include "export/statistics/statisticsfile.h"
#include "records/files/filehelpers.h"
#include "scriptedstatisticsdialogs.h"
#include "testfolder.h"
#include "view/viewcharttest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Counts = std::vector<CountElement>;

// Supplies a chart with one column for each reason to offer or refuse it, a way to count a column
// without any dialog, and a path in a temporary folder for the file.
class ColumnStatisticsTest : public ViewChartTest {
protected:
    // A chart of the kinds of column a patent search gives: text, a number, a date, the IPC
    // codes, an empty column, a hidden one and a table.
    ChartDoc& OpenPatentChart()
    {
        // Notes has no content, Assignee is hidden and Cited carries sub-columns in its title, so
        // these three must not be offered. "patent" differs from "Patent" in case only, and the
        // IPC cells hold several codes, which gives the counting tests something to merge and
        // split.
        ChartDoc& doc = OpenChart({{"TI", "Title", 1, 0, true, 3},
                                   {"DT", "Document Type", 1, 0, true, 3},
                                   {"PG", "Pages", 1, 0, true, 3},
                                   {"PD", "Publication Date", 1, 0, true, 3},
                                   {"IC", "IPC", 1, 0, true, 3},
                                   {"NT", "Notes", 1, 0, true, 0},
                                   {"PA", "Assignee", 1, 0, false, 3},
                                   {"CT", "Cited\n50\tNumber\t60\tDate", 1, 0, true, 3}},
                                  {{"Widget", "Patent", "62", "2004-04-29", "main C07D401-04\nsec A61K031-505, A61P029-00",
                                    "", "ACME", "US 1\t1990"},
                                   {"Gadget", "patent\nReview", "7", "2004-04-29", "main A61K031-505", "", "BETA", ""},
                                   {"Gizmo", "Journal", "62", "2005-01-13", "main C07D213-00", "", "ACME", ""}});
        return doc;
    }
    // Chooses a column and counts its cells; nothing is written.
    static Counts CountColumn(ChartDoc& doc, const std::string& title)
    {
        // The title must be one of the offered columns; with any other the column stays as
        // constructed and the counts say nothing about that title.
        ColumnStatistics statistics(doc);
        for (const StatisticsColumn& column : ColumnStatistics::OfferedColumns(doc))
            if (column.title == title)
                statistics.column = column;
        // Cells that don't exist are skipped, and a null text is passed on as an empty one.
        // Separator and level keep their starting values, so cells are split at line breaks.
        for (int r = 0; r < doc.GetRows().Count(); ++r)
            if (const CellEntry* entry = doc.GetRows().GetCellEntry(r, statistics.column.columnId, 0))
                statistics.CountCell(entry->GetText() ? entry->GetText() : "");
        return statistics.Counts().Elements();
    }
    std::string OutputPath() { return folder_.File("statistics.csv"); }
};

TEST_F(ColumnStatisticsTest, OffersVisibleColumnsWithContentAndNoSubColumns)
{
    ChartDoc& doc = OpenPatentChart();
    // No column is scripted, which works as Cancel in the first question, but the titles offered
    // are still recorded.
    ScriptedStatisticsDialogs dialogs;
    ColumnStatistics statistics(doc);
    EXPECT_FALSE(statistics.Run(dialogs));
    EXPECT_EQ(dialogs.offeredTitles,
              (std::vector<std::string>{"Title", "Document Type", "Pages", "Publication Date", "IPC"}));
    // Cancel at the column: no further question, no file dialog, no message.
    EXPECT_EQ(dialogs.separatorAsked + dialogs.ipcAsked, 0);
    EXPECT_TRUE(ui_->FileDialogs().empty());
    EXPECT_TRUE(ui_->Messages().empty());
}

// One cell and the counts it must give. With ipc set, allCodes and level decide the result;
// otherwise separator does.
struct SplitCase {
    const char* name;
    bool ipc;
    StatisticsSeparator separator;
    bool allCodes;
    IpcLevel level;
    std::string cell;
    // Compared as a sequence, so the order of first appearance matters as much as the numbers.
    Counts expected;
};

constexpr auto kLines = StatisticsSeparator::kLines;
constexpr auto kSpaces = StatisticsSeparator::kSpaces;
constexpr auto kSemicolons = StatisticsSeparator::kSemicolons;
constexpr auto kEntire = StatisticsSeparator::kEntireCell;

// In "C07D; A61K ;c07d;;" the pieces are trimmed, the empty ones dropped and c07d is added to
// C07D, which gives 2 and 1. For IPC cells "main" and "sec" in either case are marks and not
// codes. The level sets how much of a code is kept: A61K031-505 gives A at section, A61 at class
// and A61K at subclass. Codes equal after shortening are added up, so A61K and A61P make A 2.
const SplitCase kSplitCases[] = {
    {"LinesIgnoreCaseKeepFirstForm", false, kLines, true, IpcLevel::kSubclass, "a\nA\nb", {{"a", 2}, {"b", 1}}},
    {"RunsOfLineBreaksAreOne", false, kLines, true, IpcLevel::kSubclass, "x\r\n\r\ny\n", {{"x", 1}, {"y", 1}}},
    {"SpacesSkipEmptyPieces", false, kSpaces, true, IpcLevel::kSubclass, "x  y", {{"x", 1}, {"y", 1}}},
    {"SemicolonPiecesAreTrimmed", false, kSemicolons, true, IpcLevel::kSubclass, "C07D; A61K ;c07d;;",
     {{"C07D", 2}, {"A61K", 1}}},
    {"EntireCellIsOneValue", false, kEntire, true, IpcLevel::kSubclass, "one two\nthree", {{"one two\nthree", 1}}},
    {"BlankCellCountsNothing", false, kEntire, true, IpcLevel::kSubclass, "", {}},
    {"IpcAllCodesAtClass", true, kLines, true, IpcLevel::kClass, "main A61K sec C07D, A01B",
     {{"A61", 1}, {"C07", 1}, {"A01", 1}}},
    {"IpcMainCodeOnly", true, kLines, false, IpcLevel::kClass, "main A61K sec C07D, A01B", {{"A61", 1}}},
    {"IpcSection", true, kLines, true, IpcLevel::kSection, "MAIN C07D401-04\nSEC A61K031-505, A61P029-00",
     {{"C", 1}, {"A", 2}}},
    {"IpcSubclass", true, kLines, true, IpcLevel::kSubclass, "main C07D401-04\nsec A61K031-505, A61P029-00",
     {{"C07D", 1}, {"A61K", 1}, {"A61P", 1}}},
    {"IpcComplete", true, kLines, true, IpcLevel::kComplete, "main A01B023-00, A01B023-00",
     {{"A01B023-00", 2}}},
    {"IpcShortCodesStayWhole", true, kLines, true, IpcLevel::kSubclass, "A A01 A01B", {{"A", 1}, {"A01", 1}, {"A01B", 1}}},
};

class StatisticsSplit : public ColumnStatisticsTest, public testing::WithParamInterface<SplitCase> {};

TEST_P(StatisticsSplit, CountsEachValueInOrderOfFirstAppearance)
{
    // CountCell works on the text it is given, so an empty chart is enough.
    ChartDoc doc;
    ColumnStatistics statistics(doc);
    statistics.ipc = GetParam().ipc;
    statistics.separator = GetParam().separator;
    statistics.allCodes = GetParam().allCodes;
    statistics.level = GetParam().level;
    statistics.CountCell(GetParam().cell);
    EXPECT_EQ(statistics.Counts().Elements(), GetParam().expected);
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Statistics, StatisticsSplit, testing::ValuesIn(kSplitCases),
                         [](const testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

TEST_F(ColumnStatisticsTest, CountsTextNumberAndDateColumnsOfTheVisibleRows)
{
    ChartDoc& doc = OpenPatentChart();
    // "patent" on the first line of the second row joins the earlier "Patent", whose spelling is
    // kept; "Review" on the next line is a value of its own.
    EXPECT_EQ(CountColumn(doc, "Document Type"), (Counts{{"Patent", 2}, {"Review", 1}, {"Journal", 1}}));
    // Numbers are counted as texts and stay in order of appearance: 62 before 7, without sorting.
    EXPECT_EQ(CountColumn(doc, "Pages"), (Counts{{"62", 2}, {"7", 1}}));
    EXPECT_EQ(CountColumn(doc, "Publication Date"), (Counts{{"2004-04-29", 2}, {"2005-01-13", 1}}));
}

TEST_F(ColumnStatisticsTest, WritesTheFileOfAColumnAndSaysWhere)
{
    ChartDoc& doc = OpenPatentChart();
    // The hidden third row is left out.
    doc.GetRows().GetRow(2)->SetVisible(false);
    ScriptedStatisticsDialogs dialogs;
    dialogs.column = "Document Type";
    // The user accepts the path and declines to open the file, so a message has to say where it
    // is.
    ui_->AnswerNextFileDialog({true, OutputPath(), false});
    ColumnStatistics statistics(doc);

    ASSERT_TRUE(statistics.Run(dialogs));

    // Journal occurs only in the hidden row and must be missing. Every value is quoted, counts
    // too, and lines end in "\r\n".
    EXPECT_EQ(ReadFileBytes(OutputPath()), "\"Document Type\",\"Count\"\r\n"
                                             "\"Patent\",\"2\"\r\n"
                                             "\"Review\",\"1\"\r\n");
    ASSERT_EQ(ui_->FileDialogs().size(), 1u);
    const FileDialogRequest& asked = ui_->FileDialogs()[0];
    EXPECT_EQ(asked.title, "Save statistics as...");
    EXPECT_EQ(asked.filter, "Comma Separated Values (*.CSV)|*.csv|");
    EXPECT_EQ(asked.defaultExtension, "CSV");
    EXPECT_TRUE(asked.offerLaunch);
    // This is the state the dialog starts with, not the answer, which was false.
    EXPECT_TRUE(asked.launch);
    EXPECT_EQ(dialogs.separatorAsked, 1);
    EXPECT_EQ(dialogs.startSeparator, StatisticsSeparator::kLines);
    ASSERT_EQ(ui_->Messages().size(), 1u);
    EXPECT_EQ(ui_->Messages()[0].caption, "Statistics Done");
    EXPECT_EQ(ui_->Messages()[0].text, "Statistics have been written to the file\n" + OutputPath());
    EXPECT_TRUE(ui_->OpenedWithDesktop().empty());
    // Statistics only read the chart, so the document must not ask to be saved.
    EXPECT_FALSE(doc.IsDirty());
}

TEST_F(ColumnStatisticsTest, IpcColumnAsksForIpcOptionsAndLaunchOpensTheFile)
{
    ChartDoc& doc = OpenPatentChart();
    ScriptedStatisticsDialogs dialogs;
    dialogs.column = "IPC";
    dialogs.level = IpcLevel::kClass;
    // Here the user wants the file opened; that takes the place of the message.
    ui_->AnswerNextFileDialog({true, OutputPath(), true});
    ColumnStatistics statistics(doc);

    ASSERT_TRUE(statistics.Run(dialogs));

    EXPECT_EQ(dialogs.ipcAsked, 1);
    // An IPC column gets the IPC question instead of the one about separators, never both.
    EXPECT_EQ(dialogs.separatorAsked, 0);
    EXPECT_TRUE(dialogs.startAllCodes);
    EXPECT_EQ(dialogs.startLevel, IpcLevel::kSubclass);
    // C07 comes from C07D401-04 and C07D213-00. A61 comes from A61K031-505 in two rows and
    // A61P029-00 in one.
    EXPECT_EQ(ReadFileBytes(OutputPath()), "\"IPC\",\"Count\"\r\n\"C07\",\"2\"\r\n\"A61\",\"3\"\r\n");
    EXPECT_EQ(ui_->OpenedWithDesktop(), std::vector<std::string>{OutputPath()});
    EXPECT_TRUE(ui_->Messages().empty());
}

TEST_F(ColumnStatisticsTest, FailedWriteIsReportedNeverAsDone)
{
    ChartDoc& doc = OpenPatentChart();
    ScriptedStatisticsDialogs dialogs;
    dialogs.column = "Title";
    // The folder doesn't exist, which makes the write fail after all questions have been answered.
    const std::string path = folder_.File("no such folder/statistics.csv");
    ui_->AnswerNextFileDialog({true, path, true});
    ColumnStatistics statistics(doc);

    EXPECT_FALSE(statistics.Run(dialogs));

    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_EQ(ui_->Messages().size(), 1u);
    EXPECT_EQ(ui_->Messages()[0].caption, "Statistics Not Written");
    EXPECT_EQ(ui_->Messages()[0].text, "Statistics could not be written to the file\n" + path);
    EXPECT_EQ(ui_->Messages()[0].icon, MessageIcon::Exclamation);
    // Opening was asked for, but without a written file there is nothing to open.
    EXPECT_TRUE(ui_->OpenedWithDesktop().empty());
}

// Each case stops the run at one question; fileDialogs tells whether the run got as far as asking
// for a file.
struct CancelCase {
    const char* name;
    const char* column;
    bool cancelSeparator;
    bool cancelIpc;
    std::size_t fileDialogs; // the file dialog is cancelled when it is shown: no answer scripted
};

class StatisticsCancel : public ColumnStatisticsTest, public testing::WithParamInterface<CancelCase> {};

TEST_P(StatisticsCancel, WritesNothingAndSaysNothing)
{
    ChartDoc& doc = OpenPatentChart();
    ScriptedStatisticsDialogs dialogs;
    dialogs.column = GetParam().column;
    // An empty optional is how the scripted dialogs answer Cancel.
    if (GetParam().cancelSeparator)
        dialogs.separator.reset();
    if (GetParam().cancelIpc)
        dialogs.level.reset();
    ColumnStatistics statistics(doc);
    EXPECT_FALSE(statistics.Run(dialogs));
    EXPECT_EQ(ui_->FileDialogs().size(), GetParam().fileDialogs);
    EXPECT_FALSE(std::filesystem::exists(OutputPath()));
    EXPECT_TRUE(ui_->Messages().empty());
    EXPECT_TRUE(ui_->OpenedWithDesktop().empty());
}

// Pages leads to the separator question and IPC to the IPC one, so the column has to match the
// question being cancelled.
INSTANTIATE_TEST_SUITE_P(Statistics, StatisticsCancel,
                         testing::Values(CancelCase{"SeparatorOptions", "Pages", true, false, 0},
                                         CancelCase{"IpcOptions", "IPC", false, true, 0},
                                         CancelCase{"File", "Pages", false, false, 1}),
                         [](const testing::TestParamInfo<CancelCase>& info) { return info.param.name; });

TEST(StatisticsFile, LocaleSeparatorOnEveryLineAndQuotesDoubled)
{
    CountList counts;
    // A quote inside a value must be doubled, in the heading as well, or the field would end too
    // early for a program reading the file.
    counts.CountValue("12\" disc");
    counts.CountValue("Tape");
    // Counted with "Tape" under the spelling seen first, which gives 2.
    counts.CountValue("tape");
    EXPECT_EQ(StatisticsCsvText("Medium \"type\"", counts, ";"),
              "\"Medium \"\"type\"\"\";\"Count\"\r\n"
              "\"12\"\" disc\";\"1\"\r\n"
              "\"Tape\";\"2\"\r\n");
}

} // namespace
