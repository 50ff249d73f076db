#pragma once
// IsChartFile: whether a file is a chart file, told by its first four bytes alone (the
// version is not looked at), as the command line and dropped files decide between opening
// a chart and importing a file.

// False for a null path, a file that cannot be read, or one that begins with no accepted
// magic.
bool IsChartFile(const char* path);
