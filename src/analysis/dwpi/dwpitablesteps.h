#pragma once
// The DWPI module's steps for STN ("WPIDS:") and Questel-Orbit ("WPIQO:") records. They read
// the hosts' fixed-column family tables and free-text details, rewrite the field text into
// tab-separated lines (one entry per line) and write their derived items into the record at
// once; they use no intermediate. The Dialog steps and the module's intermediate are in
// dwpidialogsteps.h.
//
// Derived items, each only when not empty: PNUM and PDATE (the record's own publication,
// the date as "%04d-%02d-%02d" when it reads as one), USPN (US numbers, one per line), DS
// (patent number, designation code, states), ADT and FDT (application and filing details),
// PRD (the earliest priority date), PAX (assignee codes), class lists under the rule's tag
// (IPC, manual codes) and the chemical manual codes' CMCUP, DCN, RIN and DE.

#include <string>

class RawRecordItem;
class StepRegistry;
class TagDoc;

// Registers, in this order, "WPIDS:PI", "WPIQO:PI" (a raw-item step), "WPIQO:DS",
// "WPIDS:PA", "WPIDS:ADT", "WPIDS:FDT", "WPIDS:PRAI", "WPIDS:IPC", "WPIDS:MC", "WPIDS:CMC".
void RegisterDwpiTableSteps(StepRegistry& registry);
// The same into the process-wide registries.
void RegisterDwpiTableSteps();

// "WPIDS:PI": the STN family table (fixed columns, with or without a "PATENT" header) as
// lines of number, kind, date, week, language, pages and main IPC; the indented lines of
// designated states after a row into DS; PNUM and PDATE from the first row. Not consumed.
bool WpidsPiStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);

// "WPIQO:PI": the Questel-Orbit family table of the raw field, rows ending "*" being basic
// publications, each row followed by a block of filing details ("FD:"), applications
// ("AP:") and designated states ("DS..:"). Writes PI, DS, ADT, FDT, PNUM, PDATE and USPN
// and consumes the field.
bool WpiqoPiStep(TagDoc* record, const std::string& tag, RawRecordItem* field);

// "WPIQO:DS": per patent (blocks ended by form feeds) its "National" and "Regional" states
// as lines of number, code ("NW", "R" or for a WO number "RW") and states. Not consumed.
bool WpiqoDsStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);

// "WPIDS:PA"(Q: form feeds also end lines): assignee lines with their code in parentheses
// ("(NORD-N) NORDPHARM AG") become the names, one per line, and the codes item PAX; lines
// without a code are dropped. Not consumed.
bool WpidsPaStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);

// "WPIDS:ADT": application details, free text ("WO 2004035123 A1 WO 2003-EP11045 20031007;
// ...") or a "PATENT ... APPLICATION ..." table, as lines of patent number, kind,
// application (after its description, when there is one) and date. Not consumed.
bool WpidsAdtStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);

// "WPIDS:FDT": filing details, free text or table, as lines of patent number, kind,
// description and referenced patent number. Not consumed.
bool WpidsFdtStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);

// "WPIDS:PRAI": priorities separated by ";" as lines of number and date; PRD the earliest
// date. Not consumed.
bool WpidsPraiStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);

// "WPIDS:IPC"(N: national classes): the codes after main and secondary labels as a class
// list under the output tag, consumed; codes without label stay as the field text, joined
// by ", ". An empty field is consumed.
bool WpidsIpcStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);

// "WPIDS:MC": manual codes after "LABEL:" words as a class list under the output tag.
// Always consumed.
bool WpidsMcStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);

// "WPIDS:CMC": chemical manual codes by "M<digit> *NN*" group as a class list under the
// output tag, the update date (CMCUP), DCN and RIN numbers, and the expanded role codes
// (DE). Always consumed.
bool WpidsCmcStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
