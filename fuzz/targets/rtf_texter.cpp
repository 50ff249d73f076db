// The RTF texter alone: the header and info group, then every body item with what a reader
// asks of its kind (text, paragraphs, pictures, image-file fields, hyperlinks), then the
// seeks a reader makes back to the items it found.

#include "fuzzinput.h"

#include "readers/rtf/rtfpicture.h"
#include "readers/rtf/rtftexter.h"

#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char*** argv)
{
    FuzzSetUp((*argv)[0], false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(FuzzText(data, size));
    RTFTexter texter(&in, true, FuzzFolder());
    if (!texter.ReadHeader())
        return 0;
    std::string author;
    texter.GetAuthor(author);
    std::vector<long> starts;
    std::string text;
    std::string url;
    // Every item moves the texter forward; the bound only keeps a fault from hanging here.
    for (std::size_t items = 0; texter.Kind() != Texter::kEnd && items <= size; ++items) {
        starts.push_back(texter.ItemStart());
        switch (texter.Kind()) {
        case Texter::kText:
            if (items % 2)
                texter.ReadParagraph();
            else
                texter.GetText(text);
            break;
        case Texter::kPicture: {
            RTFPicture picture;
            texter.ReadPict(picture);
            break;
        }
        case Texter::kImageReference:
            texter.GetImageReference(text);
            break;
        case Texter::kHyperlink:
            texter.GetHyperlink(url, text);
            break;
        default:
            break;
        }
        texter.Next();
    }
    for (std::size_t i = 0; i < starts.size(); i += 1 + starts.size() / 8) {
        texter.Seek(starts[i]);
        texter.ReadParagraph();
    }
    return 0;
}
