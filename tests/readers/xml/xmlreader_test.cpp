/*
 * Runs the XML reader over documents held in memory, through its three steps: Recognize() looks at
 * how the text begins, Scan() finds the root element's recogniser and lists the records, and
 * Extract() turns one listed record into a raw record. The tests pin down what each step returns
 * when it fails and which messages the user then sees. A scan gives the number of records, 0 when
 * the document can't be read as a known export, and -1 when it was stopped. The last test checks
 * the registry that maps root element names to recogniser factories.
 */
#include "readers/xml/xmlreader.h"

#include "readers/readeruitest.h"
#include "readers/xml/recognizerregistry.h"
#include "readers/xmlrecognizers/patbaserecognizer.h"
#include "readers/xmlrecognizers/registerrecognizers.h"
#include "readers/xmltesthelpers.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// Keeps the stream and the reader of the latest ScanText() alive for the rest of the test.
// GoogleTest builds a new fixture for each test, so nothing in these members carries over.
class XMLReaderTest : public ReaderUiTest {
protected:
    XMLReaderTest() { RegisterRecognizers(); }

    // Recognition and scan of text; the number the scan gave.
    int ScanText(const std::string& text, RecordInfoList& list, StatusDialog* status = nullptr)
    {
        // The reader is given a pointer to the stream, so the text goes into a member and not into
        // a local that would end with this call.
        in_ = std::istringstream(text, std::ios::in | std::ios::binary);
        reader_ = std::make_unique<XMLReader>(&in_, "/data/x.xml");
        // An ASSERT macro can't be used here, as it needs a function returning void; after a
        // failure the scan still runs.
        EXPECT_TRUE(reader_->Recognize());
        return reader_->Scan(list, status);
    }

    // Families numbered from 1 without gaps, so a test can tell from a record's accession number
    // which place it had: Families(2) holds T1 and T2.
    static std::string Families(int count)
    {
        std::string body;
        for (int i = 1; i <= count; ++i)
            body += "<Family number=\"" + std::to_string(i) + "\"><Title>T" + std::to_string(i) +
                    "</Title></Family>\n";
        return xmltest::Document("PatBase", body);
    }

    // Declared before the reader, so that it is destroyed after it.
    std::istringstream in_;
    std::unique_ptr<XMLReader> reader_;
};

// Needs neither the fixture nor a registered recogniser, since recognition does not depend on the
// root element being known.
bool Recognizes(const std::string& text)
{
    std::istringstream in(text, std::ios::in | std::ios::binary);
    XMLReader reader(&in, "x.xml");
    return reader.Recognize();
}

} // namespace

TEST(XMLReader, RecognizesAFileThatBeginsWithTheXmlDeclaration)
{
    // A byte order mark and white space may come before the declaration, but a comment may not.
    // The case of "xml" does not matter, yet the name must end there, which rules out
    // "<?xml-stylesheet", and a bare "<?xml" is not enough. The third case has no root element and
    // is still recognised.
    const struct {
        std::string text;
        bool recognized;
    } cases[] = {
        {"<?xml version='1.0'?><a/>", true},
        {"<?XML version='1.0'?><a/>", true},
        {"\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>", true},
        {"\r\n\t <?xml version=\"1.0\"?>", true},
        {"<!-- export --><?xml version='1.0'?>", false},
        {"<!DOCTYPE PatBase><PatBase/>", false},
        {"<PatBase><Family/></PatBase>", false},
        {"<?xml-stylesheet href='a.xsl'?>", false},
        {"<?xml", false},
        {"", false},
        {"L1 ANSWER 1 OF 2 CAPLUS COPYRIGHT 2004 ACS on STN", false},
        {"{\\rtf1\\ansi <?xml version='1.0'?>}", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Recognizes(c.text), c.recognized) << c.text;
    XMLReader reader(nullptr, "x.xml");
    EXPECT_STREQ(reader.GetName(), "XML");
}

TEST_F(XMLReaderTest, LocatorsCountTheByteOrderMark)
{
    // The declaration with its line end takes 22 bytes and the root tag 9, so the family starts at
    // 31, or at 34 after the three-byte mark. Its length is 19, the start tag alone, because a
    // locator stops before the end tag.
    const std::string body = "<?xml version='1.0'?>\n<PatBase><Family number=\"7\"></Family></PatBase>";
    RecordInfoList plain;
    ASSERT_EQ(ScanText(body, plain), 1);
    RecordInfoList marked;
    ASSERT_EQ(ScanText("\xEF\xBB\xBF" + body, marked), 1);
    EXPECT_EQ(marked[0]->offset, plain[0]->offset + 3);
    EXPECT_EQ(marked[0]->length, plain[0]->length);
    EXPECT_EQ(plain[0]->offset, static_cast<long>(body.find("<Family")));
    EXPECT_EQ(plain[0]->length, static_cast<long>(body.find("</Family>") - body.find("<Family")));
    EXPECT_TRUE(ui->Messages().empty());
}

TEST_F(XMLReaderTest, UnknownRootElementIsToldWithItsNameAndGivesNoRecords)
{
    // "patbase" and "QOItem" differ from registered names in case alone, so this also shows that
    // root names compare exactly.
    const struct {
        const char* root;
    } cases[] = {{"patbase"}, {"ExportSet"}, {"QOItem"}};
    for (const auto& c : cases) {
        RecordInfoList list;
        EXPECT_EQ(ScanText(xmltest::Document(c.root, "<Family number='1'></Family>"), list), 0);
        EXPECT_TRUE(list.empty());
    }
    // Messages add up over the loop, one for each document, in the order of the cases.
    ASSERT_EQ(ui->Messages().size(), 3u);
    EXPECT_EQ(ui->Messages()[0].caption, "patbase");
    EXPECT_EQ(ui->Messages()[0].text, "This XML object is not supported by this release.");
    EXPECT_EQ(ui->Messages()[0].icon, MessageIcon::None);
    EXPECT_EQ(ui->Messages()[2].caption, "QOItem");
}

TEST_F(XMLReaderTest, DocumentsWithoutARootStartTagGiveNothingQuietly)
{
    // The first root is a registered name, but an empty-element tag does not count as a start tag.
    // The other two documents have no element at all.
    for (const char* text : {"<?xml version='1.0'?>\n<PatBase/>",
                             "<?xml version='1.0'?>\n<!-- nothing -->\n",
                             "<?xml version='1.0'?>\n<!DOCTYPE PatBase>\n<?pi x?>text"}) {
        RecordInfoList list;
        EXPECT_EQ(ScanText(text, list), 0) << text;
    }
    EXPECT_TRUE(ui->Messages().empty());
}

TEST_F(XMLReaderTest, RecogniserThatCannotBeMadeIsTold)
{
    // The name is registered but its factory returns null, which gives a different message from an
    // unknown name. The entry stays in the shared registry for the tests that run later, so the
    // name must be one that no other test uses.
    RecognizerRegistry::Instance().RegisterRecognizer(
        "TestExportWithoutRecognizer", [](const char*) { return std::unique_ptr<XMLRecognizer>(); });
    RecordInfoList list;
    EXPECT_EQ(ScanText(xmltest::Document("TestExportWithoutRecognizer", "<Family/>"), list), 0);
    ASSERT_EQ(ui->Messages().size(), 1u);
    EXPECT_EQ(ui->Messages()[0].caption, "TestExportWithoutRecognizer");
    EXPECT_EQ(ui->Messages()[0].text, "Recognizer could not be created for this object.");
}

TEST_F(XMLReaderTest, StoppingTheScanKeepsTheLocatorsFoundSoFar)
{
    auto dialog = ProgressDialog(20);
    AnswerStopAfterPumps(40, true);
    RecordInfoList list;
    EXPECT_EQ(ScanText(Families(100), list, dialog.get()), -1);
    // How many families are found before the stop is left open; the test asks for some but not
    // all. Those kept must be the first ones in document order, without a gap.
    EXPECT_GT(list.size(), 0u);
    EXPECT_LT(list.size(), 100u);
    for (std::size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(list[i]->accessionNumber, std::to_string(i + 1));
}

TEST_F(XMLReaderTest, ProgressRunsFromTheDialogsValueToTheEnd)
{
    auto dialog = ProgressDialog(30);
    RecordInfoList list;
    EXPECT_EQ(ScanText(Families(50), list, dialog.get()), 50);
    // The end value is checked as a range, so the scan need not finish on exactly 100.
    EXPECT_GE(dialog->GetProgress(), 95);
    EXPECT_LE(dialog->GetProgress(), 100);
}

TEST_F(XMLReaderTest, ExtractWithoutScanOrRecogniserGivesNothing)
{
    std::istringstream in(Families(1));
    XMLReader reader(&in, "x.xml");
    // Extract() is tried at each stage in turn: before recognition, after it, and after a scan. A
    // successful Recognize() is not enough, because the recogniser is there only once Scan() has
    // read the root element.
    EXPECT_EQ(reader.Extract(std::make_unique<RecordInfo>()), nullptr);
    EXPECT_TRUE(reader.Recognize());
    EXPECT_EQ(reader.Extract(std::make_unique<RecordInfo>()), nullptr);
    RecordInfoList list;
    ASSERT_EQ(reader.Scan(list, nullptr), 1);
    EXPECT_NE(dynamic_cast<PatBaseRecognizer*>(reader.Recognizer()), nullptr);
    EXPECT_EQ(reader.Extract(nullptr), nullptr);
    // The locator is handed over, which leaves a null entry in the list.
    auto record = reader.Extract(std::move(list[0]));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->accessionNumber, "1");
}

TEST(RecognizerRegistry, FindsRootElementsExactlyInRegistrationOrder)
{
    // A registry of its own, so that names added to the shared one by other tests do not change
    // the count.
    RecognizerRegistry registry;
    RegisterRecognizers(registry);
    // The count must match this list exactly, so a newly registered recogniser needs its root name
    // added here.
    const char* roots[] = {"IDdbVorlin", "ThomsonPharmaVorlin", "ThomsonCustomVorlinVL",
                           "bioworkflow", "PatBase", "ippublication", "QOitem"};
    ASSERT_EQ(registry.Count(), std::size(roots));
    for (const char* root : roots) {
        const RecognizerRegistration* entry = registry.FindRecognizer(root);
        ASSERT_NE(entry, nullptr) << root;
        EXPECT_EQ(entry->name, root);
        EXPECT_NE(entry->factory(root), nullptr) << root;
    }
    EXPECT_EQ(registry.FindRecognizer("PATBASE"), nullptr);
    EXPECT_EQ(registry.FindRecognizer(""), nullptr);
    EXPECT_EQ(registry.FindRecognizer(nullptr), nullptr);
    // The first registration of a name wins.
    registry.RegisterRecognizer("PatBase", nullptr);
    // The second registration had an empty factory; finding a usable one shows that the first
    // entry was kept.
    EXPECT_TRUE(registry.FindRecognizer("PatBase")->factory);
}
