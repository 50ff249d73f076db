/*
 * Holds a chart layout in memory and turns it into its versioned stream form and back. Write puts
 * out the newest layout in one fixed order: names, queries, font records, columns, page setup.
 * Read takes the same order and lets the stored version decide which column fields are there,
 * leaving the others at their defaults. A change to the order or the fields in one of the two
 * needs the matching change in the other.
 */
#include "chart/templates/charttemplate.h"

#include "chart/page/pgdata.h"
#include "records/text/safecompare.h"
#include "records/text/streamstring.h"

namespace {

// The bit positions are part of the stored form and must stay. Read looks at bit 0 from version 2
// on, at bits 1 and 2 from version 3, at bit 3 from version 5 and at bit 4 from version 6.
constexpr std::uint16_t kFlagStarred = 1 << 0;
constexpr std::uint16_t kFlagAscending = 1 << 1;
constexpr std::uint16_t kFlagVisible = 1 << 2;
constexpr std::uint16_t kFlagFurther = 1 << 3;
constexpr std::uint16_t kFlagLinkFullText = 1 << 4;
// A font record is a LOGFONT; nothing larger was ever stored.
constexpr std::uint16_t kMaxFontRecordSize = 1024;

// -1 goes out as 0xFFFF, the same word as 65535. Read turns that word back into -1 for width and
// storedWord, while a sort rank comes back as 65535.
std::uint16_t Word(int value)
{
    if (value < -1 || value > 0xFFFF)
        throw XStreamError("template value does not fit its stored field");
    return static_cast<std::uint16_t>(value);
}

bool IsTwoDigits(const std::string& tag)
{
    return tag.size() == 2 && tag[0] >= '0' && tag[0] <= '9' && tag[1] >= '0' && tag[1] <= '9';
}

// An absent text goes out as a null pointer, not as an empty string; Read takes these fields back
// with ReadStreamStringOpt.
void WriteOptionalString(opstream& os, const std::optional<std::string>& text)
{
    if (text)
        WriteStreamString(os, std::string_view(*text));
    else
        WriteStreamString(os, static_cast<const char*>(nullptr));
}

} // namespace

// Both are defined here, where PgData is complete: the unique_ptr to it cannot be destroyed with
// only the header's forward declaration.
ChartTemplate::ChartTemplate() = default;
ChartTemplate::~ChartTemplate() = default;

void ChartTemplate::SetDefaultQuery(const char* query)
{
    defaultQuery_ = query ? std::optional<std::string>(query) : std::nullopt;
}

void ChartTemplate::SetInitialSearch(const char* search)
{
    initialSearch_ = search ? std::optional<std::string>(search) : std::nullopt;
}

// The pointer leads into the vector, so adding columns, changing their count or reading the
// template can leave it dangling.
TemplateColumn* ChartTemplate::GetColumn(int index)
{
    if (index < 0 || index >= GetColumnCount())
        return nullptr;
    return &columns_[static_cast<std::size_t>(index)];
}

const TemplateColumn* ChartTemplate::GetColumn(int index) const
{
    return const_cast<ChartTemplate*>(this)->GetColumn(index);
}

int ChartTemplate::IndexOfTag(const char* tag) const
{
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (SafeStrcmp(columns_[i].tag.c_str(), tag) == 0)
            return static_cast<int>(i);
    return -1;
}

void ChartTemplate::SetColumnCount(int count)
{
    columns_.resize(static_cast<std::size_t>(std::max(count, 0)));
}

void ChartTemplate::SetColumn(int index, const TemplateColumn& column)
{
    if (index >= 0 && index < GetColumnCount())
        columns_[static_cast<std::size_t>(index)] = column;
}

void ChartTemplate::SetPageSetup(const PgData* pageSetup)
{
    // The copy is made before the old page setup is freed, so the pointer from this template's own
    // GetPageSetup may be passed in.
    pageSetup_ = pageSetup ? std::make_unique<PgData>(*pageSetup) : nullptr;
}

void ChartTemplate::Write(opstream& os) const
{
    WriteStreamString(os, std::string_view(database_));
    WriteStreamString(os, std::string_view(title_));
    WriteOptionalString(os, defaultQuery_);
    WriteOptionalString(os, initialSearch_);
    os.writeU16(Word(static_cast<int>(fontRecords_.size())));
    if (!fontRecords_.empty()) {
        os.writeU16(fontRecordSize_);
        for (const auto& record : fontRecords_)
            os.writeBytes(record.data(), record.size());
    }
    os.writeU16(Word(static_cast<int>(columns_.size())));
    for (const TemplateColumn& column : columns_) {
        WriteStreamString(os, std::string_view(column.tag));
        WriteOptionalString(os, column.title);
        os.writeU16(Word(column.storedWord));
        os.writeU16(Word(column.width));
        os.writeU16(Word(column.sortRank));
        // A column with default values gives ascending 2 plus visible 4, so its word is 6.
        std::uint16_t flags = 0;
        if (column.starred)
            flags |= kFlagStarred;
        if (column.ascending)
            flags |= kFlagAscending;
        if (column.visible)
            flags |= kFlagVisible;
        if (column.furtherFlag)
            flags |= kFlagFurther;
        if (column.linkFullText)
            flags |= kFlagLinkFullText;
        os.writeU16(flags);
        // Both words are written whether or not hasSortType and hasExtraWord are set, because the
        // layout has a fixed place for them. A column read back from this version has both marks
        // set.
        os.writeU16(Word(column.sortType));
        os.writeU16(Word(column.extraWord));
    }
    os.writeU16(pageSetup_ ? 1 : 0);
    if (pageSetup_)
        os.writeObject(*pageSetup_);
}

void ChartTemplate::Read(ipstream& is, std::uint16_t version)
{
    if (version < 1 || version > kVersion)
        throw XStreamError("unknown template version");
    ReadStreamStringInto(is, database_);
    ReadStreamStringInto(is, title_);
    defaultQuery_ = ReadStreamStringOpt(is);
    initialSearch_ = ReadStreamStringOpt(is);
    fontRecords_.clear();
    const std::uint16_t fonts = is.readU16();
    if (fonts) {
        fontRecordSize_ = is.readU16();
        // The size is bounded first, then the records are checked against what is left in the
        // stream, so a damaged count cannot lead to large allocations.
        if (fontRecordSize_ == 0 || fontRecordSize_ > kMaxFontRecordSize)
            throw XStreamError("template font records of an impossible size");
        is.requireRemaining(fonts, fontRecordSize_);
        for (std::uint16_t i = 0; i < fonts; ++i) {
            std::vector<std::uint8_t> record(fontRecordSize_);
            is.readBytes(record.data(), record.size());
            fontRecords_.push_back(std::move(record));
        }
    }
    const std::uint16_t count = is.readU16();
    // Every entry takes at least 16 bytes: two string lengths and six words.
    is.requireRemaining(count, 16);
    columns_.clear();
    columns_.reserve(count);
    for (std::uint16_t i = 0; i < count; ++i) {
        TemplateColumn column;
        ReadStreamStringInto(is, column.tag);
        // Before version 4 a two-digit tag was stored without its caret: "07" becomes "^07" here,
        // while "123" stays as it is.
        if (version < 4 && IsTwoDigits(column.tag))
            column.tag = "^" + column.tag;
        column.title = ReadStreamStringOpt(is);
        column.storedWord = static_cast<std::int16_t>(is.readU16());
        column.width = is.readU16();
        if (column.width == 0xFFFF)
            column.width = -1;
        column.sortRank = is.readU16();
        // Fields that the version lacks keep the defaults of TemplateColumn. A version 2 column
        // with flag word 1 is starred and still ascending and visible; the same word in version 3
        // means starred, descending and hidden.
        if (version >= 2) {
            const std::uint16_t flags = is.readU16();
            column.starred = flags & kFlagStarred;
            if (version >= 3) {
                column.ascending = flags & kFlagAscending;
                column.visible = flags & kFlagVisible;
            }
            if (version >= 5)
                column.furtherFlag = flags & kFlagFurther;
            if (version >= 6)
                column.linkFullText = flags & kFlagLinkFullText;
        }
        if (version >= 5) {
            column.hasSortType = true;
            column.sortType = is.readU16();
            column.hasExtraWord = true;
            column.extraWord = is.readU16();
        }
        if (is.fail())
            throw XStreamError("template column cut off");
        columns_.push_back(std::move(column));
    }
    pageSetup_.reset();
    if (is.readU16() != 0) {
        // The page setup is read into an object of its own and taken over only when readObject
        // returns, so an exception leaves none in the template.
        auto pageSetup = std::make_unique<PgData>();
        is.readObject(*pageSetup);
        pageSetup_ = std::move(pageSetup);
    }
    if (is.fail())
        throw XStreamError("template cut off");
}

void RegisterChartTemplateStreamable()
{
    StreamableRegistry::Instance().Register(ChartTemplate::kStreamableName,
                                            [] { return std::make_unique<ChartTemplate>(); });
}
