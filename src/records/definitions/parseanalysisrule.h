#pragma once
// The rule language of a host section. The definition loader hands each rule line to
// ParseAnalysisRule with its keyword and the rest of the line:
//
//   EDIT tag[->target] ["raw label"] [^KEEPWS] [^PUBDATE] [^DBKEY] [^PROC=Name(argument)]...
//   EDIT * ^PROC=Name(argument)...          steps of the default rule
//   POST target ["raw label"] ^PROC=Name(argument)...
//   IGNORE "raw label"
//   OPTION IGNORE_IF_NO_EDIT
//
// A malformed line is reported in a message box and loading goes on; unknown items, options
// and step names are accepted silently.

#include "records/definitions/analysisruleset.h"

#include <string>

// keyword is "EDIT", "IGNORE", "POST" or "OPTION" (any letter case); rest is the text after
// the keyword with its line end cut and blanks removed at both ends.
void ParseAnalysisRule(AnalysisRuleSet& rules, const char* keyword, const std::string& rest);
