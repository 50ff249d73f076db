/*
 * Checks that PrintPage handles one page at a time and returns the text position where the next
 * one begins, or 0 when nothing is left, so a caller can loop by passing the result back in.
 */
#include "platform/richtext/richtextpager.h"

#include "platform/richtext/rtfdocumentconverter.h"

#include "guiapplicationsuite.h"

#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RichTextPagerTest : public GuiApplicationSuite {};

TEST_F(RichTextPagerTest, PagesContinueWhereTheLastStopped)
{
    std::string rtf = "{\\rtf1\\ansi\\fs24 ";
    for (int i = 0; i < 120; ++i)
        rtf += "Line " + std::to_string(i) + "\\par ";
    QTextDocument document;
    RtfDocumentConverter::Convert(rtf + "}", document);
    RichTextPager pager(document);
    QImage page(400, 300, QImage::Format_RGB32);
    QPainter painter(&page);
    std::vector<int> starts = {0};
    for (int next = pager.PrintPage(&painter, QRectF(0, 0, 400, 300), 0); next != 0;
         next = pager.PrintPage(&painter, QRectF(0, 0, 400, 300), next)) {
        // Positions that grow strictly are what lets the loop end; a repeated one would print the
        // same page forever.
        ASSERT_GT(next, starts.back());
        starts.push_back(next);
        ASSERT_LT(starts.size(), 200u);
    }
    EXPECT_GT(starts.size(), 3u);
    // Every page starts at the beginning of a line.
    for (int start : starts)
        EXPECT_EQ(document.findBlock(start).position(), start);
}

TEST_F(RichTextPagerTest, APageBreakStartsANewPage)
{
    QTextDocument document;
    RtfDocumentConverter::Convert("{\\rtf1 first record\\par\\pard\\page second record\\par}", document);
    RichTextPager pager(document);
    // With a null painter the call still finds the page end. Both lines would fit in a height of
    // 1000, so a result above 0 can come only from \page.
    const int second = pager.PrintPage(nullptr, QRectF(0, 0, 400, 1000), 0);
    ASSERT_GT(second, 0);
    EXPECT_TRUE(document.findBlock(second).text().startsWith("second"));
}

} // namespace
