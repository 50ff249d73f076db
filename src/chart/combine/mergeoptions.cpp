/*
 * Builds a MergeOptions value from the INI file, one integer lookup per option.
 */
#include "chart/combine/mergeoptions.h"

#include "platform/profile.h"

namespace {

constexpr const char* kSection = "Merger";

bool ReadFlag(const char* key, bool def, const std::string& iniPath)
{
    // A default of true goes in as 1, so a missing key passes the same test.
    return GetPrivateProfileInt(kSection, key, def ? 1 : 0, iniPath) != 0;
}

} // namespace

MergeOptions MergeOptions::FromProfile(const std::string& iniPath)
{
    MergeOptions options;
    // These defaults equal the member initializers of MergeOptions; change both together, or a
    // default-made object and one read without keys differ.
    options.takeAnyRowImage = ReadFlag("TakeAnyRowImage", true, iniPath);
    options.imageOverwriteEmpty = ReadFlag("ImageOverwriteEmpty", true, iniPath);
    options.textOverwriteEmpty = ReadFlag("TextOverwriteEmpty", false, iniPath);
    options.detectUpdatesNoDates = ReadFlag("DetectUpdatesNoDates", false, iniPath);
    options.appendUserCells = ReadFlag("AppendUserCells", true, iniPath);
    options.keepKeyChangeTypes = ReadFlag("KeepKeyChangeTypes", false, iniPath);
    options.keepAllChangeTypes = ReadFlag("KeepAllChangeTypes", false, iniPath);
    options.markNotInResults = ReadFlag("MarkNotInResults", false, iniPath);
    return options;
}
