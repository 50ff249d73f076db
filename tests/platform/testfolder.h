#pragma once
// Kept for the tests that still include the test folder by its old place; new tests include
// testfolder.h and scopedenv.h from the tests folder.

#include "../scopedenv.h"
#include "../testfolder.h"
