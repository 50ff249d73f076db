#pragma once
// Putting a saved chart at its destination without ever leaving the user with neither the
// old file nor the new one.

#include <string>

// Makes the destination's ".BAK" backup from the destination's own bytes (a second name for
// the same file where the file system allows it, else a checked copy, each put in place by a
// rename), then copies from over the destination through a file beside it that is flushed
// and renamed into place. At every moment the destination is the complete old or the
// complete new file. False, with the destination untouched, when any step fails.
bool ReplaceWithBackup(const std::string& from, const std::string& destination);
