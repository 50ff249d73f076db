#pragma once
// CAPlusInt: the patent parts of one record of SciFinder's CA export, which delivers a
// patent's country, number, kind and date, its application and its priority in separate
// fields. The "CASF:" intermediate steps (casfsteps.h) store each field's text in the part
// their argument names; Finish writes the parts as the record's IC, CC, USPN, PNUM, PI, PRD
// and PRAI items.

#include "records/definitions/analysisintermediate.h"

#include <memory>
#include <string>

class CAPlusInt : public AnalysisIntermediate {
public:
    // The parts, each filled by one CASF step and argument letter; a later field of the same
    // part replaces the earlier text.
    std::string sectionCode;        // CASF:Sec C
    std::string sectionTitle;       // CASF:Sec T
    std::string mainIpc;            // CASF:IC M
    std::string secondaryIpc;       // CASF:IC S
    std::string patentDate;         // CASF:PAT D
    std::string patentCountry;      // CASF:PAT C
    std::string patentKind;         // CASF:PAT K
    std::string patentNumber;       // CASF:PAT N
    std::string applicationCountry; // CASF:APP C
    std::string applicationDate;    // CASF:APP D
    std::string applicationNumber;  // CASF:APP N
    std::string priorityCountry;    // CASF:PRAI C
    std::string priorityNumber;     // CASF:PRAI N
    std::string priorityDate;       // CASF:PRAI D

    // Set once a CASF step has stored a part. The database code CABS also names the CAplus
    // records of STN, whose rules use no CASF step: their intermediate stays unfilled and
    // must not add empty PI and PRAI items beside the ones their own fields give.
    bool filled = false;

    // Writes, in this order: IC ("Main: ", "Secondary: " lines) and CC (code and
    // "(title)") when not empty; the patent number (country, blank, number) as USPN when the
    // country is "US" and as PNUM, when not empty; PI (number, kind, date, application
    // country and number, application date, tab-separated); PRD (the priority date as
    // "%04d-%02d-%02d" when it is a date) when present; PRAI (priority country and number,
    // tab, date). PI is written only when a patent or application part is there and PRAI
    // only when a priority part is, so that a journal record gets neither; an unfilled
    // intermediate writes nothing. Returns true.
    bool Finish(TagDoc* record) override;
};

// The intermediate factory registered under the database code CABS: a new empty CAPlusInt.
std::unique_ptr<AnalysisIntermediate> NewCAPlusInt();
