/*
 * Turns one item of a record into the text of a chart cell. GetItemCellText builds the raw text
 * with bare line feeds, TruncateCellText shortens it by words and lines, and PrepareCellText runs
 * that cut before it makes the line ends CR LF. HasCellContent answers from the item alone,
 * without building a text. Nothing is kept between calls: the limits and the marker come in with
 * TruncationSettings.
 */
#include "chart/celltext/celltext.h"

#include "chart/planning/columndesigninfo.h"
#include "platform/profile.h"
#include "records/document/tagitem.h"
#include "records/document/tagitemclasslist.h"
#include "records/document/tagitempara.h"
#include "records/document/tagitemtext.h"

#include <bit>

namespace {

bool IsWhite(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }

bool IsCellParagraph(std::int32_t kind)
{
    return kind == TagItemPara::kText || kind == TagItemPara::kSubheading ||
           kind == TagItemPara::kRunInHeading;
}

// Puts a line feed between paragraphs, except after a run-in heading, which shares its line with
// the next one: heading "Dose" and text "5 mg" give "Dose: 5 mg". The first table ends the text,
// and paragraphs of other kinds leave no separator behind.
bool ParagraphCellText(const TagItemText& paragraphs, std::string& text)
{
    bool previousRunIn = false;
    bool any = false;
    for (const TagItemPara& para : paragraphs.Paragraphs()) {
        if (para.kind == TagItemPara::kTable)
            break;
        if (!IsCellParagraph(para.kind))
            continue;
        if (any && !previousRunIn)
            text += '\n';
        text += para.text;
        any = true;
        previousRunIn = para.kind == TagItemPara::kRunInHeading;
        if (previousRunIn)
            text += ": ";
        // Tested after a whole paragraph is in, so the text can pass the limit by that paragraph's
        // length; the mark is added behind it and later paragraphs are dropped.
        if (text.size() > kMaxCellParagraphText) {
            text += kCellTextTruncatedMark;
            break;
        }
    }
    return any;
}

bool ClassListCellText(const TagItemClassList& list, std::string& text)
{
    bool first = true;
    for (const TagItemClassItem& pair : list.Pairs()) {
        if (!first)
            text += '\n';
        first = false;
        text += pair.label;
        text += ": ";
        text += pair.value;
    }
    return !text.empty();
}

// The character at the position goes too; a plain blank takes the place of the line feed or blank
// that stood there.
void CutAt(std::string& text, std::size_t position, const TruncationSettings& settings)
{
    text.erase(position);
    text += ' ';
    text += settings.marker;
}

} // namespace

TruncationSettings TruncationSettings::FromProfile(const std::string& iniPath)
{
    TruncationSettings settings;
    settings.words = GetPrivateProfileInt("Builder", "TruncateNumWords", settings.words, iniPath);
    settings.lines = GetPrivateProfileInt("Builder", "TruncateNumLines", settings.lines, iniPath);
    if (auto marker = ReadProfileValue("Builder", "TruncateMoreText", iniPath))
        settings.marker = std::move(*marker);
    if (settings.marker.size() > kMaxMarkerLength)
        settings.marker.resize(kMaxMarkerLength);
    return settings;
}

bool HasCellContent(const TagItem& item)
{
    switch (item.GetType()) {
    case TagItem::kTypeString: {
        const char* s = item.GetString();
        return s && *s;
    }
    case TagItem::kTypeText: {
        if (!item.GetText())
            return false;
        for (const TagItemPara& para : item.GetText()->Paragraphs()) {
            if (para.kind == TagItemPara::kTable)
                return false;
            // A run-in heading does not count by itself; the search goes on for a paragraph it
            // could introduce.
            if (para.kind == TagItemPara::kText || para.kind == TagItemPara::kSubheading)
                return true;
        }
        return false;
    }
    case TagItem::kTypeClassList:
        return item.GetClassList() && !item.GetClassList()->Pairs().empty();
    default:
        return false;
    }
}

bool GetItemCellText(const TagItem& item, std::string& text)
{
    text.clear();
    switch (item.GetType()) {
    case TagItem::kTypeString:
        if (!item.GetString())
            return false;
        text = item.GetString();
        return true;
    case TagItem::kTypeText:
        return item.GetText() && ParagraphCellText(*item.GetText(), text);
    case TagItem::kTypeClassList:
        return item.GetClassList() && ClassListCellText(*item.GetClassList(), text);
    default:
        return false;
    }
}

// With words = 3, "One two. Three four" reaches its third word end at position 14, but the
// sentence end at 8 was noted, so the result is "One two. [CONT.]". With lines = 2, "a\nb\nc"
// becomes "a\nb [CONT.]".
bool TruncateCellText(std::string& text, const TruncationSettings& settings)
{
    int words = settings.words;
    int lines = settings.lines;
    std::size_t sentenceCut = std::string::npos;
    bool afterWord = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Tested before the word count, so a line feed that uses up both limits cuts here and not
        // at the last sentence end.
        if (c == '\n' && --lines <= 0) {
            CutAt(text, i, settings);
            return true;
        }
        if (!IsWhite(c)) {
            afterWord = true;
            continue;
        }
        // A run of white space ends one word only, however long it is.
        if (!afterWord)
            continue;
        afterWord = false;
        // A full stop ends a sentence only when the next visible character is a capital A to Z, so
        // "approx. five" gives no cut position.
        if (i > 0 && text[i - 1] == '.') {
            std::size_t next = i;
            while (next < text.size() && IsWhite(text[next]))
                ++next;
            if (next < text.size() && IsUpper(text[next]))
                sentenceCut = i;
        }
        if (--words <= 0) {
            CutAt(text, sentenceCut != std::string::npos ? sentenceCut : i, settings);
            return true;
        }
    }
    // Words are counted by the white space behind them, so a text of exactly the allowed number
    // with none at its end stays whole.
    return false;
}

void PrepareCellText(const ColumnDesignInfo& design, std::string& text,
                     const TruncationSettings& settings)
{
    if (design.truncMode != 3)
        TruncateCellText(text, settings);
    // A text of nothing but line ends is left as it is. Otherwise "\na\nb\n" becomes "a\r\nb\n",
    // and a line feed that already follows a CR gets no second one.
    const std::size_t start = text.find_first_not_of("\r\n");
    if (start == std::string::npos)
        return;
    text.erase(0, start);
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n' && i + 1 < text.size() && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        out += c;
    }
    text.swap(out);
}

// Mask 5 selects fields 0 and 2: "a\tb\tc" becomes "a\tc", and "a" becomes "a\t".
void FilterSubColumns(std::string& line, std::uint16_t mask)
{
    const int wanted = std::popcount(mask);
    std::string out;
    int kept = 0;
    std::size_t start = 0;
    // A start equal to the size is still a field: "a\t" has two, the second empty.
    for (int field = 0; start <= line.size(); ++field) {
        std::size_t end = line.find('\t', start);
        if (end == std::string::npos)
            end = line.size();
        // The range test comes first because shifting a 32-bit value by 32 or more is undefined.
        if (field < 16 && (mask & (1u << field))) {
            if (kept > 0)
                out += '\t';
            out.append(line, start, end - start);
            ++kept;
        }
        if (end == line.size())
            break;
        start = end + 1;
    }
    // An empty result is one empty field already.
    for (int fields = kept > 0 ? kept : 1; fields < wanted; ++fields)
        out += '\t';
    line.swap(out);
}
