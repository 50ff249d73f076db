#include "records/definitions/analysisruleset.h"

AnalysisItem* FindAnalysisItem(const std::vector<std::unique_ptr<AnalysisItem>>& editRules,
                               const char* label)
{
    if (!label || !*label)
        return nullptr;
    for (const auto& rule : editRules)
        if (rule && (rule->tag == label || rule->rawLabel == label))
            return rule.get();
    return nullptr;
}
