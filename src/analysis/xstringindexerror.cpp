/*
 * Supplies the fixed message text through the XMessage base class.
 */
#include "analysis/xstringindexerror.h"

XStringIndexError::XStringIndexError() : XMessage("String reference out of range") {}
