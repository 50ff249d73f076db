#include "analysis/registeranalysissteps.h"

#include "analysis/biblio/bibliographicsteps.h"
#include "analysis/ca/casteps.h"
#include "analysis/claims/claimssteps.h"
#include "analysis/dialog/dialogsteps.h"
#include "analysis/dwpi/dwpiabstractsteps.h"
#include "analysis/dwpi/dwpidialogsteps.h"
#include "analysis/dwpi/dwpitablesteps.h"
#include "analysis/generic/genericsteps.h"
#include "analysis/genomequest/genomequeststeps.h"
#include "analysis/iddb/iddbsteps.h"
#include "analysis/images/imagesteps.h"
#include "analysis/micropatent/micropatentsteps.h"
#include "analysis/patbase/patbasesteps.h"
#include "analysis/prous/proussteps.h"
#include "analysis/questel/questelsteps.h"
#include "analysis/uspat/uspatsteps.h"
#include "records/definitions/stepregistry.h"

// Each analysis module adds its registration function here, in the order given in the
// header: the generic steps first, then the database modules.
void RegisterAnalysisSteps()
{
    // The registries exist before the first module registers into them.
    StepRegistries();
    RegisterGenericSteps();
    RegisterDialogSteps();
    RegisterImageSteps();
    // Later modules, one line each, in this order:
    // DWPI intermediate and Dialog DWPI, abstract, manual-code and classification steps
    RegisterDwpiDialogSteps();
    RegisterDwpiAbstractSteps();
    // CA and CAplus steps
    RegisterCaSteps();
    // STN and Questel-Orbit DWPI table steps
    RegisterDwpiTableSteps();
    RegisterClaimsSteps(); // IFI CLAIMS steps and intermediate
    RegisterPlusPatSteps(); // Questel PLUS and FAMPAT steps
    RegisterFamPatSteps();  // Questel FamPat steps
    RegisterUSPatSteps(); // US, JP and PCT patent steps
    RegisterMicroPatentSteps(); // MicroPatent steps
    RegisterIddbSteps(); // IDdb steps
    RegisterBibliographicSteps(); // bibliographic steps
    RegisterGenomeQuestSteps();   // GenomeQuest steps
    RegisterProusSteps(); // Prous steps
    RegisterPatBaseSteps(); // PatBase steps
}
