#pragma once
// The blank-collapsing helper of the analysis: the engine passes every field it adds through
// it, and steps use it for the pieces they cut out of a field.

#include <string>

// Removes blanks (the space character only) at both ends, then shrinks every run of two or
// more blanks inside the text to one blank. Tabs, carriage returns and line feeds are kept:
// they carry the line and column structure of the tag vocabulary.
void CollapseWhitespace(std::string& text);
