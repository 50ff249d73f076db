/*
 * Stores, restores, copies and compares single paragraphs. Write packs the kind and the flags into
 * one 16-bit word, and the kind decides what follows it; Read has to branch on the kind in the
 * same way, or everything after the paragraph is read from the wrong position. Copying and
 * comparing go through to the table itself, not its pointer.
 */
#include "records/document/tagitempara.h"

#include "records/text/streamstring.h"

#include <string>
#include <utility>

namespace {
constexpr std::uint16_t kKindMask = 0x00FF;
constexpr std::uint16_t kBoldBit = 0x0100;
constexpr std::uint16_t kItalicBit = 0x0200;
} // namespace

TagItemPara::TagItemPara(std::int32_t kind, bool bold, std::string text)
    : kind(kind), bold(bold), text(std::move(text))
{
}

TagItemPara::TagItemPara(const TagItemPara& other)
    : kind(other.kind), bold(other.bold), italic(other.italic), text(other.text),
      table(other.table ? std::make_unique<TextTable>(*other.table) : nullptr)
{
}

TagItemPara& TagItemPara::operator=(const TagItemPara& other)
{
    // The right side is a temporary, so this picks the move assignment and does not call itself;
    // if the copy throws, this paragraph is still unchanged.
    if (this != &other)
        *this = TagItemPara(other);
    return *this;
}

bool TagItemPara::operator==(const TagItemPara& other) const
{
    if (kind != other.kind || bold != other.bold || italic != other.italic || text != other.text)
        return false;
    if (!table || !other.table)
        return !table && !other.table;
    return *table == *other.table;
}

void TagItemPara::Write(opstream& os) const
{
    if (kind < 0 || kind > kKindMask) {
        os.setFail();
        throw XStreamError("cannot store paragraph kind " + std::to_string(kind));
    }
    // A heading (kind 3) that is bold ends up as 0x0103, and as 0x0303 when it is italic too.
    std::uint16_t word = static_cast<std::uint16_t>(kind);
    if (bold)
        word |= kBoldBit;
    if (italic)
        word |= kItalicBit;
    os.writeU16(word);
    if (kind == kTable) {
        if (table)
            table->Write(os);
        else
            TextTable().Write(os);
    } else if (kind != kEmpty)
        WriteStreamString(os, text);
}

void TagItemPara::Read(ipstream& is)
{
    *this = TagItemPara();
    const std::uint16_t word = is.readU16();
    if (is.fail())
        throw XStreamError("stored paragraph text ends inside a paragraph");
    kind = word & kKindMask;
    bold = (word & kBoldBit) != 0;
    italic = (word & kItalicBit) != 0;
    if (kind == kTable) {
        table = std::make_unique<TextTable>();
        table->Read(is);
    } else if (kind != kEmpty) {
        ReadStreamStringInto(is, text);
    }
}
