#pragma once
// The edit rules of one host section of a database definition, filled line by line by
// ParseAnalysisRule (records/parseanalysisrule.h) and applied by the analysis engine to every
// raw field of a record of that database.

#include "records/definitions/analysisitem.h"

#include <memory>
#include <vector>

class AnalysisRuleSet {
public:
    // EDIT and IGNORE rules in line order; the first rule that names a field wins.
    std::vector<std::unique_ptr<AnalysisItem>> editRules;
    // Steps of the default rule "*", in the order of their lines and items.
    std::vector<AnalysisItem::proc_step> defaultSteps;
    // POST rules in line order; of these only target and steps are used.
    std::vector<std::unique_ptr<AnalysisItem>> postRules;
    // "OPTION IGNORE_IF_NO_EDIT": raw fields that no rule names are dropped.
    bool ignoreIfNoEdit = false;
};

// The first rule whose tag or raw label equals label (case-sensitive, in full), or null.
// A null or empty label matches nothing: a raw field without a name must not be taken by an
// IGNORE rule's empty tag or by a rule without raw label.
AnalysisItem* FindAnalysisItem(const std::vector<std::unique_ptr<AnalysisItem>>& editRules,
                               const char* label);
