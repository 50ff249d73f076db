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
