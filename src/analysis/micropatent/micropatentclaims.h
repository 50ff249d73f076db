#pragma once
// "MP:Claims": MicroPatent's claims come as one text whose pieces are separated by " | ";
// a piece that begins with a claim number ("12. A method") starts a claim, any other piece
// continues the current one.

#include <string>

class TagDoc;

// With the argument "R", the claims become one paragraph item under the rule's tag
// (consumed). Otherwise they become the paragraph item "CMTX" and the field's text the first
// claims up to about a hundred characters (kept).
bool MpClaimsStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);

// True for "12. A method": digits, ".", white space, and more text; at least 4 characters.
bool IsMicroPatentClaimStart(const std::string& text);
