#pragma once
// Test support: ZIP archives written with libzip for the tests that read them, and a way to
// make an archive lie about an entry's size.

#include "testfolder.h"

#include <zip.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct ZipFixtureEntry {
    std::string name;
    std::string data;
    bool store = false; // stored instead of deflated
};

// Writes an archive holding entries, in order; fails the test when libzip cannot.
inline void WriteZip(const std::filesystem::path& path, const std::vector<ZipFixtureEntry>& entries)
{
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(archive, nullptr) << "zip_open " << code;
    for (const auto& entry : entries) {
        // The data outlive the source: zip_close reads them.
        zip_source_t* source = zip_source_buffer(archive, entry.data.data(), entry.data.size(), 0);
        ASSERT_NE(source, nullptr);
        const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_RAW);
        if (index < 0) {
            const std::string reason = zip_strerror(archive);
            zip_source_free(source);
            zip_discard(archive);
            FAIL() << "zip_file_add " << entry.name << ": " << reason;
        }
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                 entry.store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    }
    ASSERT_EQ(zip_close(archive), 0) << zip_strerror(archive);
}

// Rewrites the uncompressed size of the entry called name in both its local header and its
// central-directory record, as a crafted archive would.
inline void PatchDeclaredSize(const std::filesystem::path& path, const std::string& name,
                              std::uint32_t size)
{
    std::string bytes = ReadFileBytes(path);
    auto put32 = [&](std::size_t at) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
    };
    int patched = 0;
    // Local header: signature, 22 bytes to the size, name length at 26, name at 30.
    // Central record: signature, 24 bytes to the size, name length at 28, name at 46.
    for (std::size_t at = 0; at + 46 <= bytes.size(); ++at) {
        if (bytes.compare(at, 4, "PK\3\4") == 0 && bytes.compare(at + 30, name.size(), name) == 0) {
            put32(at + 22);
            ++patched;
        } else if (bytes.compare(at, 4, "PK\1\2") == 0 &&
                   bytes.compare(at + 46, name.size(), name) == 0) {
            put32(at + 24);
            ++patched;
        }
    }
    ASSERT_EQ(patched, 2) << "headers of " << name;
    WriteFileBytes(path, bytes);
}

