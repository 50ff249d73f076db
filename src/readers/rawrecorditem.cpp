/*
 * Builds a field item and passes picture bytes in and out of it by move rather than copy.
 */
#include "readers/rawrecorditem.h"

#include <limits>
#include <utility>

RawRecordItem::RawRecordItem(std::string itemName, std::string itemText, int itemKind)
    : name(std::move(itemName)), text(std::move(itemText)), kind(itemKind)
{
}

void RawRecordItem::SetPicture(int pictureKind, std::vector<unsigned char> bytes)
{
    kind = pictureKind;
    // bytes has given up its contents after this, so size is taken from memory.
    memory = std::move(bytes);
    // Readers cap pictures far below this; the clamp only keeps the int honest.
    size = memory.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())
               ? std::numeric_limits<int>::max()
               : static_cast<int>(memory.size());
}

std::vector<unsigned char> RawRecordItem::TakeMemory()
{
    std::vector<unsigned char> taken = std::move(memory);
    // Makes sure HasMemory is false afterwards.
    memory.clear();
    return taken;
}
