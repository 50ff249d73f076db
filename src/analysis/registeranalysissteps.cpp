#include "analysis/registeranalysissteps.h"

#include "records/stepregistry.h"

// Each analysis module adds its registration function here, in the order given in the
// header: the generic steps first, then the database modules.
void RegisterAnalysisSteps()
{
    // The registries exist before the first module registers into them.
    StepRegistries();
}
