#pragma once
// The steps of IDdb's table exports (HTML SmartSheets, read by the HTML table reader). A cell
// that links to IDdb's pages arrives as "|URL:" + link + "|" + visible text, an empty cell as
// "--". The drug link gives the record's accession number (AN), the company link the company
// code (CD); status codes become their names, technologies come one per line, and every
// record gets a title (TI): the drug's name, or "Subject of patent " and the patent number
// for a patent row (IDDBIntermediate, iddbintermediate.h). The second and third page
// generations name the link keys differently; the argument "3" selects the third's.

#include <string>

class AnalysisIntermediate;
class StepRegistry;
class TagDoc;

inline constexpr const char* kIddbStepsSource = "src\\ANAIDDB";

// Registers the factory of "IDDB" and "IDDB:Drug", "IDDB:Patent", "IDDB:Comp", "IDDB:Stat",
// "IDDB:Tech".
void RegisterIddbSteps(StepRegistry& registry);
void RegisterIddbSteps();

bool IddbDrugStep(TagDoc* record, AnalysisIntermediate* intermediate, const std::string& tag,
                  std::string& text, const char* arg);
bool IddbPatentStep(TagDoc* record, AnalysisIntermediate* intermediate, const std::string& tag,
                    std::string& text, const char* arg);
bool IddbCompStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
bool IddbStatStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
bool IddbTechStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);

// The name of a development status code ("C2": "Phase II"); null for an unknown code.
const char* IddbStatusText(const std::string& code);
