#include "analysis/registeranalysis.h"

#include "analysis/dialogsteps.h"
#include "analysis/genericsteps.h"

void RegisterAnalysisSteps()
{
    RegisterGenericSteps();
    RegisterDialogSteps();
    // Later modules add their registration here, one line each, in this order:
    // image steps
    // DWPI steps and intermediate
    // CA and CAplus steps and intermediate
    // STN and Questel-Orbit DWPI table steps
    // IFI CLAIMS steps and intermediate
    // Questel PLUS and FAMPAT steps and intermediate
    // Questel FamPat steps
    // US, JP and PCT patent steps and intermediate
    // MicroPatent steps and intermediate
    // IDdb steps and intermediate
    // bibliographic steps
    // GenomeQuest steps
    // Prous steps
    // PatBase steps
}
