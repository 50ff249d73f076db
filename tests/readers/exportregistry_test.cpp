// The registry over the export fixtures with every format registered: each export is read by
// its own reader, whatever the others make of it, and an identification comment sends a file
// to the format it names.
#include "readers/readerfixtures.h"
#include "readers/readerregistry.h"
#include "readers/registerreaders.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string ReaderOf(const std::string& folder, const std::string& name)
{
    ReaderRegistry registry;
    RegisterReaders(registry);
    const std::string path = ReaderFixturePath(folder, name).string();
    std::ifstream in(path, std::ios::binary);
    const auto reader = registry.CreateReaderForFile(&in, path.c_str(), 0);
    return reader ? reader->GetName() : "(none)";
}

} // namespace

TEST(ExportRegistry, EachExportIsReadByItsOwnReader)
{
    const struct {
        const char* folder;
        const char* name;
        const char* reader;
    } cases[] = {
        {"scifinder", "caplus_patent_journal.txt", "SciFinder"},
        {"scifinder", "marked_unfinished.txt", "SciFinder"},
        {"cacd", "cacd_records.txt", "Tagged"},
        {"cacd", "cacd_1998.txt", "Tagged"},
        {"csv", "spreadsheet_utf8.csv", "CSV"},
        {"csv", "patent_list.csv", "CSV"},
        {"csv", "marked_tabs.txt", "CSV"},
        {"html", "iddb_smartsheet.htm", "HTMLTable"},
        {"html", "iddb_browse.htm", "HTMLTable"},
        {"html", "iddb_full.htm", "HTMLTable"},
        {"html", "pharmaprojects.htm", "HTMLTable"},
        {"html", "marked_start.htm", "HTMLTable"},
        {"html", "marked_nodatabase.htm", "HTMLTable"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReaderOf(c.folder, c.name), c.reader) << c.folder << "/" << c.name;
}

// A SciFinder-looking export whose comment names CSV: SciFinder declines, the trial stops and
// the CSV reader alone is asked; it declines too (no header), so no reader is found.
TEST(ExportRegistry, CommentNamingAnotherFormatStopsTheTrial)
{
    ReaderRegistry registry;
    RegisterReaders(registry);
    std::istringstream named("<!--VORLIN FORMAT=CSV -->\r\n");
    EXPECT_EQ(registry.CreateReaderForFile(&named, "x.txt", 0), nullptr);
    std::string expected;
    EXPECT_TRUE(registry.GetExpectedReader(expected));
    EXPECT_EQ(expected, "CSV");

    std::istringstream csv("<!--VORLIN FORMAT=CSV -->\r\nA,B\r\n1,2\r\n");
    const auto reader = registry.CreateReaderForFile(&csv, "x.txt", 0);
    ASSERT_NE(reader, nullptr);
    EXPECT_STREQ(reader->GetName(), "CSV");
}
