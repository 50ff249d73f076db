/*
 * Keeps one chart cell, whose kind decides whether its text entries or its picture are stored,
 * sized and asked for changes, and the list of cells that forms a row. The cell's own modified
 * flag is combined with that of the content in use. Reading resets the cell, loads it and then
 * moves flags raised by the content up into the cell. It also leaves the cell without a column and
 * without an attached image, so the image has to be resolved through the host before the picture
 * can be shown.
 */
#include "chart/cells/chartcell.h"

#include "chart/columns/column.h"
#include "chart/model/chartmodelhost.h"
#include "platform/xconstructor.h"
#include "platform/xgrallixexception.h"
#include "records/text/safecompare.h"

#include <algorithm>
#include <new>

namespace {

// The least bytes a stored cell takes in a cell list: its position word, the framing
// ("ChartCell": 2 + 9 + 2 + 1) and a version-1 body (an entry list's count).
constexpr std::uint64_t kMinStoredCell = 2 + 14 + 2;

} // namespace

// A failed allocation of the entry list is reported as the program's own exception, naming the
// class. The other methods use entries_ without a null test, which relies on this.
ChartCell::ChartCell()
{
    try {
        entries_ = std::make_unique<CellEntryList>();
    } catch (const std::bad_alloc&) {
        throw XGrallixException(kIdClassConstructorFailure, "ChartCell", "entry list");
    }
}

bool ChartCell::IsModified() const
{
    if (modified_)
        return true;
    if (IsImageCell())
        return picture_.IsModified();
    return entries_->IsModified();
}

// Sets the cell's own flag only. The result is the combined state, so it can be true after
// SetModified(false) while the content is still modified.
bool ChartCell::SetModified(bool modified)
{
    modified_ = modified;
    return IsModified();
}

bool ChartCell::SetKind(int kind)
{
    // Leaving the image kind detaches the picture and sets its number to 0.
    if (IsImageCell() && kind != kImageCell)
        picture_.SetImage(nullptr);
    kind_ = kind;
    return true;
}

bool ChartCell::SetImage(ImageReference* image)
{
    // A null image leaves both the picture and the kind as they were.
    if (image) {
        picture_.SetImage(image);
        kind_ = kImageCell;
    }
    return true;
}

bool ChartCell::SetImageNumber(int number)
{
    if (number == picture_.GetImageNumber())
        return false;
    picture_.SetImageNumber(number);
    kind_ = kImageCell;
    return true;
}

// Tells the cases apart: -1 is a cell that is no image cell, 0 an image cell without a picture.
int ChartCell::GetImageNumber() const { return IsImageCell() ? picture_.GetImageNumber() : -1; }

// Turns the stored number into an attached image. Numbers of 0 or below name no picture and are
// not looked up.
void ChartCell::ResolveImage(ChartModelHost* host)
{
    if (!host || !IsImageCell() || picture_.GetImageNumber() <= 0)
        return;
    picture_.SetImage(host->GetImage(picture_.GetImageNumber()));
}

bool ChartCell::SetHighlight(int value)
{
    // Compared and kept as unsigned 32 bits, the form in which it is stored; -1 becomes
    // 0xFFFFFFFF.
    const auto v = static_cast<std::uint32_t>(value);
    if (v == highlight_)
        return false;
    highlight_ = v;
    modified_ = true;
    return true;
}

void ChartCell::ApplyColumnFont()
{
    if (!column_)
        return;
    for (int i = 0; i < entries_->Count(); ++i) {
        CellEntry* e = entries_->GetEntry(i);
        // A negative index means that no font was chosen. Entries with a font of their own keep
        // it.
        if (e->GetFont() < 0)
            e->SetFont(column_->GetDefaultFont());
    }
}

// An image cell with picture number 0 is judged by its text like any other cell. Only the first
// entry counts.
bool ChartCell::HasContent() const
{
    if (IsImageCell() && picture_.GetImageNumber() != 0)
        return true;
    const CellEntry* first = entries_->GetEntry(0);
    return first && first->GetTextLength() > 0;
}

// Compares the kind, whether there is content, and the text of the first entry; nothing else is
// looked at.
bool ChartCell::SameContent(const ChartCell* other) const
{
    if (!other || kind_ != other->kind_ || HasContent() != other->HasContent())
        return false;
    const CellEntry* a = entries_->GetEntry(0);
    const CellEntry* b = other->entries_->GetEntry(0);
    return SafeStrcmp(a ? a->GetText() : nullptr, b ? b->GetText() : nullptr) == 0;
}

bool ChartCell::CopyContentFrom(const ChartCell* other)
{
    // A missing or empty source turns this cell into a text cell with an empty first entry. That
    // entry keeps its font and justification, and it is created if the cell had none.
    if (!other || !other->HasContent()) {
        SetKind(kTextCell);
        CellEntry* first = GetEntry(0);
        if (!first)
            first = AddEntry("", 1);
        first->SetText("");
        return true;
    }
    SetKind(other->kind_);
    CellEntry* first = GetEntry(0);
    if (!first)
        first = AddEntry("", 1);
    const CellEntry* theirs = other->entries_->GetEntry(0);
    if (theirs) {
        // An absent text is taken over as an empty one, so the entry has a text afterwards.
        first->SetText(theirs->GetText() ? theirs->GetText() : "");
        first->SetFont(theirs->GetFont());
        first->SetJustify(theirs->GetJustify());
    } else {
        first->SetText("");
    }
    return true;
}

bool ChartCell::IsVisibleImageCell() const
{
    return IsImageCell() && column_ && column_->IsVisible();
}

CellEntry* ChartCell::AddEntry(const char* text, int fontIndex)
{
    return entries_->AddEntry(text, fontIndex);
}

// Counts only the content that Write would store for the present kind.
int ChartCell::GetStreamSize() const
{
    return kStreamOverhead + (IsImageCell() ? picture_.GetStreamSize() : entries_->GetStreamSize());
}

bool ChartCell::HasOlderStoredForm() const
{
    return storedOlder_ || entries_->HasOlderStoredForm();
}

// The order of the fields is fixed by Read. The kind has to come before the content, since it
// tells the reader whether a picture or an entry list follows.
void ChartCell::Write(opstream& os) const
{
    os.writeU16(static_cast<std::uint16_t>(changeMark_ & 0xFFFF));
    os.writeU16(static_cast<std::uint16_t>(kind_ & 0xFFFF));
    os.writeU32(highlight_);
    if (IsImageCell())
        os.writeObject(picture_);
    else
        entries_->Write(os);
}

void ChartCell::Read(ipstream& is, std::uint16_t version)
{
    // Everything is reset first, because older forms lack some fields and the cell may have been
    // in use. The change mark came with version 2, the kind with version 3 and the highlight with
    // version 4; a version 1 cell is a bare entry list.
    modified_ = false;
    storedOlder_ = version < kVersion;
    changeMark_ = 0;
    kind_ = kTextCell;
    column_ = nullptr;
    // The list's Read appends, so entries left here would end up in front of the stored ones.
    entries_->Clear();
    // SetImageNumber is used because it does not raise the picture's modified flag, as SetImage
    // could.
    picture_.SetImageNumber(0);
    picture_.SetModified(false);
    if (version > 1)
        changeMark_ = is.readU16();
    if (version > 2)
        kind_ = is.readU16();
    highlight_ = version < 4 ? 0 : is.readU32();
    if (IsImageCell())
        is.readObject(picture_);
    else
        entries_->Read(is);
    // After a read there is at least one entry, also in an image cell. Adding it is not a change
    // to the chart, so its flag is cleared.
    if (entries_->Count() == 0) {
        CellEntry* e = entries_->AddEntry(IsImageCell() ? kImageEntryText : "", 1);
        e->SetModified(false);
    }
    // An entry whose absent text was repaired is still marked here. The mark moves up to the cell,
    // whose own flag counts for either kind, while the entries start out unmodified.
    if (entries_->IsModified()) {
        entries_->ClearModified();
        modified_ = true;
    }
    if (picture_.IsModified()) {
        picture_.SetModified(false);
        modified_ = true;
    }
}

// ---------------------------------------------------------------------------------------------

ChartCell* ChartCellList::AddCell(std::unique_ptr<ChartCell> cell)
{
    // Read relies on this: it adds an empty cell and fills it in place.
    if (!cell)
        cell = std::make_unique<ChartCell>();
    cells_.push_back(std::move(cell));
    return cells_.back().get();
}

ChartCell* ChartCellList::GetCell(int columnId) const
{
    if (columnId < 0 || columnId >= Count())
        return nullptr;
    return cells_[static_cast<std::size_t>(columnId)].get();
}

// Mode 2 destroys the cell and returns null; any other mode hands it to the caller. Null also
// comes back for a cell that is not in the list. Later cells move down by one position.
std::unique_ptr<ChartCell> ChartCellList::RemoveCell(ChartCell* cell, int deleteMode)
{
    auto it = std::find_if(cells_.begin(), cells_.end(),
                           [&](const std::unique_ptr<ChartCell>& c) { return c.get() == cell; });
    if (it == cells_.end())
        return nullptr;
    std::unique_ptr<ChartCell> taken = std::move(*it);
    cells_.erase(it);
    if (deleteMode == 2)
        return nullptr;
    return taken;
}

bool ChartCellList::IsModified() const
{
    return std::any_of(cells_.begin(), cells_.end(),
                       [](const std::unique_ptr<ChartCell>& c) { return c->IsModified(); });
}

void ChartCellList::ClearModified()
{
    for (auto& c : cells_)
        c->SetModified(false);
}

bool ChartCellList::HasVisibleImageCell() const
{
    return std::any_of(cells_.begin(), cells_.end(),
                       [](const std::unique_ptr<ChartCell>& c) { return c->IsVisibleImageCell(); });
}

bool ChartCellList::HasOlderStoredForm() const
{
    return std::any_of(cells_.begin(), cells_.end(), [](const std::unique_ptr<ChartCell>& c) {
        return c->HasOlderStoredForm();
    });
}

void ChartCellList::Write(opstream& os) const
{
    // The count is stored in 16 bits, so a longer list fails the stream instead of being cut
    // short.
    if (cells_.size() > 0xFFFF) {
        os.setFail();
        return;
    }
    os.writeU16(static_cast<std::uint16_t>(cells_.size()));
    std::uint16_t position = 0;
    for (const auto& c : cells_) {
        os.writeU16(++position);
        os.writeObject(*c);
    }
}

void ChartCellList::Read(ipstream& is)
{
    const std::uint16_t count = is.readU16();
    // Weighs the count against the bytes left before any cell is made: 10 cells need at least 10 *
    // 18 = 180 bytes.
    is.requireRemaining(count, kMinStoredCell);
    for (std::uint16_t i = 0; i < count; ++i) {
        ChartCell* cell = AddCell();
        is.readU16(); // the stored position, not checked
        is.readObject(*cell);
    }
}
