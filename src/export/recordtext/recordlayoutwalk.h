#pragma once
// Record text: one analysed record turned into formatted text by a walk over one record
// layout of its database, item by item. The walk is shared by the RTF form
// (rtfrecordwriter.h: the RTF export, the record printout and the record view) and the HTML
// form (the records of the HTML export); each form writes the breaks, rules, paragraph
// headers, fields and pictures in its own markup.

#include <string>

class DBInformation;
class RecordDescItem;
class RecordDescription;
class TagDoc;
class TagEntry;
class TagItem;

class RecordLayoutWalk {
public:
    virtual ~RecordLayoutWalk() = default;

protected:
    RecordLayoutWalk() = default;
    RecordLayoutWalk(const RecordLayoutWalk&) = delete;
    RecordLayoutWalk& operator=(const RecordLayoutWalk&) = delete;

    // Visits the layout's items in order. The paragraph state and the "after" flags start
    // afresh for every record; both flags start set, so a layout that begins with a blank line
    // or a rule writes nothing for it.
    void WalkLayout(const TagDoc& record, DBInformation& database, const RecordDescription& layout,
                    bool includePictures);

    // The label of a field: the layout item's LABEL, else the tag's name; empty when the item
    // says NOLABEL or the tag has no name.
    static std::string FieldLabel(const RecordDescItem& item, const TagEntry& entry);

    // Writes the headers of the open paragraph groups that are not written yet, outer first.
    void WritePendingHeaders();

    // What each form writes.
    virtual void WriteBreak() = 0;
    virtual void WriteRule() = 0;
    virtual void WriteMessage(const RecordDescItem& item) = 0;
    virtual void WriteParagraphHeader(const RecordDescItem& item, bool inner) = 0;
    virtual void CloseParagraph(bool inner) = 0;
    virtual void WriteField(const RecordDescItem& item, const TagEntry& entry,
                            const TagItem& value) = 0;
    virtual void WriteImage(const RecordDescItem& item, const TagDoc& record,
                            DBInformation& database) = 0;
    // A third paragraph level was asked for; the item is ignored.
    virtual void ReportNestingError() = 0;

    bool InsideParagraph() const { return outer_ != nullptr; }
    // The message of a layout nested too deep, once per writer however many records have it.
    void ShowNestingMessage(const char* caption);

    bool afterBreak_ = true;
    bool afterRule_ = true;

private:
    const RecordDescItem* outer_ = nullptr;
    const RecordDescItem* inner_ = nullptr;
    bool outerWritten_ = false;
    bool innerWritten_ = false;
    bool nestingShown_ = false;
};
