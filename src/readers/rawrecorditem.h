#pragma once
// RawRecordItem: one field of a raw record as the source gave it: a name (the source's label
// or tag) and either a text, a list of paragraphs, an image file path or picture bytes.
// Picture data is owned by the item until a processing step takes it.

#include "readers/rawtextparalist.h"

#include <memory>
#include <string>
#include <vector>

class RawRecord;

class RawRecordItem {
public:
    static constexpr int kPlainField = 0;   // text
    static constexpr int kLabelForm = 1;    // text from a "label value" line
    static constexpr int kParagraphs = 2;   // paragraphs
    static constexpr int kImageFile = 3;    // text = path of the image file
    static constexpr int kDib = 4;          // memory = packed DIB (header, colours, bits)
    static constexpr int kMetafile = 5;     // memory = metafile bytes, size, width, height
    static constexpr int kPictureBytes = 6; // memory = encoded picture, size, format

    RawRecordItem() = default;
    RawRecordItem(std::string name, std::string text, int kind = kPlainField);
    RawRecordItem(const RawRecordItem&) = delete;
    RawRecordItem& operator=(const RawRecordItem&) = delete;

    // Makes the item a picture of kind 4, 5 or 6 holding bytes; size becomes their count.
    void SetPicture(int pictureKind, std::vector<unsigned char> bytes);
    // Hands the picture bytes to a processing step; the item holds none afterwards.
    std::vector<unsigned char> TakeMemory();
    bool HasMemory() const { return !memory.empty(); }

    std::string name;
    std::string text;
    RawRecord* owner = nullptr; // set by RawRecord::AddItem; lets picture steps reach the archive
    std::vector<unsigned char> memory;
    std::unique_ptr<RawTextParaList> paragraphs; // of a kind-2 item
    int kind = kPlainField;
    // Continuation lines were joined with form feeds (0x0C) rather than line feeds; steps that
    // split the text into lines split at form feeds too.
    bool formFeedLines = false;
    int size = 0;   // byte size of a kind-5 or kind-6 picture
    int width = 0;  // the RTF picture's picw (kind 5)
    int height = 0; // the RTF picture's pich (kind 5)
    std::string format; // of a kind-6 picture: "JPG" from RTF, "PNG" from IDdb XML
};
