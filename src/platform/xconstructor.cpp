/*
 * Passes the class name through the null check for both message and member, since std::string
 * cannot be built from null.
 */
#include "platform/xconstructor.h"

namespace {

std::string NameOrUnknown(const char* name)
{
    return name ? std::string(name) : std::string("-unknown-");
}

} // namespace

XConstructor::XConstructor(const char* className)
    : XMessage("General constructor failure in " + NameOrUnknown(className)),
      className_(NameOrUnknown(className))
{
}
