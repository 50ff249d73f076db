/*
 * Holds the texts, tag table and layouts of one database definition and moves them to and from a
 * persistent stream. Setters copy their text and mark the object dirty; getters lend pointers to
 * the stored text, which last only until that text changes. Layouts refer to entries of the tag
 * table, so copying and reading both finish by linking them again. Write and Read have to keep the
 * same field order, with Read leaving out what older versions lack.
 */
#include "records/definitions/dbinformation.h"

#include "records/dates/currentyear.h"
#include "records/document/storedfields.h"
#include "records/text/streamstring.h"

#include <cstdio>
#include <utility>

// Stored form, version 3: DBCODE, DBNAME, DBABBR, PUBCODE, PUB and COPYR (an unset text is a
// null text); a word, 1 when the tag table follows as an object; the layout count and that
// many layouts as objects. Version 2 had no DBABBR, version 1 also no layouts.
namespace {
constexpr std::uint16_t kOldestVersion = 1;

// The smallest object framing: a one-byte class name, version and end marker.
constexpr std::uint64_t kMinObjectBytes = 2 + 1 + 2 + 1;

const char* TextOrNull(const std::optional<std::string>& text)
{
    return text ? text->c_str() : nullptr;
}

// Keeps null apart from "": null leaves the text unset, while "" is a set text that happens to be
// empty.
std::optional<std::string> CopyOrUnset(const char* text)
{
    return text ? std::optional<std::string>(text) : std::nullopt;
}

// An unset text still takes its place in the stream, because Read tells the texts apart by
// position alone.
void WriteText(opstream& os, const std::optional<std::string>& text)
{
    if (text)
        WriteStreamString(os, *text);
    else
        WriteStreamString(os, static_cast<const char*>(nullptr));
}

// Abbreviations that a few databases had before their definitions gave one.
const char* BuiltInAbbreviation(const std::string& code)
{
    if (code == "PHAR")
        return "PP";
    if (code == "IPUR")
        return "RDF";
    if (code == "ADRD")
        return "RDI";
    return nullptr;
}
} // namespace

// With year 2024, "(c) [%Y%] X" becomes "(c) 2024 X". A second placeholder stays as it is, and a
// text without one comes back unchanged.
std::string ReplaceYearPlaceholder(std::string_view text, int year)
{
    static constexpr std::string_view kPlaceholder = "[%Y%]";
    std::string result(text);
    const std::size_t at = result.find(kPlaceholder);
    if (at == std::string::npos)
        return result;
    char digits[16];
    // Short years are padded, so 987 gives "0987".
    std::snprintf(digits, sizeof digits, "%04d", year);
    result.replace(at, kPlaceholder.size(), digits);
    return result;
}

DBInformation::DBInformation(const DBInformation& other)
    : Streamable()
    , dirty_(true)
    , DBCODE_(other.DBCODE_)
    , DBNAME_(other.DBNAME_)
    , DBABBR_(other.DBABBR_)
    , PUBCODE_(other.PUBCODE_)
    , PUB_(other.PUB_)
    , COPYR_(other.COPYR_)
    , tagTable_(other.tagTable_ ? other.tagTable_->Clone() : nullptr)
{
    layouts_.reserve(other.layouts_.size());
    for (const auto& layout : other.layouts_)
        layouts_.push_back(layout->Clone());
    // Has to come after both the table and the layouts are copied, so that the copied layouts
    // refer to this object's entries and do not depend on the lifetime of other.
    LinkLayouts();
}

const char* DBInformation::GetDBCode() const { return TextOrNull(DBCODE_); }
const char* DBInformation::GetDBName() const { return TextOrNull(DBNAME_); }
const char* DBInformation::GetPubCode() const { return TextOrNull(PUBCODE_); }
const char* DBInformation::GetPub() const { return TextOrNull(PUB_); }
const char* DBInformation::GetCopyright() const { return TextOrNull(COPYR_); }

const char* DBInformation::GetDBAbbr() const
{
    // The abbreviation is stored, not just returned, so a later Write includes it, and it stays
    // when SetDBCode changes the code afterwards. An abbreviation set to "" counts as set and
    // keeps the built-in one out.
    if (!DBABBR_ && DBCODE_) {
        if (const char* builtIn = BuiltInAbbreviation(*DBCODE_))
            DBABBR_ = builtIn;
    }
    return TextOrNull(DBABBR_);
}

void DBInformation::SetDBCode(const char* code)
{
    DBCODE_ = CopyOrUnset(code);
    dirty_ = true;
}

void DBInformation::SetDBName(const char* name)
{
    DBNAME_ = CopyOrUnset(name);
    dirty_ = true;
}

void DBInformation::SetDBAbbr(const char* abbr)
{
    DBABBR_ = CopyOrUnset(abbr);
    dirty_ = true;
}

void DBInformation::SetPubCode(const char* pubCode)
{
    PUBCODE_ = CopyOrUnset(pubCode);
    dirty_ = true;
}

void DBInformation::SetPub(const char* pub)
{
    PUB_ = CopyOrUnset(pub);
    dirty_ = true;
}

void DBInformation::SetCopyright(const char* copyright)
{
    if (copyright)
        COPYR_ = ReplaceYearPlaceholder(copyright, CurrentYear());
    else
        COPYR_.reset();
    dirty_ = true;
}

// Making the table does not set the dirty flag, but Write then stores an empty table where it
// would have stored none. Use PeekTagTable just to look.
TagTable* DBInformation::GetTagTable()
{
    if (!tagTable_)
        tagTable_ = std::make_unique<TagTable>();
    return tagTable_.get();
}

// Leaves the dirty flag alone and does not link the layout to the tag table. The pointer stays
// valid while more layouts are added, until Read clears the list.
RecordDescription* DBInformation::AddRecordDescription()
{
    layouts_.push_back(std::make_unique<RecordDescription>());
    return layouts_.back().get();
}

int DBInformation::GetRecordDescriptionCount() const
{
    return static_cast<int>(layouts_.size());
}

RecordDescription* DBInformation::GetRecordDescription(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= layouts_.size())
        return nullptr;
    return layouts_[static_cast<std::size_t>(index)].get();
}

const RecordDescription* DBInformation::GetRecordDescription(int index) const
{
    // The cast is permissible because the other overload only looks up and changes no member.
    return const_cast<DBInformation*>(this)->GetRecordDescription(index);
}

void DBInformation::LinkLayouts()
{
    for (const auto& layout : layouts_)
        layout->LinkTagEntries(tagTable_.get());
}

// Does not clear the dirty flag, unlike Read.
void DBInformation::Write(opstream& os) const
{
    WriteText(os, DBCODE_);
    WriteText(os, DBNAME_);
    WriteText(os, DBABBR_);
    WriteText(os, PUBCODE_);
    WriteText(os, PUB_);
    WriteText(os, COPYR_);
    os.writeU16(tagTable_ ? 1 : 0);
    if (tagTable_)
        os << *tagTable_;
    WriteCheckedU16(os, layouts_.size(), "layout count");
    for (const auto& layout : layouts_)
        os << *layout;
}

void DBInformation::Read(ipstream& is, std::uint16_t version)
{
    CheckStoredVersion(version, kOldestVersion, kStreamableVersion, kStreamableName);
    // Everything is replaced, the layouts included whatever the version: a layout kept from
    // before would point into the tag table that this read replaces.
    layouts_.clear();
    tagTable_.reset();
    DBCODE_ = ReadStreamStringOpt(is);
    DBNAME_ = ReadStreamStringOpt(is);
    // Nothing may be read here for versions 1 and 2, or each following text would land in the
    // wrong member. The abbreviation is then unset, so GetDBAbbr can still supply "PP" for a
    // stored "PHAR".
    DBABBR_ = version >= 3 ? ReadStreamStringOpt(is) : std::nullopt;
    PUBCODE_ = ReadStreamStringOpt(is);
    PUB_ = ReadStreamStringOpt(is);
    COPYR_ = ReadStreamStringOpt(is);
    const std::uint16_t hasTagTable = is.readU16();
    // Checked before the word decides whether a tag table object follows.
    if (is.fail())
        throw XStreamError("persistent stream ends inside a database definition");
    if (hasTagTable != 0) {
        tagTable_ = std::make_unique<TagTable>();
        is >> *tagTable_;
    }
    if (version >= 2) {
        // Each layout takes at least 6 bytes by kMinObjectBytes; the count is read with that
        // minimum before it sizes the reserve.
        const std::uint32_t count = ReadCheckedCount(is, kMinObjectBytes, "database definition");
        layouts_.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i)
            is >> *AddRecordDescription();
    }
    // Linking needs the complete table and all layouts. The dirty flag is cleared last, so a read
    // that throws leaves it as it was.
    LinkLayouts();
    dirty_ = false;
}

opstream& operator<<(opstream& os, const DBInformation& info)
{
    os.writeObject(info);
    return os;
}

ipstream& operator>>(ipstream& is, DBInformation& info)
{
    is.readObject(info);
    return is;
}
