#pragma once
// "BIOSIS:PISTN": the patent information of a BIOSIS record, a patent number followed by
// its date written out ("US 5000000 March 19, 1991"). Writes PNUM, USPN (a US number) and
// PDATE ("%04d-%02d-%02d" when the date is read), and leaves the field as the PI line
// number, TAB, TAB, date. An empty field, or one without a number, is consumed.

#include <string>

class TagDoc;

bool BiosisPiStnStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
