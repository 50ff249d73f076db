#pragma once
// TagItemClassList: the label/value pairs of a record field (a TagItem of type 3), in order.
//
// Stored as the persistent object "TagItemClassList", class version 1: the pair count
// (unsigned 16-bit), then each pair's label and value. Only version 1 was ever written; the
// reader reads every version with that layout.

#include "platform/pstream.h"
#include "records/document/tagitemclassitem.h"

#include <cstdint>
#include <list>
#include <memory>

class TagItemClassList : public Streamable {
public:
    static constexpr const char* kStreamableName = "TagItemClassList";

    struct Streamer {
        static constexpr std::uint16_t ClassVersion = 1;
        // An empty list, for the reader to fill.
        static std::unique_ptr<Streamable> Build();
    };

    TagItemClassList() = default;
    // A copy holds a copy of every pair.
    TagItemClassList(const TagItemClassList&) = default;
    TagItemClassList& operator=(const TagItemClassList&) = default;
    ~TagItemClassList() override = default;

    // Appends the pair.
    TagItemClassItem& Add(TagItemClassItem item);
    // Inserts the pair at the front (the "Main" entry of a classification).
    TagItemClassItem& AddFirst(TagItemClassItem item);

    std::list<TagItemClassItem>& Pairs() { return pairs_; }
    const std::list<TagItemClassItem>& Pairs() const { return pairs_; }

    bool operator==(const TagItemClassList& other) const { return pairs_ == other.pairs_; }

    const char* StreamableName() const override { return kStreamableName; }
    std::uint16_t StreamableVersion() const override { return Streamer::ClassVersion; }
    // Raises XStreamError for more than 65,535 pairs.
    void Write(opstream& os) const override;
    // Replaces the pairs; raises XStreamError for corrupt or truncated input.
    void Read(ipstream& is, std::uint16_t version) override;

private:
    std::list<TagItemClassItem> pairs_;
};
