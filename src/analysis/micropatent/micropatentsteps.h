#pragma once
// The steps of the MicroPatent databases (database codes "MICR" and "MPI"). MicroPatent
// delivers a publication's number, kind and date, its family members and its priorities in
// separate fields, the priorities spread over parallel "|"-separated lists of dates,
// countries and numbers. The intermediate steps (micropatentintsteps.h) gather them into the
// record's MicropatentIntermediate (micropatentintermediate.h), whose Finish writes PNUM, PI,
// USPN, PDATE, PR and PRD. The field steps (micropatentfieldsteps.h, micropatentclaims.h)
// drop MicroPatent's placeholders for missing values ("None", "NotAvailable"), write dates
// as "%04d-%02d-%02d", split claims into paragraphs and decode abstracts' HTML entities.

class StepRegistry;

inline constexpr const char* kMicroPatentStepsSource = "src\\anamicro";

// Registers the factory under "MICR" and "MPI", then "MP:PN", "MP:Clean", "MP:PR2",
// "MP:Date", "MP:Sep", "MP:PR", "MP:Claims", "MP:AB".
void RegisterMicroPatentSteps(StepRegistry& registry);
void RegisterMicroPatentSteps();
