#pragma once
// Failures of the imaging layer: bytes that are not a picture it reads, a picture too large to
// hold, an encoder or writer that gave up. The text is what the image store shows in the
// library's error box, so it is written for the user.

#include <stdexcept>
#include <initializer_list>
#include <string>

class XImagingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Largest picture the layer decodes or builds. A chart stores width and height as unsigned
// 16-bit numbers, and a bilevel page of 2^28 pixels is 32 MiB: far above any scanned drawing,
// far below what a hostile header could make us allocate.
inline constexpr int kMaxImageSide = 65535;
inline constexpr long long kMaxImagePixels = 1LL << 28;

// Pictures of 32 bits per pixel are held to 2^26 pixels (256 MiB), the limit Qt's own readers
// apply.
inline constexpr long long kMaxColourPixels = 1LL << 26;

// Raises XImagingError unless width by height is a picture the layer may allocate; the
// colour form for pictures held at 32 bits per pixel.
void CheckImageSize(long long width, long long height);
void CheckColourImageSize(long long width, long long height);

// String resource id, with each printf-style conversion in it ("%s", "%d", "%04X") replaced
// by the next argument, already formatted by the caller.
std::string ImagingText(int id, std::initializer_list<std::string> args = {});
