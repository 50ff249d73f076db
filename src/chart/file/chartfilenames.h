#pragma once
// Names of a chart's files: the working-copy test and the backup name.

#include <string>

// True only for a working copy that this program made: a file whose name (without folder and
// extension) contains "GXP", whose extension is ".TMP" in any case, and which lies in the
// user's own temporary folder (platform/paths.h). A user's file elsewhere that happens to be
// named like one is never taken for a working copy: it is neither used in place nor deleted.
bool IsTempChartName(const char* path);

// The same folder and name with the extension ".BAK" (added when the name has none).
std::string MakeBackupName(const std::string& path);
