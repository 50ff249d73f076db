#pragma once
// A record number as the user types it into the Print dialog or the RTF export dialog.

#include <string_view>

// "first" (any case) gives 1 and "last" gives last; decimal digits give their value, capped
// at last (the empty text gives 0); anything else, a sign or a space included, gives -1.
int ParseRecordNumber(std::string_view text, int last);
