#pragma once
// The PatBase steps that only rewrite or drop a field's text.

#include <string>

class TagDoc;

// "PATBASE:CLM": the claims field is dropped; always consumed.
bool PatBaseClmStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// "PATBASE:DS": "AT ; BE ; CH" becomes "AT BE CH".
bool PatBaseDsStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// "PATBASE:TI": entities decoded, one title per line.
bool PatBaseTiStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// "PATBASE:IML": the image address as a link with the text "Image". The address is written
// with its HTML specials escaped, so that a quote in it cannot end the attribute and add
// markup of its own to the record.
bool PatBaseImlStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
