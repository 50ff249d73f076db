// The QApplication of the whole test program, made before the first test and deleted after
// the last one, while Qt's print support is still loaded (deleting it at process exit, after
// the print plugins have gone, crashes).

#include "qttesthelpers.h"

namespace {

const auto* const registered = ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

} // namespace
