#pragma once
// Copying and renaming chart files for the working copy, the save and the backup. Every step
// is checked: a copy that could not be written completely is a failure the caller sees, and
// the destination then keeps what it held before.

#include <string>

// Copies the file from -> to. The bytes are written beside the destination, flushed to disk
// and renamed over it, so that the destination holds either its old content or the whole
// copy. An existing destination keeps its permissions; a new one is its owner's only. False
// when from is no file, when failIfExists is set and the destination exists, or when any
// read, write, flush or rename fails.
bool CopyChartFile(const char* from, const char* to, bool failIfExists);

// Renames from -> to. An existing destination is removed first when replace is set, and the
// rename is not tried when it is not set or the removal fails. True when the rename happened.
bool RenameReplacing(const char* from, const char* to, bool replace);
