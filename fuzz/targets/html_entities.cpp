// HTML entities: the references and named entities of a text decoded, and the text encoded
// for the HTML outputs.

#include "fuzzinput.h"

#include "records/text/htmlentities.h"

#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string text = FuzzText(data, size);
    HtmlEntityDecode(text);
    std::ostringstream out;
    HtmlEntityEncode(out, FuzzText(data, size));
    HtmlEntityEncode(out, text.c_str());
    return 0;
}
