#pragma once
// Helpers of the export reader tests (SciFinder, CA CD-ROM, CSV, HTML tables): one reader run
// over a text or a fixture file (recognise, scan, extract every locator) with what it gave
// written down as the tests compare it: each locator's place and findings, each raw record's
// items as "name|text". Every run checks that the locators lie inside the input.

#include "readers/reader.h"
#include "readers/readerfixtures.h"
#include "readers/rawrecord.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace exporttest {

struct Locator {
    std::string database;
    std::string system;
    std::string accession;
    std::string copyright;
    long offset = 0;
    long length = 0;
    bool operator==(const Locator&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Locator& l)
{
    return out << "{" << l.database << " | " << l.system << " | " << l.accession << " | "
               << l.copyright << " @" << l.offset << "+" << l.length << "}";
}

struct Run {
    bool recognized = false;
    int scanResult = 0;
    std::vector<Locator> locators;
    // One entry per locator: the record's items as "name|text", empty for no record.
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> accessions; // the raw records' accession numbers
    std::vector<std::string> copyrights;
};

inline std::vector<std::string> ItemLines(const RawRecord& record)
{
    std::vector<std::string> lines;
    for (const auto& item : record.Items())
        lines.push_back(item->name + "|" + item->text);
    return lines;
}

// Runs the reader made over in; the locators must lie within size bytes.
template <class R>
Run RunOver(std::istream& in, const std::string& path, long size)
{
    Run run;
    R reader(&in, path.c_str());
    run.recognized = reader.Recognize();
    if (!run.recognized)
        return run;
    RecordInfoList list;
    run.scanResult = reader.Scan(list, nullptr);
    EXPECT_EQ(run.scanResult, static_cast<int>(list.size()));
    for (auto& info : list) {
        EXPECT_GE(info->offset, 0);
        EXPECT_GE(info->length, 0);
        EXPECT_LE(info->offset + info->length, size);
        run.locators.push_back({info->database, info->system, info->accessionNumber,
                                info->copyright, info->offset, info->length});
        std::unique_ptr<RawRecord> record = reader.Extract(std::move(info));
        run.records.push_back(record ? ItemLines(*record) : std::vector<std::string>{});
        run.accessions.push_back(record ? record->accessionNumber : "");
        run.copyrights.push_back(record ? record->copyright : "");
    }
    return run;
}

template <class R>
Run RunText(const std::string& text, const std::string& path = "export.txt")
{
    std::istringstream in(text);
    return RunOver<R>(in, path, static_cast<long>(text.size()));
}

template <class R>
Run RunFixture(const std::string& folder, const std::string& name)
{
    const std::filesystem::path path = ReaderFixturePath(folder, name);
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return RunOver<R>(in, path.string(), static_cast<long>(std::filesystem::file_size(path)));
}

// Whether the reader recognises the file at path.
template <class R>
bool Recognizes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    R reader(&in, path.string().c_str());
    return reader.Recognize();
}

// Every fixture file of the reader tests (transcripts, exports, pictures), the definition and
// groups files aside; relative to the fixture folder, such as "csv/patent_list.csv".
inline std::vector<std::string> AllReaderFixtures()
{
    namespace fs = std::filesystem;
    const fs::path root(GX_FIXTURES_DIR);
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file())
            continue;
        const std::string relative = fs::relative(entry.path(), root).generic_string();
        if (relative.starts_with("definitions/") || relative.starts_with("groups/") ||
            entry.path().filename().string().starts_with("."))
            continue;
        files.push_back(relative);
    }
    return files;
}

// The reader accepts exactly the fixtures under its own folders (and none of their
// "declined/" files) and declines every other fixture of the suite.
template <class R>
void ExpectRecognizesOnlyOwnFixtures(const std::vector<std::string>& ownFolders)
{
    const auto files = AllReaderFixtures();
    ASSERT_GT(files.size(), 50u);
    int accepted = 0;
    for (const std::string& file : files) {
        bool own = false;
        for (const std::string& folder : ownFolders)
            own = own || (file.starts_with(folder + "/") &&
                          file.find("/declined/") == std::string::npos &&
                          file.find("/images/") == std::string::npos);
        const bool recognized = Recognizes<R>(std::filesystem::path(GX_FIXTURES_DIR) / file);
        EXPECT_EQ(recognized, own) << file;
        accepted += recognized ? 1 : 0;
    }
    EXPECT_GT(accepted, 0);
}

} // namespace exporttest
