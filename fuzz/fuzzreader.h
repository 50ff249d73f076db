#pragma once
// The road of a file through a reader as the import takes it: recognition, the scan, then
// every located record extracted and every field's text cleaned.

class Reader;

// Runs the reader over its input; false when it does not recognise it (nothing else done).
bool FuzzReadAll(Reader& reader);
// The same after recognition, for a reader the registry chose (and so already recognised).
void FuzzScanAndExtract(Reader& reader);
