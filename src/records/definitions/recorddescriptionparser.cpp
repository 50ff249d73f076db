/*
 * Reads one record layout from a definition file into a RecordDescription that is added to the
 * database information first and then filled line by line. ParseRecordDescription applies the
 * options of the opening line, then gives each line that is not a comment to ParseLayoutLine until
 * "END_REC" or the end of the file. The current section is carried from line to line, and each new
 * item is attached to it. Field items look up their tag while they are read, so the tag table must
 * already hold the tags by then.
 */
#include "records/definitions/recorddescriptionparser.h"

#include "platform/text.h"
#include "records/definitions/dbinformation.h"
#include "records/definitions/definitionfile.h"
#include "records/definitions/definitionmessage.h"
#include "records/definitions/definitionsyntax.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace {

// The field items' keywords and kinds, in the order in which lines are tested.
constexpr std::pair<const char*, std::int32_t> kFieldItems[] = {
    {"NORMAL", RecordDescItem::kNormal}, {"INLINE", RecordDescItem::kInline},
    {"MULTI", RecordDescItem::kMulti},   {"TABLE", RecordDescItem::kTable},
    {"IMAGE", RecordDescItem::kImage},   {"TEXT", RecordDescItem::kText},
    {"FIXED", RecordDescItem::kFixed},
};

// True when the value is empty or a non-zero number.
bool FlagValue(const std::string& value)
{
    // "^LBOLD" and "^LBOLD=1" switch a flag on, "^LBOLD=0" switches it off. A value without digits
    // reads as 0 and so also means off.
    return value.empty() || ParseDefinitionNumber(value) != 0;
}

// Text before the first "^" and unknown keys are ignored; when a key is repeated, the last one
// wins.
void ApplyLayoutOptions(RecordDescription& layout, const std::string& value)
{
    std::string key;
    std::string optionValue;
    for (const std::string& option : SplitOptions(value)) {
        if (!SplitOption(option, key, optionValue))
            continue;
        if (key == "FONT") {
            layout.fontName = optionValue;
        } else if (key == "NAME") {
            // The size test keeps a single quote character from being taken as both the opening
            // and the closing quote.
            if (optionValue.size() >= 2 && optionValue.front() == '"' && optionValue.back() == '"')
                optionValue = optionValue.substr(1, optionValue.size() - 2);
            layout.name = optionValue;
        } else if (key == "IMAGE") {
            layout.image = true;
        }
    }
}

std::unique_ptr<RecordDescItem> NewItem(std::int32_t kind, SectionInfo* section)
{
    auto item = std::make_unique<RecordDescItem>();
    item->kind = kind;
    item->section = section;
    return item;
}

// BEGIN_PARA and MESSAGE: a text before the first "^", then options.
std::unique_ptr<RecordDescItem> TextItem(std::int32_t kind, const std::string& value,
                                         SectionInfo* section)
{
    // The text goes to the member that holds it for this kind: the title of a paragraph is its
    // LABEL, the text of a message its PRE.
    auto item = NewItem(kind, section);
    // For the value "Total ^VBOLD" the text is "Total" and the options are "^VBOLD". Without a "^"
    // caret is npos, and substr(0, npos) takes the whole value.
    std::size_t caret = value.find('^');
    std::string text = UnescapeDefText(std::string_view(value).substr(0, caret));
    if (kind == RecordDescItem::kBeginPara)
        item->LABEL = std::move(text);
    else
        item->PRE = std::move(text);
    // substr would throw for npos, hence the test. The options come after the text, so a "^LABEL"
    // or "^PRE" among them replaces it.
    if (caret != std::string::npos)
        ParseRecordItemOptions(*item, value.substr(caret));
    return item;
}

SectionInfo* BeginSection(RecordDescription& layout, const std::string& value)
{
    auto section = std::make_unique<SectionInfo>();
    // Only the first blank separates: "AU Main author" gives the code "AU" and the title "Main
    // author", while "Notes" alone becomes both code and title.
    std::size_t blank = value.find(' ');
    if (!value.empty() && blank != std::string::npos && blank < value.size() - 1) {
        section->code = value.substr(0, blank);
        section->title = value.substr(blank + 1);
    } else {
        section->code = value;
        section->title = value;
    }
    return layout.AddSection(std::move(section));
}

// One line of a layout; false at "END_REC".
bool ParseLayoutLine(const std::string& line, RecordDescription& layout, const TagTable* table,
                     SectionInfo*& section)
{
    // Lines that match no keyword are skipped and reading goes on.
    std::string value;
    if (MatchKeyword(line, "END_REC"))
        return false;
    if (MatchKeyword(line, "SKIP")) {
        layout.AddItem(NewItem(RecordDescItem::kSkip, section));
    } else if (MatchKeyword(line, "LINE")) {
        layout.AddItem(NewItem(RecordDescItem::kLine, section));
    } else if (MatchKeywordValue(line, "BEGIN_PARA", value)) {
        layout.AddItem(TextItem(RecordDescItem::kBeginPara, value, section));
    } else if (MatchKeyword(line, "END_PARA")) {
        layout.AddItem(NewItem(RecordDescItem::kEndPara, section));
    } else if (MatchKeywordValue(line, "MESSAGE", value)) {
        layout.AddItem(TextItem(RecordDescItem::kMessage, value, section));
    } else if (MatchKeywordValue(line, "BEGIN_SECTION", value)) {
        // Sections do not nest: a new one simply replaces the current one, and "END_SECTION"
        // leaves later items without a section.
        section = BeginSection(layout, value);
    } else if (MatchKeyword(line, "END_SECTION")) {
        section = nullptr;
    } else {
        for (const auto& [keyword, kind] : kFieldItems) {
            if (MatchKeywordValue(line, keyword, value)) {
                auto item = NewItem(kind, section);
                // The item is added even when its tag is not found, so the layout keeps its place
                // in the order.
                ParseRecordItem(*item, value, table);
                layout.AddItem(std::move(item));
                break;
            }
        }
    }
    return true;
}

} // namespace

// Only the options present change the item; the rest keep their defaults. Options apply from left
// to right: "^SIZE=12^VSIZE=10" gives a label size of 12 and a value size of 10, but in the
// reverse order both end up 12. SplitOption trims values, so blanks at the ends of LABEL, MAP, PRE
// or POST survive only inside double quotes.
void ParseRecordItemOptions(RecordDescItem& item, const std::string& text)
{
    std::string key;
    std::string value;
    for (const std::string& option : SplitOptions(text)) {
        if (!SplitOption(option, key, value))
            continue;
        if (key == "NOLABEL")
            item.NOLABEL = true;
        else if (key == "LBOLD")
            item.LBOLD = FlagValue(value);
        else if (key == "LITALIC")
            item.LITALIC = FlagValue(value);
        else if (key == "VBOLD")
            item.VBOLD = FlagValue(value);
        else if (key == "VITALIC")
            item.VITALIC = FlagValue(value);
        else if (key == "NOLF")
            item.NOLF = FlagValue(value);
        else if (key == "SIZE")
            item.LSIZE = item.VSIZE = static_cast<std::int16_t>(ParseDefinitionNumber(value));
        else if (key == "LSIZE")
            item.LSIZE = static_cast<std::int16_t>(ParseDefinitionNumber(value));
        else if (key == "VSIZE")
            item.VSIZE = static_cast<std::int16_t>(ParseDefinitionNumber(value));
        else if (key == "INDENT")
            item.INDENT = static_cast<std::int16_t>(ParseDefinitionNumber(value));
        else if (key == "LABEL")
            item.LABEL = UnescapeDefText(value);
        else if (key == "MAP")
            item.MAP = UnescapeDefText(value);
        else if (key == "PRE")
            item.PRE = UnescapeDefText(value);
        else if (key == "POST")
            item.POST = UnescapeDefText(value);
        else if (key == "STYLE" && value == "IFIRST")
            item.IFIRST = 1;
    }
}

void ParseRecordItem(RecordDescItem& item, const std::string& value, const TagTable* table)
{
    std::size_t blank = value.find(' ');
    // "TI ^LABEL=Title" splits into the tag "TI" and the rest " ^LABEL=Title"; SplitOptions skips
    // the leading blank because it starts at the first "^".
    std::string tag = blank == std::string::npos ? std::string(TrimWhiteSpace(value)) : value.substr(0, blank);
    std::string rest = blank == std::string::npos ? std::string() : value.substr(blank);
    ParseRecordItemOptions(item, rest);
    // Stored even when the lookup below fails, because LinkTagEntries can link the entry later by
    // this name.
    item.tagName = tag;
    item.tagEntry = table ? table->FindByTag(std::string_view(tag)) : nullptr;
    // A null table ends here too, with one message for each field item.
    if (!item.tagEntry)
        ShowDefinitionMessage("Couldn't find tag for record item (" + tag + ")\non line " + rest,
                              "Record description error", MessageIcon::None);
}

void ParseRecordDescription(DefinitionFile& file, DBInformation& info, const std::string& value)
{
    // The layout is added before any line is read, so it stays in info even if no items follow.
    RecordDescription* layout = info.AddRecordDescription();
    ApplyLayoutOptions(*layout, value);
    const TagTable* table = info.PeekTagTable();
    SectionInfo* section = nullptr;
    std::string line;
    // When the file ends before "END_REC", the items read so far are kept.
    while (file.NextLine(line)) {
        if (IsDefinitionComment(line))
            continue;
        if (!ParseLayoutLine(line, *layout, table, section))
            break;
    }
}
