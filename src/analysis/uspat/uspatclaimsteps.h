#pragma once
// The claims steps of STN's US and PCT records (FieldStepFn signature of
// records/stepregistry.h). STN separates claims by empty lines and wraps each claim over
// several lines; a claim becomes one plain paragraph, its lines joined by blanks. Both steps
// write their own items and consume the field.

#include <string>

class TagDoc;

// "PCTSTN:CM": the claims as the paragraph item "CMTX" and the first claim as "CM".
bool PctStnCmStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// "USSTN:CM": the claims as the paragraph item "CM" and the first claim as "ECLM".
bool UsStnCmStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
