#pragma once
// DesignatedStatesIM: the designated-state lines of a record, one per publication, written
// under one tag when the record is finished. Each line reads publication, TAB, "-", TAB,
// states.

#include "records/definitions/analysisintermediate.h"

#include <string>

class DesignatedStatesIM : public AnalysisIMData {
public:
    explicit DesignatedStatesIM(std::string tag);

    // Adds the line for publication and states; nothing when both are empty.
    void Add(const std::string& publication, const std::string& states);
    const std::string& Text() const { return text_; }

    // Writes the tag with the lines when there are any.
    bool Finish(TagDoc* record) override;

private:
    std::string tag_;
    std::string text_;
};
