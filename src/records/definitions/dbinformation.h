#pragma once
// One loaded database definition: the code that identifies the database, its names,
// publisher, copyright text, tag table and record layouts. Built from a definition file when
// an import needs the database, kept in a chart's database list and stored in its file.

#include "platform/pstream.h"
#include "records/definitions/recorddescription.h"
#include "records/definitions/tagtable.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DBInformation : public Streamable {
public:
    static constexpr const char* kStreamableName = "DBInformation";
    static constexpr std::uint16_t kStreamableVersion = 3;

    // All texts unset, no tag table, no layouts, not dirty.
    DBInformation() = default;
    // A dirty copy: the texts, a clone of the tag table and of every layout in order, each
    // layout item linked to the copied table's entry with its tag name (none when the name
    // is empty or missing there, or when there is no table).
    DBInformation(const DBInformation& other);
    DBInformation& operator=(const DBInformation&) = delete;

    // Changed since last stored: every setter sets it, a copy starts with it, reading clears
    // it; the chart file stores only dirty definitions.
    bool IsDirty() const { return dirty_; }
    void SetDirty(bool dirty) { dirty_ = dirty; }

    // The texts; null when unset.
    const char* GetDBCode() const;
    const char* GetDBName() const;
    // Without an abbreviation of its own, the codes "PHAR", "IPUR" and "ADRD" (exactly)
    // first take "PP", "RDF" and "RDI" as theirs; the dirty flag stays as it was.
    const char* GetDBAbbr() const;
    const char* GetPubCode() const;
    const char* GetPub() const;
    const char* GetCopyright() const;

    // Each replaces the text with a copy (null unsets it) and sets the dirty flag.
    void SetDBCode(const char* code);
    void SetDBName(const char* name);
    void SetDBAbbr(const char* abbr);
    void SetPubCode(const char* pubCode);
    void SetPub(const char* pub);
    // The first "[%Y%]" in the text becomes the current year in four digits (CurrentYear).
    void SetCopyright(const char* copyright);

    // The tag table, made empty on the first call.
    TagTable* GetTagTable();
    // The tag table, or null while there is none; never makes one.
    const TagTable* PeekTagTable() const { return tagTable_.get(); }

    // Appends a new empty layout and returns it.
    RecordDescription* AddRecordDescription();
    int GetRecordDescriptionCount() const;
    // 0-based; null out of range.
    RecordDescription* GetRecordDescription(int index);
    const RecordDescription* GetRecordDescription(int index) const;

    // Streamable: read and written as an object, not as a pointer.
    const char* StreamableName() const override { return kStreamableName; }
    std::uint16_t StreamableVersion() const override { return kStreamableVersion; }
    void Write(opstream& os) const override;
    void Read(ipstream& is, std::uint16_t version) override;

private:
    void LinkLayouts();

    bool dirty_ = false;
    std::optional<std::string> DBCODE_; // the key of all lookups, such as "PHAR"
    std::optional<std::string> DBNAME_;
    // Mutable because GetDBAbbr stores the built-in abbreviation of a few codes on first use.
    mutable std::optional<std::string> DBABBR_;
    std::optional<std::string> PUBCODE_;
    std::optional<std::string> PUB_;
    std::optional<std::string> COPYR_;
    std::unique_ptr<TagTable> tagTable_;
    std::vector<std::unique_ptr<RecordDescription>> layouts_; // index 0 is the first
};

// Replaces the first "[%Y%]" in text by year in four digits.
std::string ReplaceYearPlaceholder(std::string_view text, int year);

// Writes the definition as an object; reads a stored one into an existing definition.
opstream& operator<<(opstream& os, const DBInformation& info);
ipstream& operator>>(ipstream& is, DBInformation& info);
