#pragma once
// Pixel conversions of the imaging layer: the bilevel form of chart pictures, colour
// reduction and expansion, mirroring, scaling and width padding.
//
// The bilevel form: QImage::Format_Mono (rows of bits, most significant bit first, each row a
// multiple of 32 bits) with exactly two colours, 0 white and 1 black. Every chart picture is
// held in it, so "white" is always the zero bit and Group 4 encodes the rows as they are.

#include <QImage>

// A new white bilevel image; raises XImagingError for sizes the layer does not allocate.
QImage NewBilevelImage(int width, int height);

// The same without whitening the pixels: for callers that write every byte of every row.
QImage NewBilevelImageUnfilled(int width, int height);

// Whether image is in the bilevel form above.
bool IsBilevel(const QImage& image);

// A new two-colour copy in the bilevel form. A picture of two palette colours keeps them
// apart (the darker becomes black); any other picture is thresholded at half brightness, with
// transparent pixels taken as lying on white paper. Raises XImagingError.
QImage ImgReduceColors(const QImage& image);

// A new 24-bit copy (QImage::Format_RGB888). Raises XImagingError.
QImage ImgIncreaseColors(const QImage& image);

// Flips the image top to bottom in place.
void ImgMirror(QImage& image);

enum class ScaleMode { Fast, Smooth };

// A new copy scaled to width by height. Fast keeps a bilevel picture bilevel; Smooth averages
// (a bilevel picture then comes back in grey, which shows thin lines at small sizes). Raises
// XImagingError for an empty or oversized target.
QImage ImgCopy(const QImage& image, int width, int height, ScaleMode mode);

// The image widened with white pixels up to the next multiple of `multiple` pixels (the image
// itself when its width already is one); in the bilevel form the unused bits of a partly used
// last byte become white as well.
QImage PadImageWidth(const QImage& image, int multiple);
