#pragma once
// One item of a record layout: a field shown with its label and styles, or a blank line,
// rule, fixed message, picture or paragraph bracket.

#include <cstdint>
#include <string>

class SectionInfo;
class TagEntry;

class RecordDescItem {
public:
    // Kinds of item, each made by the definition keyword in its comment.
    enum Kind : std::int32_t {
        kNone = 0,
        kSkip = 1,      // "SKIP": a blank line (several in a row give one)
        kLine = 2,      // "LINE": a horizontal rule (several in a row give one)
        kMessage = 3,   // "MESSAGE": fixed text, its PRE
        kNormal = 4,    // "NORMAL": label, value below it
        kMulti = 5,     // "MULTI": label, value below it
        kTable = 6,     // "TABLE": label, value as a table of the tag's sub-columns
        kText = 7,      // "TEXT": label, value below it
        kFixed = 8,     // "FIXED": label, value below it
        kImage = 9,     // "IMAGE": the record's picture
        kInline = 10,   // "INLINE": label, ": " and value on one line
        kBeginPara = 11, // "BEGIN_PARA": opens a paragraph group titled by LABEL
        kEndPara = 12,  // "END_PARA": closes the innermost group
    };

    RecordDescItem() = default;
    // Copies kind, flags, IFIRST, INDENT, LSIZE, VSIZE and the texts. Tag entry and section
    // stay empty for the owner of the copy to link: it gets the source's section number
    // (0 without section) and the tag of the source's tag entry (empty without) to do so.
    RecordDescItem(const RecordDescItem& other);
    RecordDescItem& operator=(const RecordDescItem&) = delete;

    std::int32_t kind = kNone;
    const TagEntry* tagEntry = nullptr; // the field shown; owned by the database's tag table
    SectionInfo* section = nullptr;     // owned by the same layout
    bool LBOLD = true;    // label in bold
    bool LITALIC = false; // label in italics
    bool VBOLD = false;   // value in bold
    bool VITALIC = false; // value in italics
    bool NOLABEL = false;
    bool NOLF = false; // no line end after the item
    std::int32_t IFIRST = 0; // 1: first-line indent style ("STYLE=IFIRST")
    std::int16_t INDENT = 1; // indent level
    std::int16_t LSIZE = 0;  // label font size; 0 the default
    std::int16_t VSIZE = 0;  // value font size; 0 the default
    std::string MAP = " ";   // replaces each line break of the value
    std::string LABEL;       // label in place of the tag's name; kBeginPara: the title
    std::string PRE;         // before the value; kMessage: the message text
    std::string POST;        // after the value
    std::int32_t sectionNumber = 0; // the section's number, for copying and streaming
    std::string tagName;            // the tag, for linking the tag entry again
};
