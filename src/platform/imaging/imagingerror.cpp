/*
 * Holds pictures to the layer's size limits and builds its error texts from string resources.
 */
#include "platform/imaging/imagingerror.h"

#include "platform/stringtable.h"
#include "platform/text.h"


void CheckImageSize(long long width, long long height)
{
    // Bounding the sides first keeps the product below from overflowing, whatever the caller
    // passes.
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide)
        throw XImagingError(ImagingText(46100, {std::to_string(kMaxImageSide),
                                                std::to_string(kMaxImageSide)}));
    if (width * height > kMaxImagePixels)
        throw XImagingError(ImagingText(46101));
}

void CheckColourImageSize(long long width, long long height)
{
    CheckImageSize(width, height);
    if (width * height > kMaxColourPixels)
        throw XImagingError(ImagingText(46101));
}

std::string ImagingText(int id, std::initializer_list<std::string> args)
{
    const std::string format = ResourceString(id);
    std::string out;
    auto next = args.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 >= format.size()) {
            out += format[i];
            continue;
        }
        if (format[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        // A conversion runs up to its first letter, so "%04X" is replaced whole by one argument.
        std::size_t j = i + 1;
        while (j < format.size() && !IsAsciiAlpha(format[j]))
            ++j;
        // Without a letter it is no conversion, and the rest is copied as it stands.
        if (j >= format.size()) {
            out += format.substr(i);
            break;
        }
        // With the arguments used up, the conversion is dropped from the text.
        if (next != args.end())
            out += *next++;
        i = j;
    }
    return out;
}
