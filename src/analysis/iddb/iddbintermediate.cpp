/*
 * Collects a record's title candidates in one IDDBNames object and writes a single TI from them at
 * the end, the drug's name going before the patent number.
 */
#include "analysis/iddb/iddbintermediate.h"

#include "analysis/generic/steptext.h"

bool IDDBNames::Finish(TagDoc* record)
{
    if (!title.empty())
        steptext::AddItemIfNotEmpty(record, "TI", title);
    else if (!subject.empty())
        steptext::AddItemIfNotEmpty(record, "TI", "Subject of patent " + subject);
    return true;
}

IDDBNames& IDDBIntermediate::Names()
{
    if (!names_) {
        auto data = std::make_unique<IDDBNames>();
        // The raw pointer stays valid when imData grows, because only the owning pointers move.
        names_ = data.get();
        imData.push_back(std::move(data));
    }
    return *names_;
}

std::unique_ptr<AnalysisIntermediate> NewIddbIntermediate()
{
    return std::make_unique<IDDBIntermediate>();
}
