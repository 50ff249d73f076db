#include "readers/readerprogress.h"

#include "platform/headlessui.h"
#include "readers/fakereader.h"
#include "readers/readeruitest.h"
#include "records/statusdialog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::int64_t kGiB = std::int64_t{1} << 30;
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

class ReaderProgressTest : public ReaderUiTest {
protected:
    static std::string Lines(int count)
    {
        std::string text;
        for (int i = 1; i <= count; ++i)
            text += "record " + std::to_string(i) + "\r\n";
        return text;
    }
};

} // namespace

TEST(ReaderProgressPercent, SharesTheRestOfTheGaugeIn64Bits)
{
    const struct {
        int base;
        std::int64_t position;
        std::int64_t size;
        int percent;
    } cases[] = {
        {0, 0, 100, 0},
        {0, 50, 100, 50},
        {0, 100, 100, 100},
        {20, 50, 100, 60},
        {20, 0, 100, 20},
        {50, 1, 3, 66},
        {0, 3 * kGiB, 6 * kGiB, 50},         // beyond 32 bits
        {10, 5 * kGiB, 5 * kGiB, 100},
        {0, 7 * kGiB + 1, 8 * kGiB, 87},      // position x 100 beyond 32 bits
        {0, kMax / 2, kMax, 49},              // position x 100 beyond 64 bits
        {0, kMax, kMax, 100},
        {30, kMax - 1, kMax, 99},
        {0, 200, 100, 100},                   // past the end: kept to the end
        {40, -5, 100, 40},                    // before the start: kept to the start
        {40, 10, 0, 40},                      // an empty input moves nothing
        {40, 10, -1, 40},
        {-10, 50, 100, 50},                   // a base outside the gauge is kept to it
        {130, 50, 100, 100},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReaderProgress::Percent(c.base, c.position, c.size), c.percent)
            << c.base << " " << c.position << " " << c.size;
    }
}

TEST_F(ReaderProgressTest, GaugeStartsFromTheDialogAndNeverMovesBack)
{
    auto dialog = ProgressDialog(40);
    ReaderProgress progress(dialog.get(), 5 * kGiB);
    EXPECT_EQ(progress.Base(), 40);
    const struct {
        std::int64_t position;
        int gauge;
    } steps[] = {
        {kGiB, 52},       // 40 + 1/5 of 60
        {kGiB / 2, 52},   // an earlier position does not move it back
        {kGiB + 1, 52},
        {5 * kGiB / 2, 70},
        {5 * kGiB, 100},
        {6 * kGiB, 100},
    };
    for (const auto& step : steps) {
        EXPECT_FALSE(progress.Step(step.position));
        EXPECT_EQ(dialog->GetProgress(), step.gauge) << step.position;
    }
    const std::vector<int>& shown = ui->LastProgressWindow().gaugeValues;
    for (std::size_t i = 1; i < shown.size(); ++i)
        EXPECT_LE(shown[i - 1], shown[i]);
    EXPECT_EQ(ui->Pumps(), 6); // one pump per step
}

TEST_F(ReaderProgressTest, WithoutADialogNothingIsShownPumpedOrStopped)
{
    ReaderProgress progress(nullptr, 100);
    ui->AtPump(1, [] { FAIL() << "pumped without a dialog"; });
    EXPECT_FALSE(progress.Step(50));
    EXPECT_FALSE(progress.Stopped());
    EXPECT_EQ(ui->Pumps(), 0);
}

TEST_F(ReaderProgressTest, ConfirmedStopEndsTheScanWithMinusOneAndKeepsTheLocators)
{
    const struct {
        int stopAtPump;
        bool confirm;
        int result;
        std::size_t kept;
    } cases[] = {
        {3, true, -1, 3},
        {1, true, -1, 1},
        {10, true, -1, 10}, // stopped at the last record: still a stopped scan
        {3, false, 10, 10}, // answering No lets the scan go on
        {11, true, 10, 10}, // after the last record nothing pumps any more
    };
    for (const auto& c : cases) {
        std::istringstream in(Lines(10));
        FakeReader reader(&in, FakeBehaviour{"Fake", "record", false, false}, nullptr);
        auto dialog = ProgressDialog();
        AnswerStopAfterPumps(c.stopAtPump, c.confirm);

        RecordInfoList list;
        EXPECT_EQ(reader.Scan(list, dialog.get()), c.result) << c.stopAtPump;
        ASSERT_EQ(list.size(), c.kept) << c.stopAtPump;
        EXPECT_EQ(dialog->cancelled, c.result == -1);
        for (std::size_t i = 0; i < list.size(); ++i)
            EXPECT_EQ(list[i]->accessionNumber, "record " + std::to_string(i + 1));

        // The kept locators still extract their records.
        auto record = reader.Extract(std::move(list.back()));
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->Items()[0]->text, "record " + std::to_string(c.kept));
        ui->PumpWaitingMessages(); // uses up a scripted stop the scan never reached
    }
}

TEST_F(ReaderProgressTest, ScanAppendsToLocatorsAlreadyInTheList)
{
    std::istringstream in(Lines(4));
    FakeReader reader(&in, FakeBehaviour{"Fake", "record", false, false}, nullptr);
    RecordInfoList list;
    list.push_back(std::make_unique<RecordInfo>());
    EXPECT_EQ(reader.Scan(list, nullptr), 5);
    EXPECT_EQ(list[1]->offset, 0);
    EXPECT_EQ(list[4]->offset, 30);
    EXPECT_EQ(list[4]->length, 10);
}
