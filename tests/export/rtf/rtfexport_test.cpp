/*
 * Exports a range of chart rows to an RTF file and checks the file, the result and the parsing of
 * the range fields. The chart supplies the rows, and two callbacks in source_ supply the record of
 * a row and its database, so a test can change the records by replacing readRecord before it
 * exports. One test reads the file back with the RTF reader, which ties the writer's escaping to
 * what the reader undoes.
 */
#include "export/rtf/rtfexport.h"
#include "records/definitions/dbinformation.h"
#include "records/definitions/tagtable.h"
#include "records/document/tagdoc.h"
#include "records/document/tagitem.h"

#include "testchart.h"
#include "testfolder.h"

#include <gtest/gtest.h>

namespace {

std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// Five visible rows; row 3 has no record.
class RtfExportTest : public ::testing::Test {
protected:
    RtfExportTest()
    {
        auto entry = std::make_unique<TagEntry>();
        entry->tag = "TI";
        entry->name = "Title";
        database_.GetTagTable()->AddEntry(std::move(entry));
        chart_.AddColumn("Title", "TI");
        // Key 0 marks the row without a record; the other keys equal the row numbers, which keeps
        // the expected titles easy to follow.
        for (int key : {1, 2, 0, 4, 5})
            chart_.AddRow({{"row"}})->SetRecordKey(key);
        source_ = chart_.Source();
        source_.readRecord = [](const Row& row) -> std::unique_ptr<TagDoc> {
            auto record = std::make_unique<TagDoc>();
            record->AddItem(std::make_unique<TagItem>("TI", ("Title of " + std::to_string(row.GetRecordKey())).c_str()));
            return record;
        };
        // Captures the fixture, so source_ must not be used after the fixture is gone.
        source_.database = [this](int) { return &database_; };
    }

    TestFolder folder_;
    DBInformation database_;
    TestChart chart_;
    ChartWalkSource source_;
};

} // namespace

TEST_F(RtfExportTest, AllRowsWithNumbersAndPageBreaks)
{
    const auto path = folder_.Path() / "all.rtf";
    // Rows 1 to 5, with record numbers and with page breaks.
    RtfExportOptions options{1, 5, true, true};
    const RtfExportResult result = ExportChartRtf(source_, nullptr, options, path);
    ASSERT_TRUE(result.written) << result.problem;
    EXPECT_EQ(result.records, 4);
    const std::string rtf = ReadFileBytes(path);
    for (const char* line : {"Record 1 of 5", "Record 2 of 5", "Record 4 of 5", "Record 5 of 5"})
        EXPECT_NE(rtf.find(line), std::string::npos) << line;
    // The numbers are row positions and not a running count, so row 3 leaves a gap and the total
    // stays 5.
    EXPECT_EQ(rtf.find("Record 3 of 5"), std::string::npos);
    // Breaks stand between records only: four records need three.
    EXPECT_EQ(Count(rtf, "\\pard\\page "), 3u);
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
    EXPECT_EQ(rtf.back(), '}');
    EXPECT_EQ(rtf.find('\0'), std::string::npos);
}

TEST_F(RtfExportTest, AnEmptyRangeWritesNoFile)
{
    const auto path = folder_.Path() / "none.rtf";
    // From 5 to 1 holds no row. The export must say why in problem and leave no file behind.
    const RtfExportResult result = ExportChartRtf(source_, nullptr, {5, 1, false, false}, path);
    EXPECT_FALSE(result.written);
    EXPECT_FALSE(result.problem.empty());
    EXPECT_FALSE(std::filesystem::exists(path));
    // The range is valid, but its only row has no record, which counts as nothing to write.
    RtfExportOptions onlyMissing{3, 3, false, false};
    EXPECT_FALSE(ExportChartRtf(source_, nullptr, onlyMissing, path).written);
}

TEST(RtfExportRange, ValuesOfTheFromAndToFields)
{
    // Numbers above the last row, even ones too large for an int, become the last row, here 5.
    // Empty text, a sign or trailing letters give no value, so "2a" is not read as 2.
    struct Case {
        const char* text;
        std::optional<int> value;
    } cases[] = {
        {"first", 1}, {"LAST", 5}, {"3", 3}, {"12", 5}, {"", std::nullopt},
        {"2a", std::nullopt}, {"-1", std::nullopt}, {"99999999999999999999", 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseRangeValue(c.text, 5), c.value) << c.text;
}

#include "readers/rtf/rtftexter.h"

#include <fstream>

// The exported RTF read back by the program's own RTF reader gives the records' texts,
// whatever braces, backslashes and accented letters they hold.
TEST_F(RtfExportTest, TheRtfReaderReadsTheExportedTextsBack)
{
    source_.readRecord = [](const Row& row) -> std::unique_ptr<TagDoc> {
        auto record = std::make_unique<TagDoc>();
        record->AddItem(std::make_unique<TagItem>(
            "TI", ("Pump {type " + std::to_string(row.GetRecordKey()) + "} \\ caf\xE9").c_str()));
        record->SetCopyright("(c) 2026 {Publisher}");
        return record;
    };
    const auto path = folder_.Path() / "back.rtf";
    ASSERT_TRUE(ExportChartRtf(source_, nullptr, {1, 5, true, false}, path).written);
    std::ifstream in(path, std::ios::binary);
    // The reader works on the stream through a pointer, so in has to outlive it.
    RTFTexter texter(&in, true);
    ASSERT_TRUE(texter.ReadHeader());
    std::string text;
    // Collects the text runs and turns paragraph ends into line breaks; other kinds are passed
    // over.
    for (; texter.Kind() != Texter::kEnd; texter.Next()) {
        std::string run;
        if (texter.Kind() == Texter::kText && texter.GetText(run))
            text += run;
        else if (texter.Kind() == Texter::kParagraphEnd)
            text += '\n';
    }
    // Key 0 is left out because that row is not exported.
    for (int key : {1, 2, 4, 5})
        EXPECT_NE(text.find("Pump {type " + std::to_string(key) + "} \\ caf\xE9"), std::string::npos)
            << text;
    EXPECT_NE(text.find("(c) 2026 {Publisher}"), std::string::npos);
    EXPECT_NE(text.find("Record 4 of 5"), std::string::npos);
}
