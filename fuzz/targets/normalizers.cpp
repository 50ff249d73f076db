// The normalisers of the analysis steps: patent, application, priority and IPC numbers, each
// over the same text.

#include "fuzzinput.h"

#include "analysis/normalizers/applicationnormalizer.h"
#include "analysis/normalizers/ipcnormalizer.h"
#include "analysis/normalizers/patentnormalizer.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text = FuzzText(data, size);
    std::string number = text;
    NormalizePatentNumber(number);
    number = text;
    NormalizeApplicationNumber(number);
    number = text;
    NormalizePriorityNumber(number);
    number = text;
    NormalizeIpcCode(number);
    return 0;
}
