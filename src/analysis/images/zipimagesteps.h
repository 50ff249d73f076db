#pragma once
// The image steps that take a record's picture from the ZIP archive the input came in
// (RawRecord::zipArchive, readers/ziparchive.h). A plain text field (kind 0) names the entry;
// only the name after the last "/" or "\" counts, as the hosts write the picture's path on
// their own disk while the archive holds the pictures by name. The entry is extracted into
// memory (never to a file under its own name), within the archive's cap on one picture.
//
// Every step consumes its field (returns true): with an image item for a picture that loaded,
// else a string item with the text that named it (when not empty), else nothing. A missing
// field or one of another kind is consumed without an item.

#include <string>

class RawRecordItem;
class TagDoc;

// "ADRDWeb:Image" and "ZIP:Image": the field's text names one entry.
bool ZipImageStep(TagDoc* record, const std::string& tag, RawRecordItem* field);

// "ZIP:MultiImage": each line of the field's text in turn names an entry; the first picture
// that loads is the only image item. When none loads, the whole text is kept. Only the first
// 64 lines are tried: each try opens the archive anew.
bool ZipMultiImageStep(TagDoc* record, const std::string& tag, RawRecordItem* field);

// The entry name that path gives: its part after the last "/" or "\" (the whole path when it
// has neither).
std::string ZipEntryNameOf(const std::string& path);
