// Patent numbers as cells and fields give them: the parts parsed off the start of a text and
// the sort key of an identifier, compared with itself and with a fixed one.

#include "fuzzinput.h"

#include "records/patents/patentnumberkey.h"
#include "records/patents/patentnumberparts.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text = FuzzText(data, size);
    PatentNumberParts parts;
    ParsePatentNumber(text, parts);
    const PatentNumberKey key(text.c_str());
    const PatentNumberKey other("EP-1234567A");
    PatentNumberKey::Compare(key, key);
    PatentNumberKey::Compare(key, other);
    PatentNumberKey::Compare(&other, &key);
    return 0;
}
