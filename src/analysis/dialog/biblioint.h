#pragma once
// BiblioInt: the source reference of one record of a bibliographic database (MEDLINE,
// EMBASE, BIOSIS, CAB Abstracts, SciSearch), whose journal, volume, issue, pages, dates and
// conference come in separate fields. The steps "BIB:SO" and "BIB:Part" (bibliosteps.h) fill
// it; Finish writes them as the one source item "SO".

#include "records/definitions/analysisintermediate.h"

#include <memory>
#include <string>

class BiblioInt : public AnalysisIntermediate {
public:
    std::string journal;      // "JN"
    std::string coverDate;    // "CDATE" with the label "COVER DATE"
    std::string pubDate;      // "PD", or the "PY" sub-field of "BIB:SO"
    std::string pubYear;      // "PY" without label or with the label "PY1"
    std::string volume;       // "VO", line feeds as commas
    std::string issue;        // "IS", or the "I1" sub-field of "BIB:SO"
    std::string pages;        // "PG"
    std::string confName;     // "CNAME"
    std::string confLocation; // "CLOC"
    std::string confDate;     // "CDATE" with any other label
    std::string note;         // "NT"
    std::string citation;     // a source given whole, in a field without sub-field label
    bool written = false;     // set by Finish once a part is written

    // Adds the item ("SO", the parts that are not empty, each followed by ". ": journal,
    // date, volume, issue, pages, then the conference and the note on lines of their own)
    // when any part is set. A citation given whole comes first, the parts on a line after
    // it. Returns true.
    bool Finish(TagDoc* record) override;
};

// The intermediate factory of the bibliographic databases: a new empty BiblioInt.
std::unique_ptr<AnalysisIntermediate> NewBiblioInt();
