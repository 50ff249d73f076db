#pragma once
// The image steps: raw-item steps (RawItemStepFn, records/stepregistry.h) that turn the
// pictures of raw records into image items of the analysed record. Each receives the record
// being built, the rule's output tag and the raw field itself (readers/rawrecorditem.h).
//
// Items they write under the output tag:
//   - a picture loaded here: a PendingImageItem (integer 0, type 4), which owns the picture
//     until the chart builder takes it (analysis/pendingimageitem.h);
//   - a picture in a file: an integer item -1 whose string names the file, for the chart
//     builder to load; the name is one the step checked to lie inside the input's folder
//     (analysis/imagefilepath.h);
//   - a picture in the import's ZIP archive that could not be loaded: the text that named it
//     (analysis/zipimagesteps.h).
//
// A picture taken out of a field passes to the image store's load whatever the outcome; the
// field holds no picture afterwards, so deleting the raw record releases nothing twice. A
// picture that cannot be decoded, or a file name that is refused, adds no image item and no
// text under the output tag (an image column holds pictures only): a text item under
// PictureNoteTag(tag) gives the reason (the image store's LastError) and what the source gave
// (its caption, the name), so the loss shows in the record and its analysis goes on.

#include "analysis/images/zipimagesteps.h"

#include <string>

class RawRecordItem;
class StepRegistry;
class TagDoc;

// The name under which the image steps register, for diagnostics.
inline constexpr const char* kImageStepsSource = "src\\ANAIMAGE";

// The tag of the note that tells of a picture lost: the output tag followed by "NOTE".
std::string PictureNoteTag(const std::string& tag);

// "BMPToImage": a DIB (kind 4, not mirrored), a metafile (kind 5, drawn at the field's width and
// height) or picture bytes (kind 6, of the field's format name) become an image item; an image
// file field (kind 3) becomes an item -1 naming the file. A picture that does not load, or a
// name that is refused, gives the note instead. True for these kinds, false for text fields.
bool BmpToImageStep(TagDoc* record, const std::string& tag, RawRecordItem* field);

// "DialBMPToImage": as "BMPToImage" after cleaning a file name: leading blanks, and trailing
// blanks, "|" and broken bars (0xA6) are removed. A plain text field (kind 0) is a file name
// written in the record's text, resolved inside the input's folder; a name that is refused
// goes into the note. A missing field is consumed.
bool DialBmpToImageStep(TagDoc* record, const std::string& tag, RawRecordItem* field);

// "WordBMPToImage": a DIB (kind 4) mirrored top to bottom becomes an image item. True when the
// picture loaded; other kinds give false.
bool WordBmpToImageStep(TagDoc* record, const std::string& tag, RawRecordItem* field);

// Registers, in this order: "BMPToImage", "DialBMPToImage", "WordBMPToImage", "ADRDWeb:Image",
// "ZIP:Image", "ZIP:MultiImage". The first form fills the process-wide registries.
void RegisterImageSteps();
void RegisterImageSteps(StepRegistry& registry);
