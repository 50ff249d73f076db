// The CSV reader over hostile input: quotes that never close, delimiters and line ends
// everywhere, headers of thousands of equal columns.
#include "readers/csv/csvreader.h"

#include "exporthostile.h"

#include <gtest/gtest.h>

using namespace exporttest;

TEST(CsvHostile, CutGarbledAndRandomCopies)
{
    const std::vector<std::string> originals = {
        ReadReaderFixture("csv", "spreadsheet_utf8.csv"),
        ReadReaderFixture("csv", "patent_list.csv"),
        ReadReaderFixture("csv", "marked_tabs.txt"),
    };
    FeedCutCopies<CSVReader>(originals);
    FeedGarbledCopies<CSVReader>(originals,
                                 {"\"", "\"\"", "\",", "\", ", ",", "\t", "\r\n", "\r", "\n",
                                  " ", "<", ">", std::string(1, '\0'), "\xEF\xBB\xBF",
                                  "<!--VORLIN FORMAT=CSV OPT=TABDELIM -->",
                                  std::string(4000, ','), std::string(4000, '"')},
                                 60);
    FeedRandomBytes<CSVReader>("\"A\",\"B\"\r\n\"", 20);
    FeedRandomBytes<CSVReader>("Patent/Publication No.,B\r\n", 20);
}

TEST(CsvHostile, PathologicalShapes)
{
    const std::string many(200000, ',');
    const std::string equal = [] {
        std::string header;
        for (int i = 0; i < 20000; ++i)
            header += "\"A\",";
        return header + "\r\n";
    }();
    const std::vector<std::string> shapes = {
        "\"" + std::string(300000, 'x'),            // a quote that never closes
        "Patent/Publication No.," + many + "\r\n" + many, // empty cells without end
        equal + equal,                               // 20,000 columns of one name
        "\"A\"\r\n" + std::string(100000, '"'),      // quotes only
        "<!--VORLIN FORMAT=CSV OPT=TABDELIM -->" + std::string(100000, '\t'),
        "<" + std::string(100000, '-'),              // a comment that never ends
        "Patent/Publication No.,B\r\n" + std::string(50000, 'x') + "," + std::string(50000, 'y'),
    };
    for (const std::string& shape : shapes)
        CheckHostileCopy<CSVReader>(shape, "shape of " + std::to_string(shape.size()));
}
