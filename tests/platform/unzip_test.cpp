/*
 * Exercises listing, finding and extracting zip entries, and the refusals for archives that are
 * damaged, mislabelled or too large. Each test builds its archive in a scratch folder of its own,
 * opens it with Unzip::Open and then addresses entries by their index in archive order. Damage is
 * done to the finished file by cutting, patching or overwriting bytes. Several tests list the
 * whole folder at the end, so that a stray output or temporary file would show up too.
 */
#include "platform/unzip.h"

#include "platform/zipbuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string Bytes(const std::vector<unsigned char>& v)
{
    return {v.begin(), v.end()};
}

std::vector<std::string> FolderListing(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.push_back(fs::relative(entry.path(), folder).string());
    // Sorted because the directory iterator promises no order. Subfolders are listed as well as
    // files.
    std::sort(names.begin(), names.end());
    return names;
}

// 1 GiB, far above the real size of the entries here, so that the cap does not decide the result.
constexpr std::uint64_t kNoCap = 1u << 30;

} // namespace

TEST(Unzip, ListsEntriesInOrderWithTheirSizes)
{
    TestFolder scratch;
    const auto path = scratch / "a.zip";
    WriteZip(path, {{"chart.vzd", "records here"}, {"img/p1.gif", "GIF89a...", true},
                    {"pictures/", ""}});
    auto zip = Unzip::Open(path);
    ASSERT_TRUE(zip);
    ASSERT_EQ(zip->EntryCount(), 3);

    const auto first = zip->Info(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name, "chart.vzd");
    EXPECT_EQ(first->size, 12u);
    EXPECT_FALSE(first->IsFlagged());
    EXPECT_EQ(zip->Info(1)->name, "img/p1.gif");
    // This entry is stored, not deflated, so its compressed size is the plain length of its 9
    // characters.
    EXPECT_EQ(zip->Info(1)->compressedSize, 9u);
    EXPECT_TRUE(zip->Info(2)->isDirectory);
    // Being a directory is enough to count as flagged.
    EXPECT_TRUE(zip->Info(2)->IsFlagged());

    // Three entries have the indices 0 to 2; one past either end gives an empty result.
    EXPECT_FALSE(zip->Info(3));
    EXPECT_FALSE(zip->Info(-1));
}

TEST(Unzip, LocatesEntriesByExactName)
{
    TestFolder scratch;
    const auto path = scratch / "a.zip";
    WriteZip(path, {{"data.txt", "x"}, {"p1.png", "y"}});
    auto zip = Unzip::Open(path);
    ASSERT_TRUE(zip);
    EXPECT_EQ(zip->Locate("p1.png"), 1);
    EXPECT_EQ(zip->Locate("data.txt"), 0);
    EXPECT_FALSE(zip->Locate("P1.PNG"));
    EXPECT_FALSE(zip->Locate("p1"));
    // Eight characters: p1.png, a null and an x. A comparison that stopped at the null would
    // wrongly find p1.png.
    EXPECT_FALSE(zip->Locate(std::string_view("p1.png\0x", 8)));
}

TEST(Unzip, ExtractsDeflatedAndStoredEntries)
{
    TestFolder scratch;
    const auto path = scratch / "a.zip";
    const std::string big(200000, 'r'); // several read chunks
    // The explicit length 4 is needed because the string starts with a null character, which would
    // otherwise end it.
    WriteZip(path, {{"deflated.txt", big}, {"stored.bin", std::string("\0\1\2\xff", 4), true},
                    {"empty.txt", ""}});
    auto zip = Unzip::Open(path);
    ASSERT_TRUE(zip);

    const auto memory = zip->ExtractToMemory(0, kNoCap);
    ASSERT_TRUE(memory);
    EXPECT_EQ(Bytes(*memory), big);
    EXPECT_EQ(Bytes(zip->ExtractToMemory(1, kNoCap).value()), std::string("\0\1\2\xff", 4));
    // An empty entry is a success with no bytes. value() would throw if it were reported as a
    // failure.
    EXPECT_TRUE(zip->ExtractToMemory(2, kNoCap).value().empty());

    const auto out = scratch / "out.dat";
    ASSERT_TRUE(zip->ExtractToFile(0, out, kNoCap));
    EXPECT_EQ(ReadFileBytes(out), big);
    EXPECT_EQ(FolderListing(scratch.Path()), (std::vector<std::string>{"a.zip", "out.dat"}));
}

TEST(Unzip, DeclinesWhatIsNotAnArchive)
{
    TestFolder scratch;
    const auto good = scratch / "good.zip";
    WriteZip(good, {{"chart.vzd", std::string(5000, 'a') + "tail"}});
    const std::string zipBytes = ReadFileBytes(good);

    struct Case {
        const char* label;
        std::string bytes;
    } cases[] = {
        {"plain text", "PN    US 1234567\nTI    A title\n"},
        {"empty file", ""},
        {"truncated archive", zipBytes.substr(0, zipBytes.size() / 2)},
        {"archive without its end record", zipBytes.substr(0, zipBytes.size() - 10)},
        {"signature only", "PK\3\4"},
    };
    for (const auto& c : cases) {
        const auto path = scratch / "input.dat";
        WriteFileBytes(path, c.bytes);
        // Declared inside the loop, so that a message from the case before cannot pass for this
        // one's.
        std::string error;
        EXPECT_FALSE(Unzip::Open(path, &error)) << c.label;
        EXPECT_FALSE(error.empty()) << c.label;
    }
    // The error text is optional. A missing file and a folder are declined in the same way as bad
    // content.
    EXPECT_FALSE(Unzip::Open(scratch / "missing.zip"));
    EXPECT_FALSE(Unzip::Open(scratch.Path()));
}

// The entry's name never decides where its bytes go.
TEST(Unzip, EntryNamesNeverBecomeOutputPaths)
{
    TestFolder scratch;
    // One level down, so that ../evil, if it were followed from here, would land in scratch, where
    // the final listing would show it.
    const auto inner = scratch / "inner";
    fs::create_directory(inner);
    const std::string absolute = (scratch / "absolute-evil").string();
    const auto path = inner / "a.zip";
    WriteZip(path, {{"../evil", "escaped"}, {absolute, "escaped too"}});

    auto zip = Unzip::Open(path);
    ASSERT_TRUE(zip);
    ASSERT_EQ(zip->Info(0)->name, "../evil");
    ASSERT_EQ(zip->Info(1)->name, absolute);
    ASSERT_TRUE(zip->ExtractToFile(0, inner / "first.out", kNoCap));
    ASSERT_TRUE(zip->ExtractToFile(1, inner / "second.out", kNoCap));

    EXPECT_EQ(ReadFileBytes(inner / "first.out"), "escaped");
    EXPECT_EQ(ReadFileBytes(inner / "second.out"), "escaped too");
    EXPECT_EQ(FolderListing(scratch.Path()),
              (std::vector<std::string>{"inner", "inner/a.zip", "inner/first.out",
                                        "inner/second.out"}));
}

TEST(Unzip, RefusesEntriesDeclaredLargerThanTheCap)
{
    TestFolder scratch;
    const auto path = scratch / "a.zip";
    WriteZip(path, {{"big.txt", std::string(1000, 'b')}});
    auto zip = Unzip::Open(path);
    ASSERT_TRUE(zip);
    // The entry holds 1000 bytes. A cap of 999 refuses it, while the last check shows that a cap
    // of exactly 1000 lets it through.
    EXPECT_FALSE(zip->ExtractToMemory(0, 999));
    EXPECT_FALSE(zip->ExtractToFile(0, scratch / "out", 999));
    EXPECT_FALSE(fs::exists(scratch / "out"));
    EXPECT_TRUE(zip->ExtractToMemory(0, 1000));
}

// A crafted archive whose directory lies about an entry's size, in either direction, yields
// nothing rather than a short or overlong result.
TEST(Unzip, RejectsBytesThatDoNotMatchTheDeclaredSize)
{
    struct Case {
        const char* label;
        bool store;
        std::uint32_t declared;
    } cases[] = {
        {"stored, declared smaller", true, 10},
        {"stored, declared larger", true, 4000},
        {"deflated, declared smaller", false, 10},
        {"deflated, declared larger", false, 4000},
        {"deflated, declared huge", false, 0x7FFFFFF0u},
    };
    for (const auto& c : cases) {
        TestFolder scratch;
        const auto path = scratch / "a.zip";
        WriteZip(path, {{"data.txt", std::string(2000, 'd'), c.store}});
        // The real content is 2000 bytes, so 10 is too small and 4000 too large.
        PatchDeclaredSize(path, "data.txt", c.declared);
        const auto out = scratch / "out.txt";
        // An output file that already exists must keep its old content when the extraction fails,
        // not end up empty or half written.
        WriteFileBytes(out, "previous");

        auto zip = Unzip::Open(path);
        ASSERT_TRUE(zip) << c.label;
        // The cap is doubled so that the huge case fails for its wrong size and not for the cap:
        // 0x7FFFFFF0 is 16 below 2 GiB, which is kNoCap * 2.
        EXPECT_FALSE(zip->ExtractToMemory(0, kNoCap * 2)) << c.label;
        EXPECT_FALSE(zip->ExtractToFile(0, out, kNoCap * 2)) << c.label;
        EXPECT_EQ(ReadFileBytes(out), "previous") << c.label;
        EXPECT_EQ(FolderListing(scratch.Path()), (std::vector<std::string>{"a.zip", "out.txt"}))
            << c.label;
    }
}

TEST(Unzip, RejectsCorruptedEntryData)
{
    TestFolder scratch;
    const auto path = scratch / "a.zip";
    const std::string payload(3000, 'c');
    // Stored, so that the payload stands in the file as it is and can be found there.
    WriteZip(path, {{"data.txt", payload, true}});
    std::string bytes = ReadFileBytes(path);
    const auto at = bytes.find(payload);
    ASSERT_NE(at, std::string::npos);
    // One byte replaces another, so sizes and offsets stay right and only the checksum can give
    // the change away.
    bytes[at + 1500] = 'X'; // the stored CRC no longer matches
    WriteFileBytes(path, bytes);

    auto zip = Unzip::Open(path);
    ASSERT_TRUE(zip);
    EXPECT_FALSE(zip->ExtractToMemory(0, kNoCap));
    EXPECT_FALSE(zip->ExtractToFile(0, scratch / "out", kNoCap));
    EXPECT_FALSE(fs::exists(scratch / "out"));
}
