/*
 * Gathers pairs of publication and states as lines of one growing text, then writes that text as a
 * single item when the record is finished.
 */
#include "analysis/questel/designatedstatesim.h"

#include "analysis/generic/steptext.h"

DesignatedStatesIM::DesignatedStatesIM(std::string tag) : tag_(std::move(tag)) {}

void DesignatedStatesIM::Add(const std::string& publication, const std::string& states)
{
    if (publication.empty() && states.empty())
        return;
    steptext::AppendLine(text_, publication + "\t-\t" + states);
}

bool DesignatedStatesIM::Finish(TagDoc* record)
{
    steptext::AddItemIfNotEmpty(record, tag_.c_str(), text_);
    return true;
}
