/*
 * Turns resource text into key and command pairs, keeping their order and any duplicates; only the
 * first two fields of a line are read.
 */
#include "app/frame/acceleratortable.h"

#include "app/frame/resourcelines.h"
#include "platform/embeddedresources.h"

std::vector<AcceleratorData> ParseAcceleratorTable(std::string_view text)
{
    std::vector<AcceleratorData> table;
    for (const auto& fields : ResourceLines(text))
        if (fields.size() >= 2 && !fields[0].empty() && ResourceNumber(fields[1]) > 0)
            table.push_back({fields[0], ResourceNumber(fields[1])});
    return table;
}

std::vector<AcceleratorData> LoadAcceleratorTable()
{
    return ParseAcceleratorTable(EmbeddedResource("menus/accelerators.txt"));
}
