#pragma once
// Generic post steps: they run on the finished record and the first item whose tag is the
// post rule's target, and copy, move, rename, delete or rework that item. Each has the
// PostStepFn signature (records/stepregistry.h). Registered by RegisterGenericSteps under the
// name in its comment. A step that deletes the item ends its post rule; the engine sees that
// the item is no longer in the record.

class TagDoc;
class TagItem;

// "CharToSpaceCols"(mask,chars): in the table that opens the item's paragraph text, the
// characters become a blank in the cells of the columns whose bit is set in the mask.
void CharToSpaceColsStep(TagDoc* record, TagItem* item, const char* arg);
// "DiscardTag": removes the item from the record and deletes it.
void DiscardTagStep(TagDoc* record, TagItem* item, const char* arg);
// "UseAs"(tag): adds a copy of the item under the tag when the record has no item with it.
void UseAsStep(TagDoc* record, TagItem* item, const char* arg);
// "AppendTo"(tag): moves the item's value to a new line of the record's item with the tag
// and deletes the item; without such an item the item is renamed and moved to the end.
void AppendToPostStep(TagDoc* record, TagItem* item, const char* arg);
// "AppendCopy"(tag): as "AppendTo", but the item stays.
void AppendCopyStep(TagDoc* record, TagItem* item, const char* arg);
// "SetPubDate": the item's value becomes the record's date when it parses as a date.
void SetPubDateStep(TagDoc* record, TagItem* item, const char* arg);
// "SetFirstDate": the first word of the item's value that is a whole date becomes the
// record's date; a value without one changes nothing.
void SetFirstDateStep(TagDoc* record, TagItem* item, const char* arg);
// "AddToTable"(tag,label): adds the line label, TAB, the item's value to the item with the tag.
void AddToTableStep(TagDoc* record, TagItem* item, const char* arg);
