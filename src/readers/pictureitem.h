#pragma once
// The raw item of a picture read from a texter's embedded picture, as every transcript reader
// makes it: a DIB becomes kind 4, a metafile kind 5 (with the picture's picw and pich as width
// and height), a JPEG kind 6 (format "JPG" unless the picture names its own).

#include <memory>
#include <string>

class RawRecordItem;
struct RTFPicture;

// The item named name holding the picture's bytes (moved out of picture); null when the
// picture holds nothing.
std::unique_ptr<RawRecordItem> MakePictureItem(std::string name, RTFPicture& picture);
