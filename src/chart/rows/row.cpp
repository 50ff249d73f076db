/*
 * Holds the chart's rows in memory and moves each one to and from the chart file. A row is a
 * header of small numbers, a URL and a list of cells looked up by column id; the row list owns the
 * rows in display order. A modified flag and a growth counter carry forward what the next write
 * has to know. Reading or fully writing a row records where its cells lie in the stream, and a
 * later header-only write depends on those positions.
 */
#include "chart/rows/row.h"

#include "chart/columns/column.h"
#include "chart/model/chartmodelhost.h"
#include "platform/xconstructor.h"
#include "platform/xgrallixexception.h"
#include "records/definitions/dbinfolist.h"
#include "records/document/tagdoc.h"
#include "records/patents/patentnumberkey.h"
#include "records/text/safecompare.h"
#include "records/text/streamstring.h"

#include <algorithm>
#include <unordered_map>
#include <new>

namespace {

// Keeps the low 16 bits for the stream's 16-bit fields: -1 becomes 0xFFFF and 65537 becomes 1.
std::uint16_t Word(int v) { return static_cast<std::uint16_t>(v & 0xFFFF); }

// One buffer serves all rows, so the text GetTitle returns lasts only until its next call, for
// whichever row.
std::string& TitleBuffer()
{
    static std::string buffer;
    return buffer;
}

} // namespace

Row::Row()
{
    try {
        cells_ = std::make_unique<ChartCellList>();
    } catch (const std::bad_alloc&) {
        throw XGrallixException(kIdClassConstructorFailure, "Row", "cell list");
    }
}

// Defined here, where PatentNumberKey is complete; the header only declares it, and a unique_ptr
// cannot delete an incomplete type.
Row::~Row() = default;

bool Row::IsModified() const { return modified_ || cells_->IsModified(); }

// Sets the row's own flag only. The result includes the cells, so SetModified(false) still returns
// true while a cell is modified.
bool Row::SetModified(bool modified)
{
    modified_ = modified;
    return IsModified();
}

void Row::SetGrowth(int growth)
{
    // The value 999 sticks: AddGrowth(-5) leaves it at 999 too, until ClearGrowth or Read resets
    // the counter.
    if (growth_ != kGrowthAppendAnew)
        growth_ = growth;
}

void Row::AddGrowth(int delta)
{
    if (growth_ != kGrowthAppendAnew)
        growth_ += delta;
}

bool Row::SetRecordKey(int key)
{
    const auto k = static_cast<std::uint32_t>(key);
    if (k == recordKey_)
        return false;
    recordKey_ = k;
    return true;
}

bool Row::SetVisible(bool visible)
{
    if (visible == visible_)
        return false;
    visible_ = visible;
    modified_ = true;
    return true;
}

const char* Row::GetStatusText() const
{
    switch (status_) {
    case 1:
        return "Unchanged";
    case 2:
        return "Added";
    case 3:
        return "Updated";
    case 5:
        return "User Data Changed";
    case 6:
        return "Not in Added Results";
    default:
        return "Unknown";
    }
}

// Cuts the text at the first carriage return. A row without that cell or entry gives an empty
// string, not null.
const char* Row::GetTitle() const
{
    std::string& buffer = TitleBuffer();
    buffer.clear();
    const CellEntry* entry = GetCellEntry(0, 0);
    if (entry && entry->GetText()) {
        buffer = entry->GetText();
        const auto cr = buffer.find('\r');
        if (cr != std::string::npos)
            buffer.resize(cr);
    }
    return buffer.c_str();
}

bool Row::SetPublisherUrl(const std::string& url)
{
    // The stored form begins with "-", so the comparison skips one character. With no user URL
    // stored, even an empty one counts as a change and is kept as "-".
    const bool changed = userUrl_.empty() || SafeStrcmp(userUrl_.c_str() + 1, url.c_str()) != 0;
    if (!changed)
        return false;
    const int oldLength = static_cast<int>(userUrl_.size());
    userUrl_ = "-" + url;
    // Only the difference in length counts: a first URL of 10 characters adds 11 with its marker,
    // and replacing it with one of 12 adds 2 more.
    AddGrowth(static_cast<int>(userUrl_.size()) - oldLength);
    modified_ = true;
    return true;
}

bool Row::ClearPublisherUrl()
{
    if (userUrl_.empty())
        return false;
    userUrl_.clear();
    modified_ = true;
    return true;
}

const char* Row::GetPublisherUrl(ChartModelHost* host)
{
    if (!userUrl_.empty())
        return userUrl_.c_str() + 1;
    if (!recordUrlRead_) {
        // Set before the lookup, so a record without a URL is not fetched again on later calls;
        // Read resets it.
        recordUrlRead_ = true;
        if (host && recordKey_ != 0) {
            std::unique_ptr<TagDoc> record = host->GetRowRecord(*this);
            // The record is destroyed at the end of this block, so its URL is copied into the row,
            // which keeps the returned pointer valid.
            if (record && record->GetURL())
                recordUrl_ = record->GetURL();
        }
    }
    return recordUrl_.empty() ? nullptr : recordUrl_.c_str();
}

void Row::SetDrugNameKey(const char* text) { drugNameKey_ = std::make_unique<PatentNumberKey>(text); }

ChartCell* Row::GetCell(int columnId) const { return cells_->GetCell(columnId); }

CellEntry* Row::GetCellEntry(int columnId, int entryIndex) const
{
    const ChartCell* cell = GetCell(columnId);
    return cell ? cell->GetEntry(entryIndex) : nullptr;
}

ChartCell* Row::AddCell(std::unique_ptr<ChartCell> cell)
{
    return cells_->AddCell(std::move(cell));
}

std::unique_ptr<ChartCell> Row::RemoveCell(ChartCell* cell, int deleteMode)
{
    return cells_->RemoveCell(cell, deleteMode);
}

bool Row::AddTextCell(const char* text)
{
    const int font = cells_->Count() == 0 ? 0 : 1;
    ChartCell* cell = AddCell(nullptr);
    cell->AddEntry(text, font);
    modified_ = true;
    return true;
}

bool Row::AddImageCell(ImageReference* image)
{
    ChartCell* cell = AddCell(nullptr);
    cell->SetKind(ChartCell::kImageCell);
    cell->GetPicture().SetImage(image);
    modified_ = true;
    return true;
}

// Makes a cell for each column, then fills the cells through the columns' ids. A null record still
// gives them an entry, with null text. The result is 1 in every case, so it does not tell whether
// a column was skipped.
int Row::CreateCells(const TagDoc* record, ColumnList* columns)
{
    if (!columns)
        return 1;
    // All cells are made first because a column's id may differ from its position: with ids 2, 0,
    // 1 the first column already needs cell 2.
    for (int i = 0; i < columns->Count(); ++i)
        AddCell(nullptr);
    for (int i = 0; i < columns->Count(); ++i) {
        Column* column = columns->GetColumn(i);
        ChartCell* cell = GetCell(column->GetColumnId());
        if (!cell)
            continue; // a column id beyond the row's cells names no cell
        const char* text = nullptr;
        if (record) {
            const TagItem* item = record->FindItem(column->GetTag());
            if (item)
                text = item->GetString();
        }
        // When the default font is negative, the choice goes by list position, not by id: 0 for
        // the first column, 1 for the others.
        int font = column->GetDefaultFont();
        if (font < 0)
            font = i == 0 ? 0 : 1;
        cell->AddEntry(text, font);
        cell->SetColumn(column);
        modified_ = true;
    }
    return 1;
}

void Row::AttachColumns(ChartModelHost* host, ColumnList* columns)
{
    // Cleared before the loop, so a change made to a cell while its column, font and image are
    // attached still shows in IsModified.
    cells_->ClearModified();
    if (!columns)
        return;
    for (int i = 0; i < columns->Count(); ++i) {
        Column* column = columns->GetColumn(i);
        ChartCell* cell = GetCell(column->GetColumnId());
        if (!cell)
            break;
        cell->SetColumn(column);
        cell->ApplyColumnFont();
        cell->ResolveImage(host);
    }
}

// Copies stored header fields alone. The cells, growth, modified flag, stream positions and
// attached database pointer stay this row's own.
bool Row::CopyHeaderFrom(const Row* other)
{
    if (!other)
        return false;
    recordKey_ = other->recordKey_;
    dbIndex_ = other->dbIndex_;
    imageNumber_ = other->imageNumber_;
    visible_ = other->visible_;
    further1_ = other->further1_;
    further2_ = other->further2_;
    groupStart_ = other->groupStart_;
    status_ = other->status_;
    furtherWord1_ = other->furtherWord1_;
    furtherWord2_ = other->furtherWord2_;
    userUrl_ = other->userUrl_;
    return true;
}

// The numbers take 18 bytes, so only the URL can change the header's length. A header-only write
// thus fits a row last stored in this version if its URL kept its length.
void Row::Write(opstream& os) const
{
    // Taken and cleared at the start, so the request holds for one write, even one that fails.
    const bool headerOnly = headerOnly_;
    headerOnly_ = false;
    os.writeU32(recordKey_);
    // An index of 65535 or more is stored as no database; cut to 16 bits, 65536 would become 0 and
    // name the first database.
    os.writeU16(dbIndex_ < 0 || dbIndex_ >= kStoredNoDatabase ? kStoredNoDatabase
                                                              : Word(dbIndex_));
    os.writeU16(Word(imageNumber_));
    os.writeU16(static_cast<std::uint16_t>((visible_ ? 1 : 0) | (further1_ ? 2 : 0) |
                                           (further2_ ? 4 : 0)));
    os.writeU16(groupStart_ ? 1 : 0);
    os.writeU16(Word(status_));
    os.writeU16(Word(furtherWord1_));
    os.writeU16(Word(furtherWord2_));
    WriteStreamString(os, userUrl_.c_str());
    if (headerOnly) {
        // Only a header that ends exactly where the stored cells begin may be written over
        // the stored row; anything else would damage the cells or what follows them.
        if (cellsStart_ < 0 || cellsEnd_ < cellsStart_ || os.tellp() != cellsStart_) {
            os.setFail();
            return;
        }
        // Moves past the untouched cells, so that whatever is written next lands after this row.
        os.seekp(cellsEnd_);
        return;
    }
    cellsStart_ = os.tellp();
    cells_->Write(os);
    cellsEnd_ = os.tellp();
}

void Row::Read(ipstream& is, std::uint16_t version)
{
    // Defaults come first because older versions lack some fields: a version 1 row keeps status 1,
    // database index 0 and image number 0.
    modified_ = false;
    headerOnly_ = false;
    growth_ = 0;
    recordUrl_.clear();
    recordUrlRead_ = false;
    status_ = 1;
    dbIndex_ = 0;
    imageNumber_ = 0;
    recordKey_ = is.readU32();
    if (version > 1) {
        const std::uint16_t db = is.readU16();
        dbIndex_ = db == kStoredNoDatabase ? kNoDatabase : db;
    }
    if (version > 2)
        imageNumber_ = is.readU16();
    const int flags = is.readU16();
    visible_ = (flags & 1) != 0;
    further1_ = (flags & 2) != 0;
    further2_ = (flags & 4) != 0;
    groupStart_ = (is.readU16() & 1) != 0;
    if (version > 1)
        status_ = is.readU16();
    if (version < 4) {
        furtherWord1_ = -1;
        furtherWord2_ = -1;
        userUrl_.clear();
    } else {
        furtherWord1_ = is.readU16();
        furtherWord2_ = is.readU16();
        ReadStreamStringInto(is, userUrl_);
        // A stored URL is "-" and the URL; anything else is no user URL.
        if (!userUrl_.empty() && userUrl_[0] != '-')
            userUrl_.clear();
    }
    try {
        cells_ = std::make_unique<ChartCellList>();
    } catch (const std::bad_alloc&) {
        throw XGrallixException(kIdProbableCorruption, "Row", "cell list");
    }
    cellsStart_ = is.tellg();
    cells_->Read(is);
    // Cells that report a change right after being read no longer match the file, so the change
    // passes to the row, which is marked to be appended anew.
    if (cells_->IsModified()) {
        cells_->ClearModified();
        modified_ = true;
        growth_ = kGrowthAppendAnew;
    }
    // A version 3 row gets growth 1: its header lacks the further words and URL that Write adds,
    // so the new form needs more room. A row already at 999 keeps that.
    if (growth_ == 0 && (version < kVersion || cells_->HasOlderStoredForm()))
        growth_ = 1;
    cellsEnd_ = is.tellg();
}

// Goes by the row's index, not by the pointer given to SetDatabase.
DBInformation* DatabaseFor(const DBInfoList& databases, const Row& row)
{
    const int index = row.GetDatabaseIndex();
    if (index < 0 || index >= databases.Count())
        return nullptr;
    return databases.GetAt(index);
}

// ---------------------------------------------------------------------------------------------

Row* RowList::AddRow(std::unique_ptr<Row> row)
{
    if (!row)
        row = std::make_unique<Row>();
    // The vector holds pointers to the rows, so a Row* stays valid while other rows are added or
    // the list is reordered.
    rows_.push_back(std::move(row));
    return rows_.back().get();
}

Row* RowList::InsertRow(int index, std::unique_ptr<Row> row)
{
    if (!row)
        row = std::make_unique<Row>();
    // Positions outside the list move to its ends: with 3 rows, -5 inserts at the front and 99
    // appends.
    index = std::clamp(index, 0, Count());
    Row* r = row.get();
    rows_.insert(rows_.begin() + index, std::move(row));
    return r;
}

Row* RowList::GetRow(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return rows_[static_cast<std::size_t>(index)].get();
}

ChartCell* RowList::GetCell(int rowIndex, int columnId) const
{
    const Row* row = GetRow(rowIndex);
    return row ? row->GetCell(columnId) : nullptr;
}

CellEntry* RowList::GetCellEntry(int rowIndex, int columnId, int entryIndex) const
{
    const Row* row = GetRow(rowIndex);
    return row ? row->GetCellEntry(columnId, entryIndex) : nullptr;
}

// Null means either that the row is not in the list or that deleteMode 2 destroyed it; otherwise
// the caller becomes the owner.
std::unique_ptr<Row> RowList::RemoveRow(Row* row, int deleteMode)
{
    auto it = std::find_if(rows_.begin(), rows_.end(),
                           [&](const std::unique_ptr<Row>& r) { return r.get() == row; });
    if (it == rows_.end())
        return nullptr;
    std::unique_ptr<Row> taken = std::move(*it);
    rows_.erase(it);
    if (deleteMode == 2)
        return nullptr;
    return taken;
}

// Checks the whole order before moving any row, so a rejected one leaves the list intact. For rows
// A, B, C the order C, A, B makes from 2, 0, 1; the order A, A, B fails at the second A.
bool RowList::Reorder(const std::vector<Row*>& order)
{
    if (order.size() != rows_.size())
        return false;
    std::unordered_map<const Row*, std::size_t> position;
    position.reserve(rows_.size());
    for (std::size_t i = 0; i < rows_.size(); ++i)
        position.emplace(rows_[i].get(), i);
    std::vector<std::size_t> from;
    from.reserve(order.size());
    std::vector<bool> used(rows_.size(), false);
    for (const Row* row : order) {
        const auto found = position.find(row);
        if (found == position.end() || used[found->second])
            return false;
        used[found->second] = true;
        from.push_back(found->second);
    }
    std::vector<std::unique_ptr<Row>> arranged(rows_.size());
    for (std::size_t k = 0; k < from.size(); ++k)
        arranged[k] = std::move(rows_[from[k]]);
    rows_ = std::move(arranged);
    return true;
}

// Destroys the rows with their cells, so pointers to them obtained earlier become invalid.
void RowList::Flush()
{
    rows_.clear();
}


int RowList::CountVisible() const
{
    return static_cast<int>(
        std::count_if(rows_.begin(), rows_.end(), [](const auto& r) { return r->IsVisible(); }));
}

int RowList::NumberRows()
{
    int number = 0;
    // Visible, hidden, visible gives 1, 0, 2. Adding, removing, hiding or reordering rows does not
    // renumber them, so this has to run again afterwards.
    for (auto& r : rows_)
        r->SetDisplayNumber(r->IsVisible() ? ++number : 0);
    return 0;
}
