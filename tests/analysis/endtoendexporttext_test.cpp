// End to end through the reader into the analysed record: exports read as their writers meant
// them (spreadsheet and web-tool CSV, HTML tables as browsers accept them, XML as XML writers
// write it), in UTF-8, UTF-16 and with CR LF line ends.
#include "endtoendrun.h"

#include <gtest/gtest.h>

using endtoend::Fixture;
using endtoend::Import;
using endtoend::Record;

// A web tool's CSV quotes every cell and writes inner quotes undoubled.
TEST(EndToEndExportText, WebToolCsvWithInnerQuotesAndCommas)
{
    endtoend::ExpectCleanImport(
        Import(Fixture("csv/webtool_inner_quotes.csv")), "CSV",
        {
            Record{"PATLIST", 0, "US6712345B1", "2004-03-30", "", "",
                   {"PNUM|0|US6712345B1", "TI|0|Method for \"X\", a process, and apparatus",
                    "PA|0|Nordpharm AG", "IN|0|Rossi, Marco\nBianchi, Laura",
                    "PDATE|0|2004-03-30", "PG|0|24"}},
            Record{"PATLIST", 0, "EP1412345A1", "2004-04-28", "", "",
                   {"PNUM|0|EP1412345A1", "TI|0|Use of \"A\", \"B\", and \"C\", as agents",
                    "PA|0|Nordpharm AG", "IN|0|Rossi, Marco", "PDATE|0|2004-04-28",
                    "PG|0|12"}},
        });
}

// End tags of rows and cells are optional in HTML: a header row without "</tr>" leaves the
// first data row to the scan, and rows without end tags are rows all the same.
TEST(EndToEndExportText, HtmlTableWithoutOptionalEndTags)
{
    endtoend::ExpectCleanImport(
        Import(Fixture("html/optional_end_tags.htm")), "HTMLTable",
        {
            Record{"Pharmaprojects V5", 0, "40001", "", "", "",
                   {"AN|0|40001", "DN|0|NP-303", "CO|0|Nordpharm AG", "IND|0|Asthma\nCOPD"}},
            Record{"Pharmaprojects V5", 0, "40002", "", "", "",
                   {"AN|0|40002", "DN|0|NP-304", "CO|0|Rossi Pharma SpA",
                    "IND|0|Migraine"}},
        });
}

// The host's summary line after the quoted rows is no record.
TEST(EndToEndExportText, CsvSummaryLineIsNoRecord)
{
    const auto outcome = Import(Fixture("csv/summary_line.csv"));
    endtoend::ExpectCleanImport(
        outcome, "CSV",
        {
            Record{"PATLIST", 0, "US6712345B1", "2004-03-30", "", "",
                   {"PNUM|0|US6712345B1", "TI|0|Pyrazole derivatives", "PA|0|Nordpharm AG",
                    "PDATE|0|2004-03-30", "PG|0|24"}},
            Record{"PATLIST", 0, "EP1412345A1", "2004-04-28", "", "",
                   {"PNUM|0|EP1412345A1", "TI|0|Kinase inhibitors", "PA|0|Nordpharm AG",
                    "PDATE|0|2004-04-28", "PG|0|12"}},
        });
    EXPECT_EQ(outcome.attempted, 2);
}

// A ">" in an attribute value or a processing instruction, and markup inside a comment, are
// no markup of their own: every family keeps its key and its abstract.
TEST(EndToEndExportText, XmlMarkupEndsWhereXmlEndsIt)
{
    endtoend::ExpectCleanImport(
        Import(Fixture("xml/patbase_markup.xml")), "XML",
        {
            Record{"PatBase", 0, "25730142", "", "", "",
                   {"TI|0|Door hinge with damper", "IN|0|KROPF ANDREAS",
                    "AB|0|A hinge for furniture doors slows the door.", "AN|0|25730142"}},
            Record{"PatBase", 0, "25730143", "", "", "",
                   {"TI|0|Drawer slide", "AB|0|Rails <b>and</b> rollers; load > 40 kg.",
                    "AN|0|25730143"}},
        });
}

namespace {

// The two families of the UTF-8 export, whatever encoding carried them.
std::vector<Record> Utf8Families()
{
    return {
        Record{"PatBase", 0, "25730142", "", "", "",
               {"TI|0|T\xFCrscharnier \x96 \x84Soft\x93 close",
                "IN|0|M\xFCller, Hans\nM\xFCller, Eva\n?? ??",
                "AB|0|A hinge of 20\xB0 to 90\xB0 for doors ? 40 kg.", "AN|0|25730142"}},
        Record{"PatBase", 0, "25730143", "", "", "",
               {"TI|0|Smith\x92s hinge \x96 5\x80",
                "AB|0|Costs \x80" "5 \x97 see \x93" "Drawer\x94\x85", "AN|0|25730143"}},
    };
}

// The one message of an import whose records lost characters, as MessagesText writes it.
std::string ReplacedMessage(int characters, const std::string& records)
{
    return "Notice: " + std::to_string(characters) +
           " characters of this file could not be kept: a chart holds only the characters "
           "of the Windows Western code page (Windows-1252), and each of them became \"?\"."
           "\n\n" + records + "\n";
}

} // namespace

// UTF-8 text and references give the same program text in one record; characters
// Windows-1252 lacks become "?".
TEST(EndToEndExportText, XmlInUtf8BecomesTheProgramsText)
{
    const auto outcome = Import(Fixture("xml/patbase_utf8.xml"));
    EXPECT_EQ(outcome.opened, ImportRun::OpenResult::Opened) << endtoend::MessagesText(outcome);
    EXPECT_EQ(outcome.records, Utf8Families());
    EXPECT_EQ(endtoend::MessagesText(outcome), ReplacedMessage(5, "Record with such characters: 1."));
}

// Windows tools write "Unicode" as UTF-16 with a byte-order mark: read, not refused.
TEST(EndToEndExportText, XmlInUtf16IsRead)
{
    for (const char* file : {"utf16/patbase_utf16le.xml", "utf16/patbase_utf16be.xml"}) {
        const auto outcome = Import(Fixture(file));
        EXPECT_EQ(outcome.reader, "XML") << file;
        EXPECT_EQ(outcome.opened, ImportRun::OpenResult::Opened)
            << file << endtoend::MessagesText(outcome);
        EXPECT_EQ(outcome.records, Utf8Families()) << file;
        EXPECT_EQ(endtoend::MessagesText(outcome),
                  ReplacedMessage(5, "Record with such characters: 1."));
    }
}

TEST(EndToEndExportText, CsvInUtf16IsRead)
{
    const auto outcome = Import(Fixture("utf16/webtool_utf16le.csv"));
    EXPECT_EQ(outcome.reader, "CSV");
    ASSERT_EQ(outcome.opened, ImportRun::OpenResult::Opened) << endtoend::MessagesText(outcome);
    EXPECT_EQ(outcome.records,
              (std::vector<Record>{
                  Record{"PATLIST", 0, "US6712345B1", "2004-03-30", "", "",
                         {"PNUM|0|US6712345B1", "TI|0|T\xFCrscharnier \x96 soft close",
                          "PA|0|Nordpharm AG", "IN|0|M\xFCller, Hans\n??, ??",
                          "PDATE|0|2004-03-30"}},
              }));
    EXPECT_EQ(endtoend::MessagesText(outcome), ReplacedMessage(4, "Record with such characters: 1."));
}

// An XML writer on Windows writes CR LF: text is read with LF line ends, as XML says, and
// attribute values are decoded like text (the key "A&amp;1" is "A&1").
TEST(EndToEndExportText, XmlLineEndsAndAttributeValues)
{
    endtoend::ExpectCleanImport(
        Import(Fixture("xml/patbase_crlf.xml")), "XML",
        {
            Record{"PatBase", 0, "A&1", "", "", "",
                   {"TI|0|Door hinge",
                    "AB|0|A hinge for furniture doors.\nIt closes softly.\nIt never slams.",
                    "AN|0|A&1"}},
        });
}

// A filing entry without a date keeps its place: the later dates stay with their own
// applications.
TEST(EndToEndExportText, DelphionFilingWithoutDateKeepsTheDatesAligned)
{
    endtoend::ExpectCleanImport(
        Import(Fixture("xml/delphion_filings.xml")), "XML",
        {
            Record{"patent", 0, "US6234567B1", "", "", "",
                   {"PNUM|0|US 6234567", "TI|0|Fibre splice holder",
                    "PI|0|US 6234567\tB1\t20010522", "USPN|0|US 6234567",
                    "ANUM|0|US 08/765432\nUS 09/234567\nUS 09/345678",
                    "ADATE|0|\n19990120\n19990302"}},
        });
}

// A web tool's UTF-8 CSV, unmarked: Latin letters become the program's own, the CJK names
// become "?", and the user is told once how many characters in which records.
TEST(EndToEndExportText, CsvWithCjkNamesTellsWhatCouldNotBeKept)
{
    const auto outcome = Import(Fixture("csv/webtool_cjk_names.csv"));
    ASSERT_EQ(outcome.opened, ImportRun::OpenResult::Opened) << endtoend::MessagesText(outcome);
    EXPECT_EQ(outcome.records,
              (std::vector<Record>{
                  Record{"PATLIST", 0, "JP2004123456A", "2004-04-22", "", "",
                         {"PNUM|0|JP2004123456A", "TI|0|Kinase inhibitor ????",
                          "PA|0|Nordpharm KK", "IN|0|??, ??\nM\xFCller, Hans",
                          "PDATE|0|2004-04-22"}},
                  Record{"PATLIST", 0, "EP1412345A1", "2004-04-28", "", "",
                         {"PNUM|0|EP1412345A1", "TI|0|Kinase inhibitors", "PA|0|Nordpharm AG",
                          "IN|0|Rossi, Marco", "PDATE|0|2004-04-28"}},
                  Record{"PATLIST", 0, "CN1512345A", "2004-07-14", "", "",
                         {"PNUM|0|CN1512345A", "TI|0|?????", "PA|0|Nordpharm AG",
                          "IN|0|?, ?", "PDATE|0|2004-07-14"}},
              }));
    EXPECT_EQ(endtoend::MessagesText(outcome),
              ReplacedMessage(15, "Records with such characters: 1 and 3."));
}

// An HTML page whose meta charset says UTF-8: its cells become the program's text, and the
// references in them the same characters.
TEST(EndToEndExportText, HtmlTableInUtf8)
{
    const auto outcome = Import(Fixture("html/utf8_meta.htm"));
    ASSERT_EQ(outcome.opened, ImportRun::OpenResult::Opened) << endtoend::MessagesText(outcome);
    EXPECT_EQ(outcome.reader, "HTMLTable");
    EXPECT_EQ(outcome.records,
              (std::vector<Record>{
                  Record{"Pharmaprojects V5", 0, "40001", "", "", "",
                         {"AN|0|40001", "DN|0|NP?303 \x96 \x93" "fast\x94",
                          "CO|0|M\xFCller Pharma GmbH", "IND|0|Asthma; \xE9" "czema"}},
                  Record{"Pharmaprojects V5", 0, "40002", "", "", "",
                         {"AN|0|40002", "DN|0|?? 5", "CO|0|Rossi\x92s Lab", "IND|0|Migraine"}},
              }));
    EXPECT_EQ(endtoend::MessagesText(outcome),
              ReplacedMessage(3, "Records with such characters: 1 and 2."));
}
