// The SciFinder and CA CD-ROM readers over hostile input.
#include "readers/scifinder/scifinderreader.h"
#include "readers/scifinder/taggedreader.h"

#include "exporthostile.h"

#include <gtest/gtest.h>

using namespace exporttest;

TEST(SciFinderHostile, CutGarbledAndRandomCopies)
{
    const std::vector<std::string> originals = {
        ReadReaderFixture("scifinder", "caplus_patent_journal.txt"),
        ReadReaderFixture("scifinder", "marked_unfinished.txt"),
    };
    FeedCutCopies<SciFinderReader>(originals);
    // The pieces are the format's own markers, single line end characters, a byte-order mark and a
    // very long run. The NUL is built by count because a string made from the literal "\0" would
    // be empty.
    FeedGarbledCopies<SciFinderReader>(
        originals,
        {"START_RECORD\r\n", "END_RECORD\r\n", "FIELD ", ":", "FIELD Database:CAPLUS\r\n",
         "FIELD Document Type:Patent\r\n", "\r", "\n", std::string(1, '\0'), "\xEF\xBB\xBF",
         "<!--VORLIN FORMAT=SciFinder -->", std::string(5000, 'x')},
        40);
    // The opening is one that recognition accepts, and it breaks off inside a field's value.
    FeedRandomBytes<SciFinderReader>("START_RECORD\r\nFIELD Title:", 20);
}

TEST(TaggedHostile, CutGarbledAndRandomCopies)
{
    const std::vector<std::string> originals = {
        ReadReaderFixture("cacd", "cacd_records.txt"),
        ReadReaderFixture("cacd", "cacd_1998.txt"),
    };
    FeedCutCopies<TaggedReader>(originals);
    // The tag piece has the three blanks that make a tag line, while the blanks alone make a
    // continuation line.
    FeedGarbledCopies<TaggedReader>(
        originals,
        {"Copyright (c) 2003 American Chemical Society\r\n", "TI   ", "   ", "\r\n", "\t",
         std::string(1, '\0'), std::string(3000, ' ')},
        40);
    FeedRandomBytes<TaggedReader>("Copyright (c) 2003 American Chemical Society\r\nAB   ", 20);
}
