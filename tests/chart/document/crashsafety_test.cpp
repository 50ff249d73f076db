// Saves interrupted on purpose: a child process that saves is killed at many moments of a
// quick and of a full save, and saves run with the file size limited so that each write in
// turn fails. Afterwards the chart at the document path is always the complete old chart or
// the complete new one, and it opens without a damaged-row message.

#include "chartdoctesting.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace {

constexpr int kRows = 300;
constexpr int kColumns = 6;

enum class SaveKind { Quick, Full };

class CrashSafetyTest : public ChartDocTest, public testing::WithParamInterface<SaveKind> {
protected:
    void SetUp() override
    {
        ChartDocTest::SetUp();
        SampleChart chart(kRows, kColumns);
        path_ = WriteChart(chart);
    }

    // In the child: opens the chart, changes its title, runs ready() and saves.
    bool EditAndSave(const std::string& title, const std::function<void()>& ready) const
    {
        ChartDoc doc;
        if (!doc.Open(0, path_.c_str()))
            return false;
        doc.SetChartTitle(title.c_str());
        ready();
        return doc.Commit(GetParam() == SaveKind::Full);
    }

    // What the document path holds now: the old bytes, or a whole chart with the new title.
    void ExpectOldOrNew(const std::string& oldBytes, const std::string& newTitle, const std::string& when)
    {
        const std::string now = ReadFileBytes(path_);
        const std::size_t messages = ui_->Messages().size();
        ChartDoc doc;
        ASSERT_TRUE(doc.Open(0, path_.c_str())) << when;
        EXPECT_EQ(ui_->Messages().size(), messages) << when << ": a message while opening";
        EXPECT_EQ(doc.GetRows().Count(), kRows) << when;
        if (now != oldBytes) {
            EXPECT_STREQ(doc.GetChartTitle(), newTitle.c_str()) << when;
        }
        for (int r = 0; r < kRows; r += 37)
            EXPECT_EQ(doc.GetRows().GetRow(r)->GetCellCount(), kColumns) << when;
    }

    std::string path_;
};

double SaveSeconds(const std::function<bool()>& save)
{
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(save());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST_P(CrashSafetyTest, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewChart)
{
    const double seconds = SaveSeconds([&] { return EditAndSave("calibration", [] {}); });
    const int runs = 40;
    int newSeen = 0;
    for (int run = 0; run < runs; ++run) {
        const std::string before = ReadFileBytes(path_);
        const std::string title = "edited in run " + std::to_string(run);
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            const bool saved = EditAndSave(title, [&] {
                const char byte = 1;
                (void)!::write(ready[1], &byte, 1);
            });
            ::_exit(saved ? 0 : 1);
        }
        ::close(ready[1]);
        char byte = 0;
        const bool wasReady = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        // Spread over the save and a little beyond it.
        const auto delay = std::chrono::duration<double>(seconds * 1.3 * run / runs);
        if (wasReady)
            std::this_thread::sleep_for(delay);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ExpectOldOrNew(before, title, "killed in run " + std::to_string(run));
        if (ReadFileBytes(path_) != before)
            ++newSeen;
    }
    // The late kills come after the save finished.
    EXPECT_GT(newSeen, 0);
}

TEST_P(CrashSafetyTest, EachWriteFailingInTurnLeavesTheOldChartAndIsReported)
{
    const std::uintmax_t size = std::filesystem::file_size(path_);
    std::vector<rlim_t> limits = {0, 1, 40, 512, 4096};
    for (int step = 1; step <= 24; ++step)
        limits.push_back(static_cast<rlim_t>(size * 2 * static_cast<std::uintmax_t>(step) / 24));
    bool sawFailure = false;
    bool sawSuccess = false;
    for (rlim_t limit : limits) {
        const std::string before = ReadFileBytes(path_);
        const std::string title = "saved under limit " + std::to_string(limit);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::signal(SIGXFSZ, SIG_IGN);
            const bool saved = EditAndSave(title, [&] {
                const rlimit fileSize{limit, limit};
                ::setrlimit(RLIMIT_FSIZE, &fileSize);
            });
            ::_exit(saved ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << "limit " << limit;
        const bool saved = WEXITSTATUS(status) == 0;
        const std::string when = "limit " + std::to_string(limit);
        if (saved) {
            sawSuccess = true;
            EXPECT_NE(ReadFileBytes(path_), before) << when;
        } else {
            sawFailure = true;
            EXPECT_EQ(ReadFileBytes(path_), before) << when << ": a failed save changed the chart";
        }
        ExpectOldOrNew(before, title, when);
    }
    EXPECT_TRUE(sawFailure);
    EXPECT_TRUE(sawSuccess);
}

INSTANTIATE_TEST_SUITE_P(Saves, CrashSafetyTest, testing::Values(SaveKind::Quick, SaveKind::Full),
                         [](const testing::TestParamInfo<SaveKind>& info) {
                             return info.param == SaveKind::Quick ? std::string("Quick") : std::string("Full");
                         });

} // namespace
