// Template files in both forms, as the template library reads a file of the template folder:
// the binary form first, the text form when the file is not of the binary form.

#include "fuzzinput.h"

#include "chart/model/chartmodelhost.h"
#include "chart/templates/charttemplate.h"
#include "chart/templates/templatefiles.h"
#include "records/document/recordstreamables.h"

extern "C" int LLVMFuzzerInitialize(int*, char*** argv)
{
    FuzzSetUp((*argv)[0], false);
    RegisterRecordStreamables();
    RegisterChartModelStreamables();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path path = FuzzWriteFile("fuzz.tpl", data, size);
    if (!ReadBinaryTemplate(path).ofThisForm)
        ReadTextTemplate(path);
    return 0;
}
