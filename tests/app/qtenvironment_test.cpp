#include "qttesthelpers.h"

// The QApplication for every test of this executable.
static ::testing::Environment* const qtEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);
