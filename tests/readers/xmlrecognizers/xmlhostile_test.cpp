// The XML reader and its recognisers over input that is not a sound export: every cut of
// each fixture, randomly damaged copies, binary junk, and huge or deeply nested markup.
// Nothing may crash or hang; every locator lies within the input, and what a record holds is
// never much more than the input it came from.

#include "readers/readeruitest.h"
#include "readers/xmltesthelpers.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

namespace {

// Each of these must give at least one record when whole, which the test of the cuts checks at its
// end.
const char* const kFixtures[] = {"patbase.xml", "delphion.xml", "questel.xml",
                                 "iddb.xml",    "thomsoncustom.xml", "genomequest.xml"};

// The summary and link texts that recognisers write of their own, beyond the input's bytes.
constexpr std::size_t kOwnTextPerItem = 256;

// What one reading produced. Only records that Extract really returned are counted, so records may
// be lower than the number Scan found.
struct Counts {
    std::size_t records = 0;
    std::size_t items = 0;
};

// Takes the text through recognising, scanning and extracting, and checks the limits on the way.
// Input that is declined is a valid result and returns zero counts, so a caller that needs records
// has to check for them itself. The file name is just a label, as the bytes come from the stream.
Counts ReadSafely(const std::string& text, const std::string& what)
{
    RegisterRecognizers();
    std::istringstream in(text, std::ios::in | std::ios::binary);
    XMLReader reader(&in, "/data/exports/export.xml");
    Counts counts;
    if (!reader.Recognize())
        return counts;
    RecordInfoList list;
    const int found = reader.Scan(list, nullptr);
    EXPECT_EQ(found, static_cast<int>(list.size())) << what;
    for (auto& info : list) {
        // The locator is checked before it is moved into Extract, after which it may no longer be
        // read.
        EXPECT_GE(info->offset, 0) << what;
        EXPECT_GE(info->length, 0) << what;
        EXPECT_LE(info->offset + info->length, static_cast<long>(text.size())) << what;
        auto record = reader.Extract(std::move(info));
        // Damaged input may leave a record that cannot be extracted, which is allowed here.
        if (!record)
            continue;
        ++counts.records;
        std::size_t bytes = 0;
        for (const auto& item : record->Items()) {
            bytes += item->text.size() + item->memory.size();
            if (item->paragraphs)
                for (const RawTextPara& para : *item->paragraphs)
                    bytes += para.text.size();
            ++counts.items;
        }
        // The allowance grows with the number of items, plus one so that a record without items
        // has some too. For an input of 1000 bytes and 3 items the limit is 1000 + 256 * 4 = 2024
        // bytes.
        EXPECT_LE(bytes, text.size() + kOwnTextPerItem * (record->Items().size() + 1)) << what;
        EXPECT_LE(record->Items().size(), text.size()) << what;
    }
    return counts;
}

// Messages about the unknown roots that damage makes are shown to no one.
class XMLHostile : public ReaderUiTest {};

} // namespace

TEST_F(XMLHostile, EveryCutOfAnExportReadsSafely)
{
    for (const char* file : kFixtures) {
        const std::string text = xmltest::Fixture(file);
        // An empty fixture would make the loop over the cuts run zero times.
        ASSERT_FALSE(text.empty()) << file;
        for (std::size_t size = 0; size < text.size(); ++size)
            ReadSafely(text.substr(0, size), std::string(file) + " cut at " + std::to_string(size));
        // The whole text must give records, or all the cuts before it might have been declined and
        // proved nothing.
        EXPECT_GT(ReadSafely(text, file).records, 0u) << file;
    }
}

TEST_F(XMLHostile, RandomlyDamagedExportsReadSafely)
{
    // Bytes the tokenizer and the recognisers act on, so that damage often changes the markup.
    const std::string telling = "<>/?!=\"' \n\t&;#[]CDATA-";
    // The fixed seed gives the same sequence of numbers on each run, so a failing round can be
    // repeated.
    std::mt19937 random(20261219);
    // The six fixtures take turns, which gives each of them 100 rounds with 1 to 16 damages.
    for (int round = 0; round < 600; ++round) {
        std::string text = xmltest::Fixture(kFixtures[round % std::size(kFixtures)]);
        const int damages = 1 + static_cast<int>(random() % 16);
        // Erasing can use up the whole text, and the remainders below would then divide by zero.
        for (int i = 0; i < damages && !text.empty(); ++i) {
            const std::size_t at = random() % text.size();
            // About one byte in three is arbitrary, and the rest come from the telling ones.
            const char byte = random() % 3 == 0 ? static_cast<char>(random() & 0xFF)
                                                : telling[random() % telling.size()];
            switch (random() % 5) {
            case 0: text[at] = byte; break;
            case 1: text.insert(at, 1, byte); break;
            case 2: text.erase(at, 1 + random() % 16); break;
            case 3: text.insert(at, text.substr(random() % text.size(), random() % 200)); break;
            default: { // a record's element moved elsewhere
                // The piece is copied and not cut out, so the text grows by up to 399 bytes and an
                // element can appear twice or inside another.
                const std::size_t from = random() % text.size();
                const std::string piece = text.substr(from, random() % 400);
                text.insert(random() % text.size(), piece);
            }
            }
        }
        ReadSafely(text, "round " + std::to_string(round));
    }
}

TEST_F(XMLHostile, BinaryJunkBehindADeclarationReadsSafely)
{
    std::mt19937 random(11);
    // A sound declaration and a known root come first, so that the junk reaches the code behind
    // recognition instead of being declined at once.
    for (const char* root : {"PatBase", "ippublication", "QOitem", "IDdbVorlin", "bioworkflow"}) {
        for (int round = 0; round < 10; ++round) {
            std::string junk(8 * 1024, '\0');
            for (char& c : junk)
                c = static_cast<char>(random() & 0xFF);
            ReadSafely("<?xml version='1.0'?><" + std::string(root) + ">" + junk, root);
        }
    }
}

// No clock is read here. A step that went back over the input for each tag or character would show
// as a run that takes far too long, and recursion for each level as an exhausted stack.
TEST_F(XMLHostile, HugeAndDeeplyNestedMarkupReadsInOnePass)
{
    const std::size_t big = 2 * 1024 * 1024;
    std::string nested;
    // Each tag has 8 bytes, so 2 MiB hold 262144 open families and not one end tag.
    for (std::size_t i = 0; nested.size() < big; ++i)
        nested += "<Family>";
    // Each case enlarges one thing: depth, an attribute, a CDATA section, stray ampersands, an
    // unfinished tag name, or the number of pictures, names or sequence records.
    const struct {
        const char* root;
        std::string body;
    } cases[] = {
        {"PatBase", nested},
        {"PatBase", "<Family number='1'>" + nested + "<Title>x</Title>"},
        {"PatBase", "<Family number='" + std::string(big, '9') + "'></Family>"},
        {"PatBase", "<Family><Abstract><![CDATA[" + std::string(big, '>') + "]]></Abstract></Family>"},
        {"PatBase", "<Family><Title>" + std::string(big, '&') + "</Title></Family>"},
        {"PatBase", "<Family><Title " + std::string(big, '=') + ">t</Title></Family>"},
        {"PatBase", "<Family><IPC8s>" + std::string(big / 8, 'x') + "</IPC8s><" + std::string(big, 'a')},
        {"QOitem", "<QOdocument img='1'></QOdocument>" + [] {
             std::string images;
             while (images.size() < 2 * 1024 * 1024)
                 images += "<QOlinkimage nomfich='a.gif'/>";
             return images;
         }()},
        {"IDdbVorlin", "<Drug>" + [] {
             std::string names;
             while (names.size() < 2 * 1024 * 1024)
                 names += "<DrugName>Name</DrugName>";
             return names;
         }() + "</Drug>"},
        {"IDdbVorlin", "<Drug><StructurePNG>" + std::string(big, 'F') + "</StructurePNG></Drug>"},
        {"bioworkflow", [] {
             std::string records;
             while (records.size() < 1024 * 1024)
                 records += "<seqrec real_id='x'><annot name='ID'>x</annot></seqrec>"
                            "<resrec><sequence role='subject'><seqrec_link seqrec_ref='x'/>"
                            "</sequence></resrec>";
             return records;
         }()},
    };
    // The label keeps 40 characters of the body, so that a failure does not print megabytes.
    for (const auto& c : cases)
        ReadSafely(xmltest::Document(c.root, c.body), std::string(c.root) + " " + c.body.substr(0, 40));
}
