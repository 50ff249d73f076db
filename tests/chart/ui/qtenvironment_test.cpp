// The QApplication of the chart dialog tests, made once before the first test.
#include "qttesthelpers.h"

namespace {
[[maybe_unused]] ::testing::Environment* const kQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);
} // namespace
