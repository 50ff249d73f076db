#pragma once
// TagItemPara: one paragraph of a paragraph text (TagItemText): a line of text, a heading or
// a table.
//
// Stored form: a 16-bit paragraph word (bits 0-7 the kind, bit 8 bold, bit 9 italic), then
// for a table its TextTable, for an empty paragraph nothing, for every other kind the text
// (stream string).

#include "platform/pstream.h"
#include "records/document/texttable.h"

#include <cstdint>
#include <memory>
#include <string>

class TagItemPara {
public:
    // Paragraph kinds, as the record text and the chart cell text treat them.
    static constexpr std::int32_t kEmpty = 0;        // nothing but the kind is stored
    static constexpr std::int32_t kText = 1;         // a line of text
    static constexpr std::int32_t kTable = 2;        // chart cell text stops before it
    static constexpr std::int32_t kHeading = 3;      // own line; left out of chart cell text
    static constexpr std::int32_t kRunInHeading = 4; // the next paragraph follows on its line
    static constexpr std::int32_t kSubheading = 5;   // own line; kept in chart cell text

    TagItemPara() = default;
    TagItemPara(std::int32_t kind, bool bold, std::string text);
    // A copy has its own copy of the table.
    TagItemPara(const TagItemPara& other);
    TagItemPara& operator=(const TagItemPara& other);
    TagItemPara(TagItemPara&&) noexcept = default;
    TagItemPara& operator=(TagItemPara&&) noexcept = default;
    ~TagItemPara() = default;

    // Same kind, flags, text and table contents.
    bool operator==(const TagItemPara& other) const;

    std::int32_t kind = kEmpty;
    bool bold = false;
    bool italic = false;
    std::string text;                 // every kind but kTable
    std::unique_ptr<TextTable> table; // only kTable

    // Raises XStreamError for a kind outside 0 to 255 (it would spill into the flag bits)
    // and for a table that cannot be stored. A table paragraph without table object is
    // written with an empty table.
    void Write(opstream& os) const;
    // Replaces the paragraph; a table paragraph always gets a table object.
    void Read(ipstream& is);
};
