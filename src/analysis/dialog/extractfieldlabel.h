#pragma once
// The sub-field label of Dialog tagged fields: a field may begin with a label in angle
// brackets ("<PY1> 1999"), the opening bracket written "&LT;" when the text came through
// HTML. Most step modules take the label off before they read a field.

#include <string>

// Takes a leading label off text and stores it in label, blanks removed at both ends (label
// is expected to be empty on entry). The label may follow at most three white-space
// characters; text then continues after the closing ">" and any further ">" and blanks, and
// is empty when nothing follows. Without a label (no opening mark there, or no ">" after it)
// neither text nor label changes.
void ExtractFieldLabel(std::string& text, std::string& label);
