#include "analysis/generic/genericpoststeps.h"

#include "analysis/analysisclock.h"
#include "analysis/stepargument.h"
#include "records/document/tagdoc.h"

#include <climits>
#include <memory>
#include <string>
#include <string_view>

namespace {

std::string StringOf(const TagItem& item)
{
    const char* value = item.GetString();
    return value ? std::string(value) : std::string();
}

// Appends a line to the item's string value, a line feed first unless the value is empty.
void AppendLineTo(TagItem& item, const std::string& line)
{
    std::string value = StringOf(item);
    if (!value.empty())
        value += '\n';
    value += line;
    item.SetString(value.c_str());
}

// Every occurrence of chars becomes one blank; the search resumes at the inserted blank, so
// that a blank and a run of hyphens, with chars a blank and a hyphen, shrink to one blank.
// Built in one pass: a match may begin at the last inserted blank but not before it.
void ReplaceResumingAtBlank(std::string& text, std::string_view chars)
{
    std::string out;
    out.reserve(text.size());
    std::size_t floor = 0;
    for (char c : text) {
        out += c;
        while (out.size() >= chars.size() && out.size() - chars.size() >= floor &&
               std::string_view(out).substr(out.size() - chars.size()) == chars) {
            out.resize(out.size() - chars.size());
            floor = out.size();
            out += ' ';
        }
    }
    text = std::move(out);
}

// The item's value appended to the item with the target tag (the item then deleted unless
// kept), or the item renamed and moved to the end (or a renamed copy added there).
void AppendToTarget(TagDoc& record, TagItem& item, const char* arg, bool keepItem)
{
    const std::string target(ArgumentText(arg));
    TagItem* existing = record.FindItem(target.c_str());
    if (existing == &item) {
        // The item already carries the tag: appending it to itself would double its value
        // and, for a move, delete the value with the item.
        return;
    }
    if (existing) {
        AppendLineTo(*existing, StringOf(item));
        if (!keepItem)
            record.RemoveItem(&item);
        return;
    }
    if (keepItem) {
        auto copy = std::make_unique<TagItem>(item);
        copy->SetTag(target.c_str());
        record.AddItem(std::move(copy));
        return;
    }
    std::unique_ptr<TagItem> moved = record.DetachItem(&item);
    if (moved) {
        moved->SetTag(target.c_str());
        record.AddItem(std::move(moved));
    }
}

} // namespace

void CharToSpaceColsStep(TagDoc*, TagItem* item, const char* arg)
{
    if (!item || !item->GetText() || item->GetText()->Paragraphs().empty())
        return;
    TagItemPara& first = item->GetText()->Paragraphs().front();
    if (first.kind != TagItemPara::kTable || !first.table)
        return;
    const unsigned mask = static_cast<unsigned>(NumberArgument(arg));
    if (mask == 0)
        return;
    const std::string_view argument = ArgumentText(arg);
    const std::size_t comma = argument.find(',');
    const std::string_view chars = comma == std::string_view::npos ? "-" : argument.substr(comma + 1);
    if (chars.empty() || chars == " ")
        return;
    for (TextTableRow& row : first.table->rows) {
        if (row.header)
            continue;
        unsigned place = 0;
        for (auto& cell : row.cells) {
            const bool selected = place < sizeof(mask) * CHAR_BIT && ((mask >> place) & 1u) != 0;
            ++place;
            if (cell && selected)
                ReplaceResumingAtBlank(cell->text, chars);
        }
    }
}

void DiscardTagStep(TagDoc* record, TagItem* item, const char*)
{
    if (record && item)
        record->RemoveItem(item);
}

void UseAsStep(TagDoc* record, TagItem* item, const char* arg)
{
    if (!record || !item)
        return;
    const std::string target(ArgumentText(arg));
    if (record->FindItem(target.c_str()))
        return;
    auto copy = std::make_unique<TagItem>(*item);
    copy->SetTag(target.c_str());
    record->AddItem(std::move(copy));
}

void AppendToPostStep(TagDoc* record, TagItem* item, const char* arg)
{
    if (record && item)
        AppendToTarget(*record, *item, arg, false);
}

void AppendCopyStep(TagDoc* record, TagItem* item, const char* arg)
{
    if (record && item)
        AppendToTarget(*record, *item, arg, true);
}

void SetPubDateStep(TagDoc* record, TagItem* item, const char*)
{
    if (!record || !item || !item->GetString())
        return;
    DateTime date = AnalysisDate();
    if (date.ParseDateText(item->GetString()))
        record->SetDate(std::make_unique<DateTime>(date));
}

void SetFirstDateStep(TagDoc* record, TagItem* item, const char*)
{
    if (!record || !item || !item->GetString())
        return;
    // A value with a caption before its date ("Entered STN: 20040212", "Record Date Created:
    // 20040213"): the first word that is a whole date. Years and numbers alone are none.
    const std::string_view value = item->GetString();
    constexpr std::string_view kParts = " \t\n\r,;()";
    // Today's date, read once: each word is parsed into a fresh copy of it.
    const DateTime today = AnalysisDate();
    for (std::size_t at = 0; at < value.size();) {
        const std::size_t start = value.find_first_not_of(kParts, at);
        if (start == std::string_view::npos)
            break;
        std::size_t end = value.find_first_of(kParts, start);
        if (end == std::string_view::npos)
            end = value.size();
        std::string_view word = value.substr(start, end - start);
        while (!word.empty() && (word.back() == ':' || word.back() == '.'))
            word.remove_suffix(1);
        DateTime date = today;
        if (word.size() >= 6 && date.ParseDateText(word)) {
            record->SetDate(std::make_unique<DateTime>(date));
            return;
        }
        at = end;
    }
}

void AddToTableStep(TagDoc* record, TagItem* item, const char* arg)
{
    if (!record || !item)
        return;
    std::string target;
    std::string label;
    if (!SplitPairArgument("AddToTable", arg, target, label))
        return;
    const std::string line = label + '\t' + StringOf(*item);
    // Lines are joined by a line feed alone, as every multi-line value of the record is; a
    // carriage return would stay in the value as a stray character.
    if (TagItem* table = record->FindItem(target.c_str()))
        AppendLineTo(*table, line);
    else
        record->AddItem(std::make_unique<TagItem>(target.c_str(), line.c_str()));
}
