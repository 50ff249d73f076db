// Exports inside ZIP archives, as the services deliver an export with its pictures: the main
// entry is taken out to a temporary file of the program's naming and read by its own reader;
// an HTML page's pictures are named inside the folder of that file, never where the archive's
// entry names would lead.
#include "readers/csv/csvreader.h"
#include "readers/html/htmltablereader.h"
#include "readers/readerfixtures.h"
#include "readers/readerregistry.h"
#include "readers/registerreaders.h"
#include "readers/zip/ziparchive.h"

#include "exportreadertest.h"
#include "platform/zipbuilder.h"
#include "testfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The reader the registry chooses for the archive's main entry, and that entry's records.
struct ZippedRun {
    std::string reader;
    std::vector<std::vector<std::string>> records;
    fs::path extracted;
};

ZippedRun ReadMainEntry(const fs::path& archivePath)
{
    ZippedRun run;
    ZipArchive archive(archivePath.string().c_str());
    EXPECT_TRUE(archive.IsZipFile());
    std::string main;
    EXPECT_TRUE(archive.FindMainEntry(main));
    const auto extracted = archive.ExtractToTempFile(main.c_str(), "gxzip");
    if (!extracted) {
        ADD_FAILURE() << "no main entry extracted";
        return run;
    }
    run.extracted = *extracted;
    ReaderRegistry registry;
    RegisterReaders(registry);
    std::ifstream in(*extracted, std::ios::binary);
    auto reader = registry.CreateReaderForFile(&in, extracted->string().c_str(), 0);
    if (!reader) {
        ADD_FAILURE() << "no reader";
        return run;
    }
    run.reader = reader->GetName();
    RecordInfoList list;
    reader->Scan(list, nullptr);
    for (auto& info : list) {
        auto record = reader->Extract(std::move(info));
        run.records.push_back(record ? exporttest::ItemLines(*record) : std::vector<std::string>{});
    }
    return run;
}

} // namespace

TEST(ExportZip, CsvExportInsideAnArchive)
{
    TestFolder scratch;
    const fs::path archive = scratch.Path() / "export.zip";
    WriteZip(archive, {{"results/export.csv", ReadReaderFixture("csv", "patent_list.csv")}});
    const ZippedRun run = ReadMainEntry(archive);
    EXPECT_EQ(run.reader, "CSV");
    ASSERT_EQ(run.records.size(), 2u);
    EXPECT_EQ(run.records[1].front(), "Patent/Publication No.|WO2004035123A1");
    fs::remove(run.extracted);
}

TEST(ExportZip, HtmlPageWithItsPicturesInsideAnArchive)
{
    TestFolder scratch;
    const fs::path archive = scratch.Path() / "smartsheet.zip";
    WriteZip(archive, {{"smartsheet.htm", ReadReaderFixture("html", "iddb_smartsheet.htm")},
                       {"images/str12345.gif", ReadReaderFixture("html", "images/str12345.gif")}});
    const ZippedRun run = ReadMainEntry(archive);
    EXPECT_EQ(run.reader, "HTMLTable");
    ASSERT_EQ(run.records.size(), 2u);
    const std::string image = (run.extracted.parent_path() / "images" / "str12345.gif").string();
    EXPECT_EQ(run.records[0][4], "Structure||IMG:" + image + "|");
    fs::remove(run.extracted);
}
