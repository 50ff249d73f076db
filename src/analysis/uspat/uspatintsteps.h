#pragma once
// The intermediate steps of Dialog's US full-text records (IntermediateStepFn signature of
// records/stepregistry.h): each takes the field's sub-field label off and, when the
// intermediate is a USPatInt (uspatint.h), stores what the label names in it. With any other
// intermediate they behave the same without storing anything. An empty field is consumed.

#include <string>

class AnalysisIntermediate;
class TagDoc;

// "USDI:NC": the number of claims, kept without its label (not consumed); or, under the label
// "Exemplary Claim" (letter case ignored), the number of the exemplary claim, which a
// non-zero number sets, and the field is consumed.
bool UsDiNcStep(TagDoc* record, AnalysisIntermediate* intermediate, const std::string& tag,
                std::string& text, const char* arg);
// "USDI:CL": the US classification, stored by its label "MA", "XR", "MA revised" or
// "XR revised" (exact), line feeds as "; "; other labels are dropped. Consumed.
bool UsDiClStep(TagDoc* record, AnalysisIntermediate* intermediate, const std::string& tag,
                std::string& text, const char* arg);
// "USDI:CM": claims, one plain paragraph per line; under the label "Main" (exact) also the
// exemplary claim's text, TABs as blanks. Consumed.
bool UsDiCmStep(TagDoc* record, AnalysisIntermediate* intermediate, const std::string& tag,
                std::string& text, const char* arg);
