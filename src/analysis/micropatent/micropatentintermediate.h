#pragma once
// MicropatentIntermediate: the publication of one MicroPatent record (number, kind, date),
// its family members and its priorities, gathered from separate fields by "MP:PN" and
// "MP:PR2" and written when the record is finished: PNUM, PI (the publication line followed
// by the family's lines), USPN, PDATE, then the priorities' PR and PRD.

#include "records/definitions/analysisintermediate.h"

#include <memory>
#include <string>

class MicroPriorityIM;

class MicropatentIntermediate : public AnalysisIntermediate {
public:
    std::string number;   // "MP:PN"(N)
    std::string date;     // "MP:PN"(D)
    std::string kind;     // "MP:PN"(K)
    std::string family;   // "MP:PN"(F): lines number, TAB, kind, TAB
    std::string usFamily; // the family's US numbers, one per line

    // Made on first use by "MP:PR2" and owned by imData.
    MicroPriorityIM& Priorities();

    bool Finish(TagDoc* record) override;

private:
    // The kind cut off the number's end, found there when no kind field gave it.
    void SeparateKind();
    MicroPriorityIM* priorities_ = nullptr;
};

// The intermediate factory of "MICR" and "MPI".
std::unique_ptr<AnalysisIntermediate> NewMicropatentIntermediate();
