#pragma once
// Helpers of the chart document tests: the sample chart written as a chart file at a path
// of the test's own, the user-interface services played from a script, and the byte edits
// that make old or damaged charts.

#include "chart/document/chartdoc.h"
#include "chart/file/chartfilecopy.h"
#include "platform/headlessui.h"
#include "records/document/recordstreamables.h"
#include "records/files/filehelpers.h"
#include "chartmodeltesting.h"
#include "samplechart.h"
#include "storedbytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

class ChartDocTest : public ChartModelTest {
protected:
    void SetUp() override
    {
        ChartModelTest::SetUp();
        RegisterRecordStreamables();
        auto ui = std::make_unique<HeadlessUi>();
        ui_ = ui.get();
        services_ = std::make_unique<ScopedUiServices>(std::move(ui));
    }
    void TearDown() override
    {
        services_.reset();
        ChartModelTest::TearDown();
    }

    // The sample chart as a chart file at name in the test folder; its path.
    std::string WriteChart(SampleChart& chart, const std::string& name = "chart.chp")
    {
        const std::string path = folder_.File(name);
        std::string workingCopy;
        {
            ChartDocHeader header;
            EXPECT_TRUE(chart.WriteAll(header));
            chart.owner.file = nullptr;
            workingCopy = header.Path();
        }
        EXPECT_TRUE(CopyChartFile(workingCopy.c_str(), path.c_str(), false));
        RemoveFile(workingCopy.c_str());
        return path;
    }

    // The messages shown so far whose caption is caption.
    std::vector<HeadlessMessage> MessagesCaptioned(const std::string& caption) const
    {
        std::vector<HeadlessMessage> found;
        for (const HeadlessMessage& m : ui_->Messages())
            if (m.caption == caption)
                found.push_back(m);
        return found;
    }

    HeadlessUi* ui_ = nullptr;
    std::unique_ptr<ScopedUiServices> services_;
};

// A 32-bit little-endian word of a file's bytes, read and written.
inline std::int32_t FileWord32(const std::string& bytes, std::size_t at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return static_cast<std::int32_t>(v);
}

inline void SetFileWord32(std::string& bytes, std::size_t at, std::int32_t value)
{
    const auto v = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The file offset of a table's entry index (the table's count word first).
inline std::size_t TableEntryOffset(const std::string& bytes, int table, int index)
{
    const std::int32_t tableAt = FileWord32(bytes, 8 + 4 * static_cast<std::size_t>(table));
    return static_cast<std::size_t>(tableAt) + 4 + 4 * static_cast<std::size_t>(index);
}
