// Run-length compressed pictures in an RTF transcript, end to end: an STN CAplus answer set
// whose structure diagrams are an 8-bit run-length bitmap (\dibitmap) and a 4-bit one inside
// a metafile's StretchDIB record; each becomes its record's picture cell with every pixel of
// the diagram, and the pixels the 4-bit stream skips are white.
#include "importtesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using importtest::ColumnOf;
using importtest::Fixture;
using importtest::ImportTest;

// The diagram both pictures of the fixture draw: '#' dark, '.' white.
const std::vector<std::string> kDiagram = {
    "........................................",
    "..........######........................",
    "........##......##..........#######.....",
    "......##..........##........#.....#.....",
    "......#............#########.....#......",
    "......#............#........#.....#.....",
    "......#............#........#######.....",
    "......##..........##....................",
    "........##......##..........##..##......",
    "..........######............##..##......",
    "........................................",
    "########################################",
};

// Pixels of the stored picture that differ from the diagram; the stored width is padded
// with white to 64.
int DifferingPixels(const QImage& stored)
{
    int differing = 0;
    for (int y = 0; y < stored.height(); ++y)
        for (int x = 0; x < stored.width(); ++x) {
            const bool dark = y < static_cast<int>(kDiagram.size()) && x < 40 &&
                              kDiagram[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#';
            differing += (qGray(stored.pixel(x, y)) < 128) != dark;
        }
    return differing;
}

} // namespace

TEST_F(ImportTest, RunLengthBitmapsOfAnRtfTranscriptBecomeTheirRecordsPictures)
{
    ASSERT_TRUE(Import(Fixture("endtoend/stn_caplus_rle.rtf"))) << MessagesText();
    const importtest::Chart& chart = capture_.chart;
    ASSERT_EQ(chart.rows.size(), 2u);
    const std::size_t img = ColumnOf(chart, "IMG");
    ASSERT_LT(img, chart.columns.size());
    EXPECT_EQ(chart.rows[0][img], "[image]");
    EXPECT_EQ(chart.rows[1][img], "[image]");
    const std::size_t note = ColumnOf(chart, "IMGNOTE"); // the note of a picture not read
    if (note < chart.columns.size()) {
        EXPECT_EQ(chart.rows[0][note], "");
        EXPECT_EQ(chart.rows[1][note], "");
    }
    ASSERT_EQ(chart.images, 2);
    for (int number = 1; number <= 2; ++number) {
        SCOPED_TRACE(number);
        EXPECT_EQ(capture_.document->GetRows().GetRow(number - 1)->GetImageNumber(), number);
        ImageReference* image = capture_.document->GetImage(number);
        ASSERT_NE(image, nullptr);
        const std::optional<QImage> stored = image->GetDibAtZoom(100);
        ASSERT_TRUE(stored);
        ASSERT_EQ(stored->width(), 64);
        ASSERT_EQ(stored->height(), 12);
        EXPECT_EQ(DifferingPixels(*stored), 0);
    }
    EXPECT_EQ(lostPictures_, 0);
    EXPECT_TRUE(ui_->Messages().empty()) << MessagesText();
}
