// The QApplication of the whole test program, made before the first test and deleted after
// the last one, while Qt's print support is still loaded (deleting it at process exit,
// after the print plugins have gone, crashes).

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

class PrintApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (QApplication::instance())
            return;
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[24] = "gx_export_ui_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

const auto* const registered =
    ::testing::AddGlobalTestEnvironment(new PrintApplicationEnvironment);

} // namespace
