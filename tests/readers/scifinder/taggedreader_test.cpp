// The CA CD-ROM's tagged files: recognition by the copyright line, records and fields.
#include "readers/scifinder/taggedreader.h"

#include "exportreadertest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using exporttest::Locator;
using exporttest::RunFixture;
using exporttest::RunText;

TEST(TaggedReader, RecognisesOnlyItsOwnFiles)
{
    exporttest::ExpectRecognizesOnlyOwnFixtures<TaggedReader>({"cacd"});
}

TEST(TaggedReader, CopyrightLines)
{
    // The database is CACD and the first two digits of the year: 2003 gives CACD20 and 1998 gives
    // CACD19. The year must have exactly four digits and begin with 19 or 20, so 03, 20031 and
    // 2103 are refused. Case does not matter, white space may be doubled or a tab, and text may
    // follow the society's name, but "(c)" is required.
    const struct {
        const char* line;
        const char* database; // null: not a copyright line
    } cases[] = {
        {"Copyright (c) 2003 American Chemical Society", "CACD20"},
        {"Copyright (c) 1998 American Chemical Society", "CACD19"},
        {"COPYRIGHT (C)  2001\tamerican chemical society (ACS)", "CACD20"},
        {"Copyright (c) 03 American Chemical Society", nullptr},
        {"Copyright (c) 2103 American Chemical Society", nullptr},
        {"Copyright (c) 20031 American Chemical Society", nullptr},
        {"Copyright (c) 2003 American Chemical", nullptr},
        {"Copyright 2003 American Chemical Society", nullptr},
        {"Copyright (c)2003 ACS", nullptr},
    };
    for (const auto& c : cases) {
        const auto database = TaggedReader::ParseCopyrightLine(c.line);
        // Also keeps a null database from reaching the comparison below.
        ASSERT_EQ(database.has_value(), c.database != nullptr) << c.line;
        if (database) {
            EXPECT_EQ(*database, c.database);
        }
    }
}

TEST(TaggedReader, LocatesAndExtractsTheRecords)
{
    const auto run = RunFixture<TaggedReader>("cacd", "cacd_records.txt");
    ASSERT_TRUE(run.recognized);
    const std::string text = ReadReaderFixture("cacd", "cacd_records.txt");
    const long second = static_cast<long>(text.find("Copyright", 10));
    // The first record ends with its last line that is not blank.
    const long firstEnd = static_cast<long>(text.find("(pyrazolylpyrimidines)\r\n")) + 24;
    // The 24 added to firstEnd covers the 22 characters of the mark and its CR LF. The accession
    // number stays empty in the locator although the raw record has an AN field. The second record
    // reaches to the end of the file.
    EXPECT_EQ(run.locators, (std::vector<Locator>{
                                {"CACD20", "", "", "", 0, firstEnd},
                                {"CACD20", "", "", "", second, static_cast<long>(text.size()) - second},
                            }));
    ASSERT_EQ(run.records.size(), 2u);
    EXPECT_EQ(run.records[0],
              (std::vector<std::string>{
                  "AN|138:123456 CA",
                  "TI|Preparation of pyrazolylpyrimidines as kinase inhibitors",
                  "AU|Mueller, Hans; Rossi, Marco",
                  "CS|Nordpharm A.-G.",
                  "SO|Ger. Offen., 24 pp.\n     CODEN: GWXXBX",
                  "PI|DE 10248123 A1 20040429",
                  "AI|DE 2002-10248123 20021016",
                  "DT|Patent",
                  "LA|German",
                  "IC|ICM C07D403-04",
                  "CC|28-8 (Heterocyclic Compounds (More Than One Hetero Atom))",
                  "AB|The title compds. were prepd. as kinase\n     inhibitors.",
                  "ST|pyrazolylpyrimidine prepn kinase inhibitor",
                  "IT|Antiinflammatory agents\n       (pyrazolylpyrimidines)",
              }));
    // Item 4 is the source field, as in the first record.
    EXPECT_EQ(run.records[1][4], "SO|J. Med. Chem. (2003), 46(9), 2301-2310\n     CODEN: JMCMAR; ISSN: 0022-2623");
    // Here at() throws if no record was found, where an index would read past the end.
    EXPECT_EQ(RunFixture<TaggedReader>("cacd", "cacd_1998.txt").locators.at(0).database, "CACD19");
}

TEST(TaggedReader, TagLinesNeedThreeWhiteSpaces)
{
    TaggedReader reader(nullptr, "");
    // Any three white spaces after the two letters make a tag line, but only blanks are skipped
    // before the value. In "TI \t Title" the value therefore begins at the tab, while the fourth
    // blank in "AB    text" is dropped.
    const struct {
        const char* line;
        const char* tag; // null: a continuation line
        const char* value;
    } cases[] = {
        {"TI   Title", "TI", "Title"},
        {"TI  Title", nullptr, ""},
        {"TI \t Title", "TI", "\t Title"},
        {"     CODEN: X", nullptr, ""},
        {"TI   ", "TI", ""},
        {"AB    text", "AB", "text"},
        {"Word", nullptr, ""},
    };
    for (const auto& c : cases) {
        const auto field = reader.ParseFieldLine(c.line);
        ASSERT_EQ(field.has_value(), c.tag != nullptr) << c.line;
        if (field) {
            EXPECT_EQ(field->name, c.tag);
            EXPECT_EQ(field->value, c.value);
        }
    }
    // A two-blank line continues the field before it; a short line adds only a line feed.
    const auto run = RunText<TaggedReader>(
        "Copyright (c) 2003 American Chemical Society\nTI   One\nTI  Two\nab\nAU   X\n");
    // "TI  Two" is added with its letters because it is no tag line, and "ab" leaves just the line
    // feed that ends the value.
    EXPECT_EQ(run.records.at(0), (std::vector<std::string>{"TI|One\nTI  Two\n", "AU|X"}));
}
