// Pasting what other programs put on the clipboard: a spreadsheet's range as cells, prose
// whole into one cell, and the characters the chart cannot keep told once per paste.
#include "view/chartview/replacedcharacters.h"
#include "view/clipboard/cellblock.h"
#include "memoryclipboard.h"
#include "viewopstest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using Cells = std::vector<std::vector<std::string>>;

// Binary mode keeps line ends and code page bytes exactly as they are in the fixture. A file that
// cannot be opened gives an empty string, not an error, so the failure shows up later in the test
// that pastes it.
std::string Fixture(const std::string& name)
{
    std::ifstream in(std::string(GX_FIXTURES_DIR) + "/clipboard/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class OutsidePasteTest : public ViewOpsTest {
protected:
    // Each cell's text names its column and row, so a cell overwritten by mistake is easy to spot.
    // A test that opens more than one chart passes a different name for each.
    ChartDoc& Chart(const std::string& name = "chart.chp")
    {
        return OpenChart({{"PN", "Publication Number"}, {"TI", "Title"}, {"IN", "Inventor"}, {"PD", "Date"}},
                         {{"a0", "b0", "c0", "d0"},
                          {"a1", "b1", "c1", "d1"},
                          {"a2", "b2", "c2", "d2"},
                          {"a3", "b3", "c3", "d3"},
                          {"a4", "b4", "c4", "d4"}},
                         name);
    }
    // The renderings of a range copied in LibreOffice Calc, as it offers them.
    void OfferLibreOfficeRange()
    {
        clipboard_.data.formats[ClipFormat::kHtml] = Fixture("libreoffice-calc-range.html");
        clipboard_.data.formats[ClipFormat::kText] = Fixture("libreoffice-calc-range.txt");
        clipboard_.data.formats[ClipFormat::kOfficeDif] = Fixture("libreoffice-calc-range.dif");
    }
    // Picks out the boxes about replaced characters by their caption, so other messages do not
    // disturb the counts. The result is a copy; call again after a further paste or edit.
    std::vector<HeadlessMessage> Replacements() const
    {
        std::vector<HeadlessMessage> found;
        for (const HeadlessMessage& box : ui_->Messages())
            if (box.caption == kReplacedCaption)
                found.push_back(box);
        return found;
    }
    MemoryClipboard clipboard_;
};

TEST_F(OutsidePasteTest, ASpreadsheetRangePastesAsCellsFromItsHtml)
{
    OpenView& open = Show(Chart());
    OfferLibreOfficeRange();
    // The range has a heading row and three records. Pasted from row 1 it fills rows 1 to 4
    // exactly, and row 0 must stay as it was.
    open.SelectCell(1, 0);
    const Cells before = TextsOf(open.doc);
    ASSERT_TRUE(open.view.Paste(clipboard_));
    const Cells after = TextsOf(open.doc);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], (std::vector<std::string>{"Publication Number", "Title", "Inventor", "Publication Date"}));
    // The line break inside the cell is kept (the text rendering makes it a blank), and the
    // characters outside Windows-1252 become "?".
    EXPECT_EQ(after[2], (std::vector<std::string>{"US 7,123,456 B2", "Lithium battery pack",
                                                  "M\xFCller, J\xFCrgen\nTanaka, ??", "2006-10-17"}));
    // Text from HTML arrives with its entities resolved, so quotes, angle brackets and the
    // ampersand are plain characters here. The empty third cell of the range clears "c3" instead
    // of leaving it.
    EXPECT_EQ(after[3], (std::vector<std::string>{"WO 2004/012345", "Coating \"glass\" <and> steel & more", "", "2004-02-05"}));
    EXPECT_EQ(after[4], (std::vector<std::string>{"EP 1 234 567 A1", "?-? converter", "Dupont, H\xE9l\xE8ne", "2003"}));
    EXPECT_EQ(open.view.UndoMenuText(false), "&Undo Paste\tAlt+BkSp");
    // One message for the paste: how many characters and where.
    const auto told = Replacements();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].icon, MessageIcon::Information);
    // Two characters in the Inventor cell and two in the Title cell make 4. The message counts
    // rows from one, so rows 2 and 4 of the grid are told as 3 and 5.
    EXPECT_NE(told[0].text.find("4 characters of the pasted text could not be kept"), std::string::npos) << told[0].text;
    EXPECT_NE(told[0].text.find("row 3, column \"Inventor\"; row 5, column \"Title\""), std::string::npos) << told[0].text;
    ExpectUndoRedo(open, before);
}

TEST_F(OutsidePasteTest, WithoutHtmlTheRangeComesFromTheDifThenTheText)
{
    {
        OpenView& open = Show(Chart());
        // With both renderings on offer the DIF has to win: the line break expected in the
        // Inventor cell is the sign of it, since the text rendering has a blank there.
        clipboard_.data.formats[ClipFormat::kOfficeDif] = Fixture("libreoffice-calc-range.dif");
        clipboard_.data.formats[ClipFormat::kText] = Fixture("libreoffice-calc-range.txt");
        open.SelectCell(0, 0);
        ASSERT_TRUE(open.view.Paste(clipboard_));
        // DIF keeps the line break; code page 850 is read as such, and LibreOffice had already
        // written "?" for what that page lacks.
        EXPECT_EQ(TextsOf(open.doc)[1][2], "M\xFCller, J\xFCrgen\nTanaka, ??");
        EXPECT_EQ(TextsOf(open.doc)[3][2], "Dupont, H\xE9l\xE8ne");
    }
    // The text rendering is still on the clipboard from the block above. Taking away the DIF
    // leaves it as the only source, and a fresh chart keeps the first paste out of the result.
    clipboard_.data.formats.erase(ClipFormat::kOfficeDif);
    OpenView& open = Show(Chart("text.chp"));
    open.SelectCell(0, 0);
    ASSERT_TRUE(open.view.Paste(clipboard_));
    EXPECT_EQ(TextsOf(open.doc)[1][2], "M\xFCller, J\xFCrgen Tanaka, ??");
    EXPECT_EQ(TextsOf(open.doc)[3], (std::vector<std::string>{"EP 1 234 567 A1", "?-? converter", "Dupont, H\xE9l\xE8ne", "2003"}));
}

// Text that is not a range must not be spread over rows at its line ends. Its three lines, one of
// them empty, would not fit below row 4 of a five-row chart, so the last row shows the difference.
TEST_F(OutsidePasteTest, ProseGoesWholeIntoTheFirstCellEvenOnTheLastRow)
{
    struct Case {
        const char* name;
        const char* text;
        const char* html; // null: none offered
    };
    // The cases differ in line ends, in the final line end and in whether HTML is offered, but
    // they share one expected cell text: CR LF becomes a plain line feed, and the line end after
    // the last paragraph is dropped.
    const Case cases[] = {
        {"a text editor's two paragraphs", "First paragraph of the note.\n\nSecond paragraph.\n", nullptr},
        {"CR LF line ends", "First paragraph of the note.\r\n\r\nSecond paragraph.\r\n", nullptr},
        {"a browser's paragraphs", "First paragraph of the note.\n\nSecond paragraph.",
         "<meta charset='utf-8'><p>First paragraph of the note.</p><p>Second paragraph.</p>"},
    };
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenView& open = Show(Chart("prose" + std::to_string(++made) + ".chp"));
        // The clipboard outlives the loop pass, so it is emptied to keep one case's formats out of
        // the next.
        clipboard_.data = {};
        clipboard_.data.formats[ClipFormat::kText] = c.text;
        if (c.html)
            clipboard_.data.formats[ClipFormat::kHtml] = c.html;
        // Two cells are selected, yet only the first one, (4,1), may receive the text; (4,2) is
        // compared as unchanged.
        open.Select(4, 1, 4, 2); // the last row
        const Cells before = TextsOf(open.doc);
        ASSERT_TRUE(open.view.Paste(clipboard_));
        Cells expected = before;
        expected[4][1] = "First paragraph of the note.\n\nSecond paragraph.";
        EXPECT_EQ(TextsOf(open.doc), expected);
        EXPECT_TRUE(ui_->Messages().empty()) << "no refusal, nothing replaced";
        ExpectUndoRedo(open, before);
    }
}

TEST_F(OutsidePasteTest, TextWithTabsBesideHtmlWithoutATableIsProseToo)
{
    OpenView& open = Show(Chart());
    clipboard_.data.formats[ClipFormat::kText] = "if (x)\n\treturn;";
    clipboard_.data.formats[ClipFormat::kHtml] = "<div><pre>if (x)\n\treturn;</pre></div>";
    open.SelectCell(0, 0);
    ASSERT_TRUE(open.view.Paste(clipboard_));
    // The tab stays inside the cell, because HTML without a table says that the text is not a
    // range. Split at line ends and tabs, the text would have emptied "a1" in the next row, hence
    // the second check.
    EXPECT_EQ(TextsOf(open.doc)[0][0], "if (x)\n\treturn;");
    EXPECT_EQ(TextsOf(open.doc)[1][0], "a1");
}

TEST_F(OutsidePasteTest, HtmlAloneGivesItsTextOrItsTable)
{
    OpenView& open = Show(Chart());
    // Without a text format the view makes the text from the HTML itself: tags go, and the two
    // paragraphs are parted by a single line feed. The earlier prose case expects a blank line
    // between them, which comes from the offered text.
    clipboard_.data.formats[ClipFormat::kHtml] = "<p>Only <b>rich</b> text,</p><p>two lines.</p>";
    open.SelectCell(2, 3);
    ASSERT_TRUE(open.view.Paste(clipboard_));
    EXPECT_EQ(TextsOf(open.doc)[2][3], "Only rich text,\ntwo lines.");
    // The same format with a table in it is spread over cells, here from column 2 to the right.
    clipboard_.data.formats[ClipFormat::kHtml] = "<table><tr><td>x</td><td>y</td></tr></table>";
    open.SelectCell(0, 2);
    ASSERT_TRUE(open.view.Paste(clipboard_));
    EXPECT_EQ(TextsOf(open.doc)[0], (std::vector<std::string>{"a0", "b0", "x", "y"}));
}

TEST_F(OutsidePasteTest, ATypedOrPastedCellToldOnceWithItsCount)
{
    OpenView& open = Show(Chart());
    // Two Japanese characters and the Greek alpha are outside Windows-1252, which makes 3. In
    // UTF-8 they take eight bytes, but the count is of characters, and each one leaves a single
    // "?".
    clipboard_.data.formats[ClipFormat::kText] = "\u5C71\u7530 Taro, \u03B1-helix";
    open.SelectCell(2, 2);
    ASSERT_TRUE(open.view.Paste(clipboard_));
    EXPECT_EQ(TextsOf(open.doc)[2][2], "?? Taro, ?-helix");
    ASSERT_EQ(Replacements().size(), 1u);
    EXPECT_EQ(Replacements()[0].text,
              "3 characters of the pasted text could not be kept: a chart holds only the characters of "
              "Windows-1252 (Western European), and each was replaced by \"?\".\n\nCell: row 3, column \"Inventor\".");
    // A typed edit is told the same way, once.
    ASSERT_TRUE(open.view.OnEditedText(4, 0, "?", 1));
    // OnEditedText gets the text already converted along with the number of characters lost, and
    // the message is built from that number. One lost character gives the singular wording, and a
    // count of 0 gives no message.
    ASSERT_EQ(Replacements().size(), 2u);
    EXPECT_NE(Replacements()[1].text.find("1 character of the typed text could not be kept"), std::string::npos);
    EXPECT_NE(Replacements()[1].text.find("it was replaced by"), std::string::npos);
    EXPECT_NE(Replacements()[1].text.find("Cell: row 5, column \"Publication Number\"."), std::string::npos);
    // Nothing replaced, nothing told.
    ASSERT_TRUE(open.view.OnEditedText(4, 1, "plain", 0));
    EXPECT_EQ(Replacements().size(), 2u);
}

TEST_F(OutsidePasteTest, AMessageNamesTenCellsAndCountsTheRest)
{
    OpenView& open = Show(Chart());
    // Each of the four rows has 1 + 2 + 1 characters to replace in three cells, and "ok" needs
    // none. That makes 16 characters in 12 cells, so ten cells are named and 2 are only counted.
    std::string html = "<table>";
    for (int r = 0; r < 4; ++r)
        html += "<tr><td>\u4E00</td><td>\u4E00\u4E00</td><td>\u4E00</td><td>ok</td></tr>";
    html += "</table>";
    clipboard_.data.formats[ClipFormat::kHtml] = html;
    open.SelectCell(0, 0);
    ASSERT_TRUE(open.view.Paste(clipboard_));
    ASSERT_EQ(Replacements().size(), 1u);
    const std::string text = Replacements()[0].text;
    EXPECT_NE(text.find("16 characters of the pasted text"), std::string::npos) << text;
    EXPECT_NE(text.find("Cells (12): row 1, column \"Publication Number\"; row 1, column \"Title\";"), std::string::npos) << text;
    EXPECT_NE(text.find("; and 2 more cells."), std::string::npos) << text;
}

TEST_F(OutsidePasteTest, ABrowsersPictureWithEmptyTextPastesThePicture)
{
    OpenView& open = Show(Chart());
    // Both text sources come out empty: the text is a bare line end, and the HTML holds an image
    // with an empty alt text. Empty text must not win over the picture.
    clipboard_.data.formats[ClipFormat::kText] = "\n";
    clipboard_.data.formats[ClipFormat::kHtml] = "<meta charset='utf-8'><img src=\"https://example.org/s.png\" alt=\"\">";
    QImage picture(8, 8, QImage::Format_RGB32);
    // A new QImage has undefined pixels until it is filled.
    picture.fill(Qt::black);
    clipboard_.data.picture = picture;
    open.SelectCell(1, 1);
    ASSERT_TRUE(open.view.Paste(clipboard_));
    // A cell that holds a picture reads back as "#" and a number, so "#1" shows that the picture
    // was stored.
    EXPECT_EQ(TextsOf(open.doc)[1][1], "#1") << "the picture, not an emptied cell";
}

// CanPaste is asked without any chart open and judges by the formats on offer. DIF is not enough
// to enable the command on its own, although Paste reads it when text is there too.
TEST_F(OutsidePasteTest, PasteIsEnabledForWhatTheChartCanTake)
{
    struct Case {
        const char* name;
        std::vector<const char*> types;
        bool picture;
        bool enabled;
    };
    const Case cases[] = {
        {"nothing", {}, false, false},
        {"DIF alone", {ClipFormat::kDif}, false, false},
        {"LibreOffice's DIF alone", {ClipFormat::kOfficeDif}, false, false},
        {"something else", {"application/x-openoffice-link;windows_formatname=\"Link\""}, false, false},
        {"text", {ClipFormat::kText}, false, true},
        {"HTML", {ClipFormat::kHtml}, false, true},
        {"a picture", {}, true, true},
        {"the program's cells", {ClipFormat::kCells}, false, true},
        {"the program's native block", {ClipFormat::kNative}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clipboard_.data = {};
        // The content is the same dummy for every format, even for the native block, so the answer
        // cannot depend on parsing it.
        for (const char* type : c.types)
            clipboard_.data.formats[type] = "x";
        if (c.picture)
            clipboard_.data.picture = QImage(4, 4, QImage::Format_RGB32);
        EXPECT_EQ(ChartView::CanPaste(clipboard_), c.enabled);
    }
}

TEST_F(OutsidePasteTest, OneCopiedCellIsItsTextWithoutQuotes)
{
    OpenView& open = Show(OpenChart({{"TI", "Title"}, {"AB", "Abstract"}},
                                    {{"\"Quoted\" title\twith a tab", "two\nlines"}, {"x", "y"}}));
    open.SelectCell(0, 0);
    ASSERT_TRUE(open.view.CopyCells(clipboard_, false));
    // A single cell is copied as it stands, even with quotes, a tab or a line break in it, so that
    // it pastes into other programs as plain text.
    EXPECT_EQ(clipboard_.data.formats.at(ClipFormat::kText), "\"Quoted\" title\twith a tab");
    open.SelectCell(0, 1);
    ASSERT_TRUE(open.view.CopyCells(clipboard_, false));
    EXPECT_EQ(clipboard_.data.formats.at(ClipFormat::kText), "two\nlines");
    open.Select(0, 0, 0, 1);
    ASSERT_TRUE(open.view.CopyCells(clipboard_, false));
    // With two cells the tab parts the columns, so a cell containing a tab, a line break or quotes
    // is put in quotes and its own quotes are doubled: "Quoted" at the start turns into three
    // quotes, the word and two quotes.
    EXPECT_EQ(clipboard_.data.formats.at(ClipFormat::kText), "\"\"\"Quoted\"\" title\twith a tab\"\t\"two\nlines\"");
}

} // namespace
