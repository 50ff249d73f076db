/*
 * Holds what a chart cell shows, text entries or a picture, and moves it to and from the binary
 * stream. Changes to an entry raise its modified flag, which the list reports as its own; reading
 * lowers the flag again, except where an absent text was repaired. Of a picture only the number is
 * stored, so after a read the image has to be attached with SetImage before it can be drawn or
 * measured.
 */
#include "chart/cells/cellentry.h"

#include "records/images/imagereference.h"
#include "records/text/safecompare.h"
#include "records/text/streamstring.h"

#include <algorithm>

namespace {

// The least bytes a stored entry takes in an entry list: its position word and the object
// framing around a version-1 body ("CellEntry": 2 + 9 + 2 + 1, body 2 + 2).
constexpr std::uint64_t kMinStoredEntry = 2 + 14 + 4;

} // namespace

CellEntry::CellEntry(const char* text, int fontIndex) : font_(fontIndex)
{
    SetText(text);
    modified_ = true;
}

bool CellEntry::SetText(const char* text)
{
    // An absent text is never compared, so setting "" on an entry without text counts as a change.
    if (text_ && SafeStrcmp(text_->c_str(), text) == 0)
        return false;
    if (text)
        text_ = std::string(text);
    else
        text_.reset();
    modified_ = true;
    return true;
}

bool CellEntry::SetFont(int index)
{
    if (index == font_)
        return false;
    font_ = index;
    modified_ = true;
    return true;
}

bool CellEntry::SetJustify(int value)
{
    if (value == justify_)
        return false;
    justify_ = value;
    modified_ = true;
    return true;
}

void CellEntry::Write(opstream& os) const
{
    WriteStreamString(os, GetText());
    // Only the low 16 bits are stored and Read takes them as unsigned: a font index of -1 is
    // written as 0xFFFF and comes back as 65535.
    os.writeU16(static_cast<std::uint16_t>(font_ & 0xFFFF));
    os.writeU16(static_cast<std::uint16_t>(justify_ & 0xFFFF));
}

void CellEntry::Read(ipstream& is, std::uint16_t version)
{
    modified_ = false;
    storedOlder_ = version < kVersion;
    text_ = ReadStreamStringOpt(is);
    if (!text_) {
        text_ = std::string();
        modified_ = true;
    }
    font_ = is.readU16();
    // A version 1 entry ends after the font; reading on would take bytes of whatever follows it.
    justify_ = version > 1 ? is.readU16() : 0;
}

// ---------------------------------------------------------------------------------------------

CellEntry* CellEntryList::AddEntry(const char* text, int fontIndex)
{
    entries_.push_back(std::make_unique<CellEntry>(text, fontIndex < 0 ? 1 : fontIndex));
    return entries_.back().get();
}

CellEntry* CellEntryList::GetEntry(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return entries_[static_cast<std::size_t>(index)].get();
}

bool CellEntryList::IsModified() const
{
    return std::any_of(entries_.begin(), entries_.end(),
                       [](const std::unique_ptr<CellEntry>& e) { return e->IsModified(); });
}

bool CellEntryList::HasOlderStoredForm() const
{
    return std::any_of(entries_.begin(), entries_.end(), [](const std::unique_ptr<CellEntry>& e) {
        return e->HasOlderStoredForm();
    });
}

void CellEntryList::ClearModified()
{
    for (auto& e : entries_)
        e->SetModified(false);
}

// An estimate, not a measured size: entries "abc" and "" give 2 + (3 + 23 + 2) + (0 + 23 + 2) =
// 55.
int CellEntryList::GetStreamSize() const
{
    int size = kStreamOverhead;
    for (const auto& e : entries_)
        size += e->GetStreamSize() + kEntryPositionOverhead;
    return size;
}

void CellEntryList::Write(opstream& os) const
{
    if (entries_.size() > 0xFFFF) {
        os.setFail(); // the count cannot be stored: fail rather than store a shorter list
        return;
    }
    os.writeU16(static_cast<std::uint16_t>(entries_.size()));
    std::uint16_t position = 0;
    for (const auto& e : entries_) {
        // Stored positions start at 1. The limit above keeps the 16-bit counter from wrapping.
        os.writeU16(++position);
        os.writeObject(*e);
    }
}

void CellEntryList::Read(ipstream& is)
{
    const std::uint16_t count = is.readU16();
    // Weighs the count against the bytes left before any entry is made: 100 entries need at least
    // 100 * 20 = 2000 bytes.
    is.requireRemaining(count, kMinStoredEntry);
    for (std::uint16_t i = 0; i < count; ++i) {
        is.readU16(); // the stored position, not checked
        // Only a shell for readObject to fill; Read replaces its text and font and clears the
        // modified flag that the constructor set.
        CellEntry* entry = AddEntry(nullptr, -1);
        is.readObject(*entry);
    }
}

// ---------------------------------------------------------------------------------------------

void CellImage::SetImageNumber(int number)
{
    number_ = number;
    image_ = nullptr;
}

bool CellImage::SetImage(ImageReference* image)
{
    // The cached height was worked out from the former image's size.
    if (image != image_) {
        cachedWidth_ = 0;
        cachedHeight_ = 0;
    }
    image_ = image;
    const int number = image ? image->Number() : 0;
    // Attaching the image whose number is already held is no change, so connecting pictures after
    // a read does not mark the cell modified.
    if (number == number_)
        return false;
    number_ = number;
    modified_ = true;
    return true;
}

bool CellImage::Draw(QPainter& dc, QRect& rect)
{
    return image_ && image_->Draw(dc, rect);
}

bool CellImage::Print(QPainter& dc, QRect& rect)
{
    return image_ && image_->Print(dc, rect);
}

// A 400 x 300 image gives 150 at width 200, and its own 300 at width 800. The last width asked for
// is cached; 0 stands for an empty cache, so width 0 is worked out each time. The size[0] test
// also prevents a division by zero.
int CellImage::GetScaledHeight(int width)
{
    if (width == cachedWidth_ && cachedWidth_ != 0)
        return cachedHeight_;
    if (!image_)
        return 0;
    int size[2] = {0, 0};
    image_->GetSize(size);
    int height = size[1];
    if (width < size[0] && size[0] > 0)
        height = static_cast<int>(static_cast<long long>(width) * size[1] / size[0]);
    cachedWidth_ = width;
    cachedHeight_ = height;
    return height;
}

void CellImage::Write(opstream& os) const
{
    os.writeU16(static_cast<std::uint16_t>(number_ & 0xFFFF));
}

void CellImage::Read(ipstream& is, std::uint16_t)
{
    number_ = is.readU16();
    image_ = nullptr;
    cachedWidth_ = 0;
    cachedHeight_ = 0;
    modified_ = false;
}
