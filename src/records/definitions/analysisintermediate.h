#pragma once
// The per-record intermediates of the analysis: objects that gather facts across the fields
// of one record and write their own items into it when the record is finished. Each database
// family derives its own; the engine makes one per record through the factory registered for
// the database's code (records/stepregistry.h), hands it to the record's intermediate steps,
// calls Finish after the last field and deletes it before the post rules run.

#include <memory>
#include <vector>

class TagDoc;

// One collection of facts, owned by its intermediate.
class AnalysisIMData {
public:
    virtual ~AnalysisIMData();
    // Writes the collection's items into the finished record; callers ignore the result.
    virtual bool Finish(TagDoc* record) = 0;
};

class AnalysisIntermediate {
public:
    AnalysisIntermediate() = default;
    AnalysisIntermediate(const AnalysisIntermediate&) = delete;
    AnalysisIntermediate& operator=(const AnalysisIntermediate&) = delete;
    virtual ~AnalysisIntermediate();

    // Writes the intermediate's items into the finished record; the engine ignores the result.
    virtual bool Finish(TagDoc* record) = 0;

    // Finishes every data object, first to last, and returns true. A subclass's Finish calls
    // it where the data objects' items belong among its own.
    bool FinishData(TagDoc* record);

    // A subclass appends its data objects here directly; they die with the intermediate.
    std::vector<std::unique_ptr<AnalysisIMData>> imData;
};
