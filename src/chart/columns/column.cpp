/*
 * Keeps the columns of a chart and their stored form. A Column may own a ColumnList of
 * sub-columns, so copying, writing and reading go down through the nested list by the same
 * methods. Setters such as SetWidth compare first and raise the modified flag only for a real
 * change, while CopyFrom and Read assign the members directly and leave it cleared. Column::Write
 * and Column::Read must handle the values in the same order, because nothing in the stream names
 * them.
 */
#include "chart/columns/column.h"

#include "chart/cells/chartcell.h"
#include "chart/rows/row.h"
#include "records/text/safecompare.h"
#include "records/text/streamstring.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace {

// The least bytes a stored column takes in a sub-column list: its position word, the framing
// ("Column": 2 + 6 + 2 + 1) and a version-1 body (two texts and seven words).
constexpr std::uint64_t kMinStoredColumn = 2 + 11 + 4 + 14;

std::string Trim(const std::string& s)
{
    const char* blanks = " \t\r\n\v\f";
    const auto b = s.find_first_not_of(blanks);
    if (b == std::string::npos)
        return {};
    const auto e = s.find_last_not_of(blanks);
    return s.substr(b, e - b + 1);
}

// Gives one part more than there are Tabs, blanks trimmed and empty parts kept, so that widths and
// titles stay in step: "10\tDose\t" gives "10", "Dose" and "".
std::vector<std::string> SplitTabs(const std::string& text)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const auto tab = text.find('\t', start);
        parts.push_back(Trim(text.substr(start, tab == std::string::npos ? std::string::npos
                                                                         : tab - start)));
        if (tab == std::string::npos)
            break;
        start = tab + 1;
    }
    return parts;
}

// Keeps the low 16 bits. Read takes these words back unsigned, so only values from 0 to 65535
// return unchanged.
std::uint16_t Word(int v) { return static_cast<std::uint16_t>(v & 0xFFFF); }

} // namespace

// Null outside 0 to 9; a new name needs the upper limit raised with it.
const char* SortTypeName(int sortType)
{
    static const char* const names[] = {"<Not sortable>", "Alphabetic", "Numeric",
                                        "Development Phase", "CAS Registry Number", "Date",
                                        "Numeric (real numbers)", "ICD-9 Code", "Drug name",
                                        "Patent number"};
    if (sortType < 0 || sortType > 9)
        return nullptr;
    return names[sortType];
}

Column::Column() = default;

Column::~Column() = default;

// The title text may carry the sub-columns after its first line feed, as pairs of width and title
// separated by Tabs. "Results\n10\tDose\t5\tUnit" gives the title "Results", then "sub1" of width
// 10 titled "Dose" and "sub2" of width 5 titled "Unit".
Column::Column(const ColumnSpec& spec, int columnId, int fieldWord)
{
    columnId_ = columnId;
    fieldWord_ = fieldWord;
    SetTag(spec.tag.c_str());
    SetDisplayKind(spec.displayKind);
    if (spec.note && !spec.note->empty())
        SetNote(spec.note->c_str());
    const auto newline = spec.title.find('\n');
    if (newline == std::string::npos) {
        SetTitle(spec.title.c_str());
    } else {
        SetTitle(spec.title.substr(0, newline).c_str());
        const std::string rest = spec.title.substr(newline + 1);
        // A second line without a Tab holds no pair; it is dropped and the column has no
        // sub-columns.
        if (rest.find('\t') != std::string::npos) {
            subColumns_ = std::make_unique<ColumnList>();
            const std::vector<std::string> tokens = SplitTabs(rest);
            int counter = 0;
            // The bound i + 1 ignores a last width that has no title behind it.
            for (std::size_t i = 0; i + 1 < tokens.size(); i += 2) {
                const std::string& title = tokens[i + 1];
                if (title.empty())
                    continue;
                // Counts only pairs that have a title, so tags and ids run on without gaps when a
                // pair is skipped.
                ++counter;
                ColumnSpec sub;
                sub.title = title;
                char tag[32];
                std::snprintf(tag, sizeof tag, "sub%d", counter);
                sub.tag = tag;
                sub.width = tokens[i].empty() ? 0 : std::atoi(tokens[i].c_str());
                sub.sortType = 0;
                sub.visible = 1;
                subColumns_->AddColumn(std::make_unique<Column>(sub, counter, 0));
            }
        }
    }
    SetWidth(spec.width);
    SetSortType(spec.sortType);
    SetSortRank(spec.sortRank);
    SetVisible(spec.visible != 0);
    // The chart's first column, id 0, uses font 0 and the others font 1; CreateCells hands this on
    // to the new cells.
    defaultFont_ = columnId == 0 ? 0 : 1;
    modified_ = true;
}

// Only reports whether the text changed; the calling setter raises modified_. A null text clears
// the member.
bool Column::SetText(std::optional<std::string>& member, const char* text)
{
    if (SafeStrcmp(member ? member->c_str() : nullptr, text) == 0)
        return false;
    if (text)
        member = std::string(text);
    else
        member.reset();
    return true;
}

bool Column::SetInt(int& member, int value)
{
    if (member == value)
        return false;
    member = value;
    modified_ = true;
    return true;
}

bool Column::SetTag(const char* tag)
{
    if (!SetText(tag_, tag))
        return false;
    modified_ = true;
    return true;
}

bool Column::SetTitle(const char* title)
{
    if (!SetText(title_, title))
        return false;
    modified_ = true;
    return true;
}

bool Column::SetNote(const char* note)
{
    if (!SetText(note_, note))
        return false;
    modified_ = true;
    return true;
}

bool Column::SetWidth(int width) { return SetInt(width_, width); }
bool Column::SetSortType(int type) { return SetInt(sortType_, type); }
bool Column::SetSortRank(int rank) { return SetInt(sortRank_, rank); }
bool Column::SetColumnId(int id) { return SetInt(columnId_, id); }
bool Column::SetExtraWord(int word) { return SetInt(extraWord_, word); }
bool Column::SetDisplayKind(int kind) { return SetInt(displayKind_, kind); }
bool Column::SetOccurrences(int count) { return SetInt(occurrences_, count); }

bool Column::SetVisible(bool visible)
{
    if (visible_ == visible)
        return false;
    visible_ = visible;
    modified_ = true;
    return true;
}

bool Column::SetLinkFullText(bool link)
{
    if (linkFullText_ == link)
        return false;
    linkFullText_ = link;
    modified_ = true;
    return true;
}

void Column::IncrementOccurrences()
{
    ++occurrences_;
    modified_ = true;
}

void Column::DecrementOccurrences()
{
    --occurrences_;
    modified_ = true;
}

// Once growth_ is kGrowthAppendAnew, neither this nor AddGrowth alters it, since a later size
// would hide that the column must be appended. CopyFrom and Read start it afresh.
void Column::SetGrowth(int growth)
{
    if (growth_ != kGrowthAppendAnew)
        growth_ = growth;
}

void Column::AddGrowth(int delta)
{
    if (growth_ != kGrowthAppendAnew)
        growth_ += delta;
}

// Gives each row a cell for this column. For column id 3 and a row of one cell, two filler cells
// are added first and the new one lands at position 3. Only the new cell is tied to this column;
// each added cell gets one entry without text.
bool Column::CreateCells(RowList* rows)
{
    if (!rows)
        return true;
    for (int i = 0; i < rows->Count(); ++i) {
        Row* row = rows->GetRow(i);
        // The cell goes at the position the column's id names; a row that holds fewer cells
        // gets empty ones before it.
        while (columnId_ >= 0 && row->GetCellCount() < columnId_)
            row->AddCell(nullptr)->AddEntry(nullptr, row->GetCellCount() > 1 ? 1 : 0);
        ChartCell* cell = row->AddCell(nullptr);
        int font = defaultFont_;
        // The count already includes the new cell, so 1 means it is the row's first, which takes
        // font 0.
        if (font < 0)
            font = row->GetCellCount() > 1 ? 1 : 0;
        cell->AddEntry(nullptr, font);
        cell->SetColumn(this);
        // The row now needs more room than its stored form has.
        row->SetGrowth(Row::kGrowthAppendAnew);
        row->SetModified(true);
    }
    return true;
}

// Makes deep copies of the sub-columns, so the two columns share none. The other column must not
// be this one, because the own sub-columns are dropped before the other's are read. The default
// font is not copied.
bool Column::CopyFrom(const Column* other)
{
    if (!other)
        return false;
    tag_ = other->tag_;
    title_ = other->title_;
    fieldWord_ = other->fieldWord_;
    width_ = other->width_;
    sortType_ = other->sortType_;
    sortRank_ = other->sortRank_;
    columnId_ = other->columnId_;
    visible_ = other->visible_;
    furtherFlag_ = other->furtherFlag_;
    linkFullText_ = other->linkFullText_;
    displayKind_ = other->displayKind_;
    note_ = other->note_;
    extraWord_ = other->extraWord_;
    database_ = other->database_;
    subColumns_.reset();
    if (other->subColumns_) {
        subColumns_ = std::make_unique<ColumnList>();
        for (int i = 0; i < other->subColumns_->Count(); ++i) {
            auto copy = std::make_unique<Column>();
            copy->CopyFrom(other->subColumns_->GetColumn(i));
            subColumns_->AddColumn(std::move(copy));
        }
    }
    // These describe the other column's use and stored state, not its content, so the copy starts
    // them at zero.
    occurrences_ = 0;
    growth_ = 0;
    modified_ = false;
    return true;
}

void Column::Write(opstream& os) const
{
    WriteStreamString(os, GetTag());
    WriteStreamString(os, GetTitle());
    os.writeU16(Word(fieldWord_));
    os.writeU16(Word(width_));
    // The sort type is the one value written signed, so a negative one survives the round trip.
    os.writeI16(static_cast<std::int16_t>(sortType_));
    os.writeU16(Word(sortRank_));
    os.writeU16(Word(columnId_));
    // One word holds three flags: visible with full-text link is 0x201. The visible flag must stay
    // in bit 0, where Read looks for it.
    os.writeU16(static_cast<std::uint16_t>((visible_ ? 1 : 0) | (furtherFlag_ ? 0x100 : 0) |
                                           (linkFullText_ ? 0x200 : 0)));
    os.writeU16(Word(displayKind_));
    WriteStreamString(os, GetNote());
    os.writeU16(Word(occurrences_));
    os.writeU16(Word(extraWord_));
    os.writeU16(subColumns_ ? 1 : 0);
    if (subColumns_)
        subColumns_->Write(os);
}

void Column::Read(ipstream& is, std::uint16_t version)
{
    workingValue_ = 0;
    modified_ = false;
    growth_ = 0;
    tag_ = ReadStreamStringOpt(is);
    // A tag of two digits gets the "^" in front, "07" becoming "^07"; FindUserColumnByTitle passes
    // over tags without it.
    if (tag_ && tag_->size() == 2 && std::isdigit(static_cast<unsigned char>((*tag_)[0])) &&
        std::isdigit(static_cast<unsigned char>((*tag_)[1])))
        tag_ = "^" + *tag_;
    title_ = ReadStreamStringOpt(is);
    fieldWord_ = is.readU16();
    width_ = is.readU16();
    sortType_ = is.readI16();
    sortRank_ = is.readU16();
    columnId_ = is.readU16();
    const int flags = is.readU16();
    // Before version 4 the whole word was the visible flag, so any value but 0 means visible and
    // no other bit has a meaning.
    if (version < 4) {
        visible_ = flags != 0;
        furtherFlag_ = false;
        linkFullText_ = false;
    } else {
        visible_ = (flags & 1) != 0;
        furtherFlag_ = (flags & 0x100) != 0;
        linkFullText_ = (flags & 0x200) != 0;
    }
    if (version < 2) {
        // Version 1 has a word here that is not used, but it must be read to reach the values
        // behind it.
        is.readU16();
        displayKind_ = 0;
    } else {
        displayKind_ = is.readU16();
    }
    // For versions 1 and 2 the note and the occurrences keep what the object held, as does the
    // further word below version 4. A newly made column, as in ColumnList::Read, has its defaults
    // there.
    if (version > 2) {
        note_ = ReadStreamStringOpt(is);
        occurrences_ = is.readU16();
    }
    if (version > 3)
        extraWord_ = is.readU16();
    subColumns_.reset();
    if (is.readU16() != 0) {
        subColumns_ = std::make_unique<ColumnList>();
        subColumns_->Read(is);
    }
    // The current form is longer than an older stored one: the next write must append the
    // column, never write it over the object stored after it.
    if (version < kVersion)
        growth_ = 1;
}

// ---------------------------------------------------------------------------------------------

Column* ColumnList::AddColumn(std::unique_ptr<Column> column)
{
    // A null argument adds a default column. The returned pointer stays good when the vector
    // grows, as only the owning pointers move.
    if (!column)
        column = std::make_unique<Column>();
    columns_.push_back(std::move(column));
    return columns_.back().get();
}

Column* ColumnList::GetColumn(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return columns_[static_cast<std::size_t>(index)].get();
}

// Compares column ids, not addresses, so a copy finds its counterpart; the first of equal ids
// wins. RemoveColumn, by contrast, needs the very object in the list.
int ColumnList::IndexOf(const Column* column) const
{
    if (!column)
        return -1;
    for (int i = 0; i < Count(); ++i)
        if (columns_[static_cast<std::size_t>(i)]->GetColumnId() == column->GetColumnId())
            return i;
    return -1;
}

Column* ColumnList::FindByTag(const char* tag) const
{
    const int i = IndexOfTag(tag);
    return i < 0 ? nullptr : GetColumn(i);
}

int ColumnList::IndexOfTag(const char* tag) const
{
    for (int i = 0; i < Count(); ++i)
        if (SafeStrcmp(columns_[static_cast<std::size_t>(i)]->GetTag(), tag) == 0)
            return i;
    return -1;
}

Column* ColumnList::FindUserColumnByTitle(const char* title) const
{
    for (const auto& c : columns_) {
        const char* tag = c->GetTag();
        if (tag && tag[0] == '^' && SafeStricmp(c->GetTitle(), title) == 0)
            return c.get();
    }
    return nullptr;
}

int ColumnList::CountVisible() const
{
    return static_cast<int>(std::count_if(columns_.begin(), columns_.end(),
                                          [](const auto& c) { return c->IsVisible(); }));
}

// A hidden column counts when it has a sort rank; one that is both visible and sorted counts once.
int ColumnList::CountVisibleOrSorted() const
{
    return static_cast<int>(std::count_if(columns_.begin(), columns_.end(), [](const auto& c) {
        return c->IsVisible() || c->GetSortRank() != 0;
    }));
}

// The swap leaves this list empty, and the caller owns the columns.
std::vector<std::unique_ptr<Column>> ColumnList::TakeAll()
{
    std::vector<std::unique_ptr<Column>> taken;
    taken.swap(columns_);
    return taken;
}

std::unique_ptr<Column> ColumnList::RemoveColumn(Column* column, int deleteMode)
{
    auto it = std::find_if(columns_.begin(), columns_.end(),
                           [&](const std::unique_ptr<Column>& c) { return c.get() == column; });
    if (it == columns_.end())
        return nullptr;
    // Ownership is taken before the erase, which would otherwise delete the column. In mode 2 it
    // is deleted on return, so null can mean deleted as well as not found. The ids of the columns
    // behind it do not change.
    std::unique_ptr<Column> taken = std::move(*it);
    columns_.erase(it);
    if (deleteMode == 2)
        return nullptr;
    return taken;
}

void ColumnList::Write(opstream& os) const
{
    // The count and the positions are 16-bit words; a longer list sets the stream's fail state
    // before anything is written.
    if (columns_.size() > 0xFFFF) {
        os.setFail();
        return;
    }
    os.writeU16(static_cast<std::uint16_t>(columns_.size()));
    std::uint16_t position = 0;
    for (const auto& c : columns_) {
        os.writeU16(++position);
        os.writeObject(*c);
    }
}

void ColumnList::Read(ipstream& is)
{
    const std::uint16_t count = is.readU16();
    // Checks the count against the bytes left before a column is made: with 31 bytes as the least
    // per column, a count of 100 needs 3100.
    is.requireRemaining(count, kMinStoredColumn);
    for (std::uint16_t i = 0; i < count; ++i) {
        auto column = std::make_unique<Column>();
        is.readU16(); // the stored position, not checked
        is.readObject(*column);
        // Appends to what the list already holds, so a list must be empty before it is read into.
        AddColumn(std::move(column));
    }
}
