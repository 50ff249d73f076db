/*
 * Resolves the id to its text while the base is built, so what() never needs the resources later;
 * null texts are replaced.
 */
#include "platform/xgrallixexception.h"

#include "platform/stringtable.h"

namespace {

std::string TextOrUnknown(const char* text)
{
    return text ? std::string(text) : std::string("-unknown-");
}

} // namespace

XGrallixException::XGrallixException(int messageId, const char* place, const char* detail)
    : XMessage(ResourceString(messageId)),
      messageId_(messageId),
      place_(TextOrUnknown(place)),
      detail_(TextOrUnknown(detail))
{
}
