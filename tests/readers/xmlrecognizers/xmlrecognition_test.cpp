// Which files the XML reader takes, and which recogniser reads each XML export: every XML
// fixture goes to its own recogniser through the reader registry with all the program's
// readers, and every other fixture of the suite (transcripts, RTF, tagged files) is declined.
#include "readers/readerregistry.h"
#include "readers/registerreaders.h"
#include "readers/xml/xmlreader.h"
#include "readers/xmlrecognizers/delphionrecognizer.h"
#include "readers/xmlrecognizers/geneitrecognizer.h"
#include "readers/xmlrecognizers/iddbrecognizer.h"
#include "readers/xmlrecognizers/patbaserecognizer.h"
#include "readers/xmlrecognizers/questelrecognizer.h"
#include "readers/xmltesthelpers.h"
#include "readers/readeruitest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

// Every test starts with a registry of its own that holds all the program's readers, so an XML
// file has to be claimed in competition with the other formats.
class XMLRecognition : public ReaderUiTest {
protected:
    XMLRecognition() { RegisterReaders(registry); }
    ReaderRegistry registry;
};

// A null recogniser gives false, so a reader that chose none fails the check instead of crashing
// it.
template <class R>
bool Is(const XMLRecognizer* recognizer)
{
    return dynamic_cast<const R*>(recognizer) != nullptr;
}

} // namespace

TEST_F(XMLRecognition, EachExportGoesToItsOwnRecogniser)
{
    const struct {
        const char* file;
        std::function<bool(const XMLRecognizer*)> expected;
        int records;
    } cases[] = {
        {"patbase.xml", Is<PatBaseRecognizer>, 2},
        {"delphion.xml", Is<DelphionRecognizer>, 2},
        {"questel.xml", Is<QuestelRecognizer>, 2},
        {"iddb.xml", Is<IDDBRecognizer>, 2},
        {"thomsoncustom.xml", Is<IDDBRecognizer>, 1},
        {"genomequest.xml", Is<GeneITRecognizer>, 2},
    };
    for (const auto& c : cases) {
        const std::string path = ReaderFixturePath("xml", c.file).string();
        // The reader works on this stream during Scan as well, so the stream has to outlive it.
        // Being declared first, it is destroyed last.
        std::ifstream in(path, std::ios::binary);
        auto reader = registry.CreateReaderForFile(&in, path.c_str(), 0);
        ASSERT_NE(reader, nullptr) << c.file;
        EXPECT_STREQ(reader->GetName(), "XML") << c.file;
        RecordInfoList list;
        EXPECT_EQ(reader->Scan(list, nullptr), c.records) << c.file;
        // The registry returns the general reader type, and the recogniser can be asked for only
        // through XMLReader.
        auto* xml = dynamic_cast<XMLReader*>(reader.get());
        ASSERT_NE(xml, nullptr);
        EXPECT_TRUE(c.expected(xml->Recognizer())) << c.file;
    }
    // Recognising known exports must not show the user any message.
    EXPECT_TRUE(ui->Messages().empty());
}

TEST_F(XMLRecognition, ImportDialogOffersXmlFiles)
{
    const std::string filter = registry.BuildReaderFilter();
    // The bar in front means that the entry must follow another one in the filter.
    EXPECT_NE(filter.find("|XML Files (*.xml)|*.xml|"), std::string::npos) << filter;
}

TEST_F(XMLRecognition, EveryOtherFixtureIsDeclined)
{
    // With no recognisers registered, a refusal would say little about the files.
    RegisterRecognizers();
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(GX_FIXTURES_DIR)) {
        // Only the folder directly above a file is compared, so files in a deeper folder below
        // "xml" would be tested too.
        if (!entry.is_regular_file() || entry.path().parent_path().filename() == "xml")
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        XMLReader reader(&in, entry.path().string().c_str());
        EXPECT_FALSE(reader.Recognize()) << entry.path();
        ++files;
    }
    // Guards against a wrong or nearly empty folder, where the loop would pass without testing
    // much.
    EXPECT_GT(files, 30);
}
