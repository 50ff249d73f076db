/*
 * Drives one record through a layout and calls the virtual writers for what the layout and the
 * record's data together require. The walk tracks up to two open paragraph groups and holds their
 * headers back until content inside them is about to appear, so a group without output leaves no
 * header. Two flags, also visible to derived writers, keep breaks and rules from doubling. Before
 * a picture the headers are left to WriteImage, which alone can tell whether there is one to
 * write.
 */
#include "export/recordtext/recordlayoutwalk.h"

#include "platform/uiservices.h"
#include "records/definitions/dbinformation.h"
#include "records/definitions/recorddescitem.h"
#include "records/definitions/recorddescription.h"
#include "records/definitions/tagentry.h"
#include "records/definitions/tagtable.h"
#include "records/document/tagdoc.h"
#include "records/document/tagitem.h"

std::string RecordLayoutWalk::FieldLabel(const RecordDescItem& item, const TagEntry& entry)
{
    if (item.NOLABEL || entry.name.empty())
        return {};
    return item.LABEL.empty() ? entry.name : item.LABEL;
}

void RecordLayoutWalk::WritePendingHeaders()
{
    if (outer_ && !outerWritten_) {
        WriteParagraphHeader(*outer_, false);
        outerWritten_ = true;
    }
    if (inner_ && !innerWritten_) {
        WriteParagraphHeader(*inner_, true);
        innerWritten_ = true;
    }
}

void RecordLayoutWalk::WalkLayout(const TagDoc& record, DBInformation& database,
                                  const RecordDescription& layout, bool includePictures)
{
    afterBreak_ = afterRule_ = true;
    outer_ = inner_ = nullptr;
    outerWritten_ = innerWritten_ = false;
    for (const auto& owned : layout.items) {
        const RecordDescItem& item = *owned;
        switch (item.kind) {
        case RecordDescItem::kSkip:
            // The two flags are independent: a break leaves afterRule_ alone and a rule leaves
            // afterBreak_ alone. Skip, line, skip after a field therefore gives one break and one
            // rule.
            if (!afterBreak_)
                WriteBreak();
            afterBreak_ = true;
            break;
        case RecordDescItem::kLine:
            if (!afterRule_)
                WriteRule();
            afterRule_ = true;
            break;
        case RecordDescItem::kMessage:
            WritePendingHeaders();
            WriteMessage(item);
            afterBreak_ = afterRule_ = false;
            break;
        case RecordDescItem::kBeginPara:
            if (inner_) {
                ReportNestingError();
            } else if (outer_) {
                inner_ = &item;
                innerWritten_ = false;
            } else {
                outer_ = &item;
                outerWritten_ = false;
            }
            break;
        case RecordDescItem::kEndPara:
            // The inner group closes first. The pointer is cleared before the call, so
            // InsideParagraph() already answers false during CloseParagraph(false). The call is
            // made even if the group's header was never written.
            if (inner_) {
                inner_ = nullptr;
                CloseParagraph(true);
            } else if (outer_) {
                outer_ = nullptr;
                CloseParagraph(false);
            }
            break;
        case RecordDescItem::kImage:
            if (includePictures)
                WriteImage(item, record, database);
            break;
        default: {
            // An item not tied to its definition is looked up by tag name. An unknown tag, or a
            // value that is absent or has no data, leaves the pending headers and the flags
            // untouched.
            const TagEntry* entry = item.tagEntry;
            if (!entry)
                entry = database.GetTagTable()->FindByTag(item.tagName);
            const TagItem* value = entry ? record.FindItem(entry->tag.c_str()) : nullptr;
            if (!entry || !value || !value->HasData())
                break;
            WritePendingHeaders();
            WriteField(item, *entry, *value);
            afterBreak_ = afterRule_ = false;
            break;
        }
        }
    }
}

void RecordLayoutWalk::ShowNestingMessage(const char* caption)
{
    if (nestingShown_)
        return;
    nestingShown_ = true;
    MessageBoxRequest request;
    request.caption = caption;
    request.text = "Can't nest paragraphs more than 2 levels";
    request.buttons = MessageButtons::Ok;
    request.icon = MessageIcon::None;
    UserInterface().ShowMessageBox(request);
}
