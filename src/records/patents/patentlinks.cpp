/*
 * Reads and writes the [PatentLinks] settings through the INI file of the running application.
 * Reads and writes go through IniPath(), which gives null while there is no application object;
 * readers then fall back to their defaults and writers return false. A configured service address
 * is completed with a scheme, checked by IsValidServiceBase and stripped of its final slash before
 * a caller can put a path behind it.
 */
#include "records/patents/patentlinks.h"

#include "platform/gxapp.h"
#include "platform/profile.h"
#include "platform/text.h"

#include <cstring>
#include <optional>

namespace {

constexpr const char* kSection = "PatentLinks";

const std::string* IniPath()
{
    const gxApp* app = gxApp::Instance();
    return app ? &app->IniPath() : nullptr;
}

bool WriteValue(const char* key, const char* value)
{
    const std::string* ini = IniPath();
    return ini && WritePrivateProfileString(kSection, key, value, *ini);
}

std::string ServiceBase(const char* key, const char* builtIn)
{
    const std::string* ini = IniPath();
    if (!ini)
        return builtIn;
    std::optional<std::string> value = ReadProfileValue(kSection, key, *ini);
    if (!value || value->empty())
        return builtIn;
    if (value->find("://") == std::string::npos)
        value->insert(0, "http://");
    if (!IsValidServiceBase(*value))
        return builtIn;
    if (value->back() == '/')
        value->pop_back(); // the paths that follow begin with '/'
    return *value;
}

bool IsHostChar(char c)
{
    return IsAsciiAlpha(c) || IsAsciiDigit(c) || c == '.' || c == '-';
}

} // namespace

bool ReadPatentLinksEnable()
{
    const std::string* ini = IniPath();
    return !ini || GetPrivateProfileInt(kSection, "Enable", 1, *ini) != 0;
}

bool WritePatentLinksEnable(bool enable)
{
    return WriteValue("Enable", enable ? "1" : "0");
}

bool IsLinkToMicroPatent()
{
    const std::string* ini = IniPath();
    if (!ini)
        return true;
    char value[32] = {};
    GetPrivateProfileString(kSection, "LinkTo", "MICROPAT", value, sizeof value, *ini);
    return std::strcmp(value, "MICROPAT") == 0;
}

bool SetLinkToMicroPatent()
{
    return WriteValue("LinkTo", "MICROPAT");
}

bool SetLinkToDelphion()
{
    return WriteValue("LinkTo", "DELPHION");
}

std::string MicroPatentBase()
{
    return ServiceBase("MicroPatentHost", kDefaultMicroPatentBase);
}

std::string DelphionBase()
{
    return ServiceBase("DelphionHost", kDefaultDelphionBase);
}

// Walks the text once, and accepts it if the walk ends exactly at its end, so a path, query or
// quote after the host fails.
bool IsValidServiceBase(const std::string& base)
{
    std::size_t i;
    if (base.rfind("http://", 0) == 0)
        i = 7;
    else if (base.rfind("https://", 0) == 0)
        i = 8;
    else
        return false;
    const std::size_t hostStart = i;
    while (i < base.size() && IsHostChar(base[i]))
        ++i;
    // The host needs at least one character and cannot begin with '.' or '-'.
    if (i == hostStart || base[hostStart] == '.' || base[hostStart] == '-')
        return false;
    if (i < base.size() && base[i] == ':') {
        const std::size_t portStart = ++i;
        while (i < base.size() && base[i] >= '0' && base[i] <= '9')
            ++i;
        if (i == portStart || i - portStart > 5)
            return false;
    }
    if (i < base.size() && base[i] == '/')
        ++i;
    return i == base.size();
}
