#pragma once
// TagItemText: the paragraph text of a record field (a TagItem of type 1), an ordered list of
// TagItemPara. The analysis builds it; the record text, the chart cell text and the steps that
// rework paragraphs walk the list directly.
//
// Stored as the persistent object "TagItemText", class version 1: the paragraph count
// (unsigned 16-bit), then each paragraph (records/tagitempara.h). Only version 1 was ever
// written; the reader reads every version with that layout.

#include "platform/pstream.h"
#include "records/document/tagitempara.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string_view>

class TagItemText : public Streamable {
public:
    static constexpr const char* kStreamableName = "TagItemText";

    struct Streamer {
        static constexpr std::uint16_t ClassVersion = 1;
        // An empty text, for the reader to fill.
        static std::unique_ptr<Streamable> Build();
    };

    TagItemText() = default;
    // A copy holds a copy of every paragraph, tables included.
    TagItemText(const TagItemText&) = default;
    TagItemText& operator=(const TagItemText&) = default;
    ~TagItemText() override = default;

    // Each appends one paragraph, and nothing for an empty text.
    void AddText(std::string_view text);           // a text line
    void AddHeading(std::string_view text);        // a bold heading on a line of its own
    void AddRunInHeading(std::string_view text);   // a bold heading the next paragraph follows
    void AddSubheading(std::string_view text);     // a bold heading kept in chart cell text

    // Moves every paragraph of other, in order, to the end of this text; other is left empty.
    // A null other (or this text itself) changes nothing.
    void MoveFrom(TagItemText* other);

    std::list<TagItemPara>& Paragraphs() { return paragraphs_; }
    const std::list<TagItemPara>& Paragraphs() const { return paragraphs_; }

    bool operator==(const TagItemText& other) const { return paragraphs_ == other.paragraphs_; }

    const char* StreamableName() const override { return kStreamableName; }
    std::uint16_t StreamableVersion() const override { return Streamer::ClassVersion; }
    // Raises XStreamError for more than 65,535 paragraphs or a paragraph that cannot be stored.
    void Write(opstream& os) const override;
    // Replaces the paragraphs; raises XStreamError for corrupt or truncated input.
    void Read(ipstream& is, std::uint16_t version) override;

private:
    void Append(std::int32_t kind, bool bold, std::string_view text);

    std::list<TagItemPara> paragraphs_;
};
