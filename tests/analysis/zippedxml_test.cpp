// A PatBase export delivered in a ZIP archive with its front-page images, imported as the
// program does: the archive's main entry is extracted and read, and each family's image is
// taken from the archive by the name its record gives.
#include "endtoendrun.h"
#include "imagesteptestsupport.h"
#include "platform/zipbuilder.h"
#include "readers/readerfixtures.h"
#include "readers/xml/xmlreader.h"
#include "readers/zip/ziparchive.h"
#include "testfolder.h"

#include <gtest/gtest.h>

#include <fstream>

// Packs a test archive, then drives the steps by hand: find and extract the main entry, Recognize,
// Scan, Extract, analyze. Each raw record is given the shared archive before AnalyzeRecord,
// because that is where the image named by the record is looked up. The definition and rules are
// loaded once, from the first record's system and database, and serve both records.
TEST(ZippedXml, PatBaseFamiliesTakeTheirImagesFromTheArchive)
{
    endtoend::RegisterOnce();
    HeadlessUi* ui = new HeadlessUi;
    ScopedUiServices scope{std::unique_ptr<UiServices>(ui)};
    const TestFolder folder;
    const QImage front = testpictures::Pattern(48, 32, 3);
    // The image entry is called .gif but holds PNG bytes, so loading it cannot depend on the
    // extension telling the truth.
    WriteZip(folder / "patbase.zip",
             {{"patbase.xml", ReadReaderFixture("xml", "patbase.xml")},
              {"EP1566512.gif", imagesteptest::AsString(testpictures::FileBytes(front, "PNG"))}});

    auto archive = std::make_shared<ZipArchive>((folder / "patbase.zip").c_str());
    ASSERT_TRUE(archive->IsZipFile());
    std::string entry;
    ASSERT_TRUE(archive->FindMainEntry(entry));
    EXPECT_EQ(entry, "patbase.xml");
    const auto extracted = archive->ExtractToTempFile(entry.c_str(), "GXD");
    ASSERT_TRUE(extracted);

    std::ifstream in(*extracted, std::ios::binary);
    XMLReader reader(&in, extracted->string().c_str());
    ASSERT_TRUE(reader.Recognize());
    RecordInfoList list;
    ASSERT_EQ(reader.Scan(list, nullptr), 2);

    const DBDefinitionMap index(endtoend::ShippedDefinitions());
    std::unique_ptr<DBInformation> info;
    std::unique_ptr<AnalysisRuleSet> rules;
    // This has to come before Extract: moving list[0] into that call leaves the list entry null,
    // and its system and database could no longer be read.
    index.LoadBySysName("XML", list[0]->system.c_str(), list[0]->database.c_str(), info, rules);
    ASSERT_TRUE(info && rules);
    RecordAnalyzer analyzer(&reader, info.get(), rules.get());

    auto raw = reader.Extract(std::move(list[0]));
    ASSERT_NE(raw, nullptr);
    raw->zipArchive = archive;
    const auto record = analyzer.AnalyzeRecord(raw.get());
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(record->GetAccession(), "25730142");
    const TagItem* image = record->FindItem("IMG");
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->GetType(), TagItem::kTypeImage);
    ASSERT_NE(image->GetImage(), nullptr);
    ASSERT_TRUE(image->GetImage()->IsLoaded());
    EXPECT_TRUE(imagesteptest::ShowsPattern(image->GetImage()->Pixels(), front, false));

    // The second family names no image; its record has none.
    auto second = reader.Extract(std::move(list[1]));
    ASSERT_NE(second, nullptr);
    second->zipArchive = archive;
    const auto secondRecord = analyzer.AnalyzeRecord(second.get());
    ASSERT_NE(secondRecord, nullptr);
    EXPECT_EQ(secondRecord->FindItem("IMG"), nullptr);
    // The reader works on this stream through a pointer, so it stays open until both records are
    // extracted, and is closed before the file under it is removed.
    in.close();
    std::filesystem::remove(*extracted);
    EXPECT_TRUE(ui->Messages().empty());
}
