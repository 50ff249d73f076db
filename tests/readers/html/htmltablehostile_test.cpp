// The HTML table reader over hostile input: tags that never end, tables nested without end,
// unclosed cells in every row, scripts without their end.
#include "readers/html/htmltablereader.h"

#include "exporthostile.h"

#include <gtest/gtest.h>

using namespace exporttest;

TEST(HtmlTableHostile, CutGarbledAndRandomCopies)
{
    // Each fixture is a page of a different kind that the reader recognises, so the damaged copies
    // start out on different recognition paths.
    const std::vector<std::string> originals = {
        ReadReaderFixture("html", "iddb_smartsheet.htm"),
        ReadReaderFixture("html", "iddb_browse.htm"),
        ReadReaderFixture("html", "pharmaprojects.htm"),
        ReadReaderFixture("html", "marked_start.htm"),
    };
    FeedCutCopies<HTMLTableReader>(originals);
    // The NUL byte is built with a length of 1 because the literal "\0" would turn into an empty
    // string.
    FeedGarbledCopies<HTMLTableReader>(
        originals,
        {"<", ">", "</", "<TR>", "</TR>", "<TD>", "</TD>", "<TH>", "<TABLE>", "</TABLE>",
         "<BR>", "<A HREF=\"", "<IMG SRC=\"/etc/passwd\">", "<IMG SRC=", "<SCRIPT>",
         "<!--VORLIN ", "&amp;", "&#", "&nbsp;", std::string(1, '\0'),
         std::string(2000, '<')},
        50);
    FeedRandomBytes<HTMLTableReader>("<TABLE><TR><TH>A</TH><TH>B</TH></TR><TR><TD>", 20);
}

TEST(HtmlTableHostile, PathologicalShapes)
{
    // The header row is complete and the tables open inside a data cell, so the 20000 levels fall
    // on the reading of a cell.
    std::string nested = "<TABLE><TR><TH>A</TH></TR><TR><TD>";
    for (int i = 0; i < 20000; ++i)
        nested += "<TABLE><TR><TD>";
    // Here the table ends inside an open cell, again and again, without another table start.
    std::string unclosed = "<TABLE><TR><TH>A</TH><TH>B</TH></TR>";
    for (int i = 0; i < 20000; ++i)
        unclosed += "<TR><TD>a</TABLE>";
    std::string rows = "<TABLE><TR><TH>A</TH></TR>";
    for (int i = 0; i < 20000; ++i)
        rows += "<TR><TD>" + std::to_string(i);
    const std::vector<std::string> shapes = {
        nested,
        unclosed,
        rows,
        "<TABLE><TR><TH>" + std::string(200000, 'x'),
        "<TABLE" + std::string(200000, ' '),
        "<TABLE><TR><TH>A</TH></TR><TR><TD><SCRIPT>" + std::string(200000, '<'),
        "<title>IDdb SmartSheet</title><body>" + std::string(100000, '>'),
    };
    // The trace names a shape by its size, as the text is far too long to print: nested has 34 +
    // 20000 * 15 characters and shows as "shape of 300034".
    for (const std::string& shape : shapes)
        CheckHostileCopy<HTMLTableReader>(shape, "shape of " + std::to_string(shape.size()));
}
