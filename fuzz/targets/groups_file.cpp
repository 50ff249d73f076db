// The groups file reader over one groups file, and the column look-ups of the group read.

#include "fuzzinput.h"

#include "records/groups/dbgroup.h"
#include "records/groups/groupsfilereader.h"

#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char*** argv)
{
    FuzzSetUp((*argv)[0], false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path path = FuzzWriteFile("patent.gdf", data, size);
    DBGroup group;
    if (!GroupsFileReader(group).ReadFile(path))
        return 0;
    std::string result;
    const UniqueStringList& members = group.Members();
    for (int i = 0; i < members.Count(); ++i)
        group.MapColumnTag(members.At(i).c_str(), "PN", result);
    return 0;
}
