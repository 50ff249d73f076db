#include "records/definitions/analysisruleset.h"

#include <string_view>

AnalysisItem* FindAnalysisItem(const std::vector<std::unique_ptr<AnalysisItem>>& editRules,
                               const char* label)
{
    if (!label || !*label)
        return nullptr;
    // Measured once: every field of every record is looked up here, and a comparison of
    // lengths turns most rules away without reading their texts.
    const std::string_view wanted(label);
    for (const auto& rule : editRules)
        if (rule && (rule->tag == wanted || rule->rawLabel == wanted))
            return rule.get();
    return nullptr;
}
