#pragma once
// The processing steps of the IFI CLAIMS patent files as three hosts deliver them:
//   STN (claimsstnsteps.h): "CLAIMS:" and "STNIFI:" steps on the publication, application,
//     assignee, priority, claims, indexing-term and citation fields;
//   Questel-Orbit (claimsquestelsteps.h): "QOIFI:" steps and "QOParas", "QOClaims";
//   Dialog (claimsdialogsteps.h): "IFID:" steps on the labelled sub-fields, which gather the
//     assignee and the PCT facts in the record's CLAIMSIntermediate (claimsintermediate.h);
// and "IFI:Date", usable in any definition. The three hosts' priority fields share one line
// procedure (claimspriority.h). What the steps write is the tag vocabulary of the patent
// columns: PI, PNUM, USPN, PDATE, ANUM, ADATE, PCT, RLI, PRD, PA, PAX, the indexing terms
// (GTERM, FTERM; GTER, FTER, CTER), XPD, ACT, the citations (REP, REN, NREP, NREPU).

class StepRegistry;

inline constexpr const char* kClaimsStepsSource = "src\\ANACLAIM";

// Registers the factory of "CLAI" and the module's 32 steps, in the host order above.
void RegisterClaimsSteps(StepRegistry& registry);
void RegisterClaimsSteps();
