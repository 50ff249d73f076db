/*
 * Checks how the HTML export settings travel between an HTMLExportInfo and an INI file: values
 * load on construction, change in memory and reach the file through Save. Each test works on an
 * INI file in its own TestFolder and looks at the stored text past the class, so that a key that
 * is absent can be told from one stored as empty.
 */
#include "export/html/htmlexportinfo.h"
#include "platform/profile.h"

#include "testfolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class HtmlExportInfoTest : public ::testing::Test {
protected:
    std::string Ini() const { return (folder_.Path() / "grallix.ini").string(); }
    std::string Stored(const char* key) const
    {
        return ReadProfileValue(HTMLExportInfo::kSection, key, Ini()).value_or("<absent>");
    }
    TestFolder folder_;
};

} // namespace

TEST_F(HtmlExportInfoTest, DefaultsLoadAndSaveWritesNothing)
{
    WriteFileBytes(Ini(), "[HTMLExport]\r\n");
    HTMLExportInfo info("", Ini());
    EXPECT_EQ(info.Prefix(), "HTML");
    EXPECT_FALSE(info.includeRecords);
    EXPECT_TRUE(info.includeChart);
    EXPECT_TRUE(info.includeImagesInRecords);
    EXPECT_EQ(info.splitTableRows, 25);
    EXPECT_TRUE(info.keepLinks);
    EXPECT_FALSE(info.preserveHtmlCells);
    EXPECT_TRUE(info.use32Style);
    EXPECT_TRUE(info.useLargeSubtableText);
    // Every setting still equals its default here, so Save succeeds and leaves the file byte for
    // byte as it was.
    ASSERT_TRUE(info.Save());
    EXPECT_EQ(ReadFileBytes(Ini()), "[HTMLExport]\r\n");
}

TEST_F(HtmlExportInfoTest, ADefaultWrittenBackOverAnOldValue)
{
    HTMLExportInfo info("HTML", Ini());
    info.includeRecords = true;
    info.splitTableRows = 40;
    info.headerText = "Results <b>2026</b>";
    ASSERT_TRUE(info.Save());
    EXPECT_EQ(Stored("IncludeRecords"), "1");
    EXPECT_EQ(Stored("SplitTableRows"), "40");
    EXPECT_EQ(Stored("KeepLinks"), "<absent>");

    // The file now holds 1 for IncludeRecords, so going back to the default has to write 0.
    // Leaving the key out, as for a default that was never stored, would bring the old value back
    // on the next load.
    info.includeRecords = false;
    info.headerText.clear();
    ASSERT_TRUE(info.Save());
    EXPECT_EQ(Stored("IncludeRecords"), "0");
    EXPECT_EQ(Stored("HeaderText"), "");
    HTMLExportInfo again("HTML", Ini());
    EXPECT_FALSE(again.includeRecords);
    EXPECT_EQ(again.splitTableRows, 40);
}

TEST_F(HtmlExportInfoTest, FlavoursKeepTheirOwnSubtableKeyAndPreserveIsNeverWritten)
{
    WriteFileBytes(Ini(), "[HTMLExport]\r\nPreserveHTMLCells=1\r\nHTMLUseLargeSubtableText=0\r\n");
    HTMLExportInfo word("Word", Ini());
    EXPECT_TRUE(word.useLargeSubtableText);
    EXPECT_TRUE(word.preserveHtmlCells);
    word.useLargeSubtableText = false;
    word.preserveHtmlCells = false;
    ASSERT_TRUE(word.Save());
    EXPECT_EQ(Stored("WordUseLargeSubtableText"), "0");
    EXPECT_EQ(Stored("HTMLUseLargeSubtableText"), "0");
    EXPECT_EQ(Stored("PreserveHTMLCells"), "1");

    word.SetPrefix("HTML");
    EXPECT_FALSE(word.useLargeSubtableText);
    // No Excel key is stored, so true shows that SetPrefix reads the setting again instead of
    // carrying over the false from before.
    word.SetPrefix("Excel");
    EXPECT_TRUE(word.useLargeSubtableText);
}
