#pragma once
// The DWPI module's Dialog steps and its registrations. Dialog delivers the DWPI tables as
// lines of tab-separated cells and sub-fields behind a label in angle brackets
// (extractfieldlabel.h); the family table, patent details and title are gathered in the
// record's DwpiIntermediate (dwpiintermediate.h) and written when the record is finished.
// The STN and Questel-Orbit steps of the module are in dwpitablesteps.h.

#include <string>

class AnalysisIntermediate;
class StepRegistry;
class TagDoc;

// The source path the DWPI steps are registered with.
inline constexpr const char* kDwpiStepsSource = "src\\anadwpi";

// Registers, in this order, the DwpiIntermediate factory under "DWPI" and "WPIFV", then the
// intermediate steps "WPIDI:PI", "WPIDI:TI", "WPIDI:FDT" and the field step "WPIDI:PRAI".
void RegisterDwpiDialogSteps(StepRegistry& registry);
// The same into the process-wide registries.
void RegisterDwpiDialogSteps();

// "WPIDI:PI": the family table into the intermediate's family and application details.
// Output tag PN: rows of number, kind, date, week and basic mark ("B"); any other tag: rows
// of number, kind, date, application number, kind and date, week and basic mark. A
// "PRIORITY" sub-field goes through "WPIDI:PRAI" into PRAI; "NO. PATENTS" is dropped.
// Always consumed.
bool WpidiPiStep(TagDoc* record, AnalysisIntermediate* intermediate, const std::string& tag,
                 std::string& text, const char* arg);

// "WPIDI:TI": the title (output tag TD, or TI without sub-field label) or the alternative
// title (TI with a label) of the intermediate, written by its Finish. Consumed, except when
// the intermediate is not a DwpiIntermediate.
bool WpidiTiStep(TagDoc* record, AnalysisIntermediate* intermediate, const std::string& tag,
                 std::string& text, const char* arg);

// "WPIDI:FDT": the patent details (rows of number, kind, language, pages, main IPC, filing
// notes) into the family and application details; designated states into DS at once. The
// filing notes that name a patent become the field text (patent number, kind, description,
// referenced number), which is then not consumed; without such notes the field is consumed.
// A description keeps the note's "patent" or "application" ("Based on patent", "Div ex
// application" before the application number in ADT).
bool WpidiFdtStep(TagDoc* record, AnalysisIntermediate* intermediate, const std::string& tag,
                  std::string& text, const char* arg);

// "WPIDI:PRAI": rows of number, (unread), date become lines of number and date, the number
// normalised as an application number; PRD is the earliest date. Not consumed, except an
// empty field.
bool WpidiPraiStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
