#pragma once
// The DWPI module's abstract, manual-code and classification steps. The abstracts of all
// three hosts become paragraph text (dwpiabstracttext.h) with their headed sections as items
// of their own; Dialog's manual codes and IPC classes become label/value lists, its
// designated states go to the record's DwpiIntermediate, and its claim loses its heading.
//
// Items written: the abstract under the rule's output tag (Dialog: AB, ABOR for the original
// abstract, ABEQ for equivalents, unless the output tag names the part); the sections ACT,
// ADV, DRAW, DESC, MECH, NOV, USE and the example EXPL; the class lists MC and IC; an image
// file item (LoadImage).
//
// Steps that extend an abstract item append their paragraphs to the record's item of that
// tag, so that several equivalents of one record make one item.

#include <string>

class AnalysisIntermediate;
class RawRecordItem;
class StepRegistry;
class TagDoc;

// The source path the abstract and code steps are registered with.
inline constexpr const char* kDwpiAbstractStepsSource = "src\\anadwpi2";

// Registers, in this order: "WPIDI:MC", "WPIDI:IC", "WPIDS:AB", "WPIDI:AB", "WPIDI:XA",
// "WPIDI:CM", "WPIQO:AB", "WPIDS:ABEQ", "WPIDS:ABEX", "WPIQO:ABEQ", "WPIQO:ABEX",
// "LoadImage", "WPIDI:DS".
void RegisterDwpiAbstractSteps(StepRegistry& registry);
// The same into the process-wide registries.
void RegisterDwpiAbstractSteps();

// "WPIDI:MC": the codes of one Dialog manual-code sub-field ("<CPI> B06-D01; B14-C03") as a
// pair (label, codes) of the class list MC, its lines joined by "; ". Consumed.
bool WpidiMcStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);

// "WPIDI:IC": a Dialog IPC sub-field as a pair of the class list IC: "<MAIN>" gives "Main",
// put first, "<OTHER>" "Secondary", "<UNLINKED>" "Unlinked"; codes under any other label
// keep that label. Consumed.
bool WpidiIcStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);

// "WPIDS:AB": an STN abstract, its first line the subheading when it names the update
// ("UPAB"), with its sections. Consumed.
bool WpidsAbStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);

// "WPIDI:AB": one sub-field of a Dialog abstract; the label or the output tag decides the
// item (novelty and basic abstracts AB with sections, the technology focus under the output
// tag, the original ABOR, equivalents ABEQ) and the sub-field "<PN>" names the basic patent
// of the record's DwpiIntermediate. Consumed.
bool WpidiAbStep(TagDoc* record, AnalysisIntermediate* intermediate, const std::string& tag,
                 std::string& text, const char* arg);

// "WPIDI:XA": a Dialog abstract split at its " - " headings, added to the output tag's item;
// EXPL the text after the last "EXAMPLE" heading. Consumed.
bool WpidiXaStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);

// "WPIDI:CM": the claim without its label and "MAIN CLAIM" heading. Not consumed.
bool WpidiCmStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);

// "WPIQO:AB": a Questel-Orbit abstract with its sections; a form feed ends a paragraph.
// Consumed.
bool WpiqoAbStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);

// "WPIDS:ABEQ"(title mark): an STN equivalent abstract added to the output tag's item.
// "WPIDS:ABEX"(title mark): the same, with EXPL. Consumed.
bool WpidsAbeqStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
bool WpidsAbexStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);

// "WPIQO:ABEQ"(item tag, else ABEQ): a Questel-Orbit equivalent abstract added to that
// item. "WPIQO:ABEX": one added to the output tag's item, with EXPL. Consumed.
bool WpiqoAbeqStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
bool WpiqoAbexStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);

// "LoadImage": the field names an image file; it becomes an image item under the output tag
// for the chart builder to load, but only a name that resolves inside the input's folder
// (analysis/images/imagefilepath.h). A name refused stays the field's text. True when the
// item was added.
bool LoadImageStep(TagDoc* record, const std::string& tag, RawRecordItem* field);

// "WPIDI:DS": one Dialog designated-states sub-field ("<REGIONAL> AT BE CH") for the
// record's DwpiIntermediate, which gives it its patent and code when the record is finished.
// Consumed; kept as text when the record has no DwpiIntermediate.
bool WpidiDsStep(TagDoc* record, AnalysisIntermediate* intermediate, const std::string& tag,
                 std::string& text, const char* arg);
