/*
 * Loads the HTML export's options from one section of an ini file and saves them back, with typed
 * helpers that turn flags and numbers into text. Loading happens on construction and again
 * whenever the prefix changes. Defaults are given separately in Load and Save, and the two must
 * agree, or a value equal to Save's default could be left out of the file and come back as
 * something else.
 */
#include "export/html/htmlexportinfo.h"

#include "platform/profile.h"

#include <vector>

namespace {

constexpr int kMaxText = 2047;

bool ReadBool(const char* key, bool def, const std::string& ini)
{
    // Any nonzero number counts as true, so a stored 2 reads as true.
    return GetPrivateProfileInt(HTMLExportInfo::kSection, key, def ? 1 : 0, ini) != 0;
}

std::string ReadText(const char* key, const std::string& ini)
{
    // One char more than the longest text, for the terminating zero at which the returned string
    // ends.
    std::vector<char> buffer(kMaxText + 1, '\0');
    GetPrivateProfileString(HTMLExportInfo::kSection, key, "", buffer.data(),
                            static_cast<int>(buffer.size()), ini);
    return buffer.data();
}

// A value at its default is written only over a different value in the file.
bool WriteKey(const char* key, const std::string& value, const std::string& def,
              const std::string& ini)
{
    if (value == def) {
        // With a default of 25, a missing key stays missing, but a stored 40 must be overwritten
        // with 25 or the next Load would bring the 40 back.
        const auto stored = ReadProfileValue(HTMLExportInfo::kSection, key, ini);
        if (!stored || *stored == def)
            return true;
    }
    return WritePrivateProfileString(HTMLExportInfo::kSection, key, value.c_str(), ini);
}

bool WriteKey(const char* key, bool value, bool def, const std::string& ini)
{
    // The explicit strings pick the text overload; a bare literal would convert to bool first and
    // make this function call itself without end.
    return WriteKey(key, std::string(value ? "1" : "0"), std::string(def ? "1" : "0"), ini);
}

bool WriteKey(const char* key, int value, int def, const std::string& ini)
{
    return WriteKey(key, std::to_string(value), std::to_string(def), ini);
}

} // namespace

HTMLExportInfo::HTMLExportInfo(std::string prefix, std::string iniPath)
    : prefix_(prefix.empty() ? "HTML" : std::move(prefix)), iniPath_(std::move(iniPath))
{
    Load();
}

void HTMLExportInfo::SetPrefix(std::string prefix)
{
    // Empty is mapped to the default name before the comparison, so passing it while "HTML" is in
    // use changes nothing.
    if (prefix.empty())
        prefix = "HTML";
    if (prefix == prefix_)
        return;
    prefix_ = std::move(prefix);
    // Reloads every option, so changes not yet saved are lost.
    Load();
}

void HTMLExportInfo::Load()
{
    const std::string& ini = iniPath_;
    includeRecords = ReadBool("IncludeRecords", false, ini);
    // Not read from the file: each load turns it on again.
    includeChart = true;
    includeImagesInRecords = ReadBool("IncludeImagesRecords", true, ini);
    splitTable = ReadBool("SplitTable", false, ini);
    splitTableRows = GetPrivateProfileInt(kSection, "SplitTableRows", 25, ini);
    recordsInSeparateFiles = ReadBool("RecsSeparateFiles", false, ini);
    recordsPerFile = GetPrivateProfileInt(kSection, "NumRecsPerFile", 25, ini);
    keepLinks = ReadBool("KeepLinks", true, ini);
    preserveHtmlCells = ReadBool("PreserveHTMLCells", false, ini);
    use32Style = ReadBool("Use32Style", true, ini);
    useNewStyles = ReadBool("UseNewStyles", false, ini);
    styleName = ReadText("StyleName", ini);
    // A style chosen earlier must not outlive the name just read.
    selectedStyle.reset();
    includeHighlight = ReadBool("IncludeHighlight", true, ini);
    useLargeSubtableText = ReadBool(LargeSubtableTextKey().c_str(), true, ini);
    useHeaderLink = ReadBool("UseHeaderLink", false, ini);
    headerText = ReadText("HeaderText", ini);
    headerLink = ReadText("HeaderLink", ini);
    prologFile = ReadText("PrologFile", ini);
}

bool HTMLExportInfo::Save() const
{
    const std::string& ini = iniPath_;
    bool ok = true;
    // The &= evaluates its right side even after a failure, so one key that can't be written
    // doesn't keep the later ones from being saved.
    ok &= WriteKey("IncludeRecords", includeRecords, false, ini);
    ok &= WriteKey("IncludeImagesRecords", includeImagesInRecords, true, ini);
    ok &= WriteKey("SplitTable", splitTable, false, ini);
    ok &= WriteKey("SplitTableRows", splitTableRows, 25, ini);
    ok &= WriteKey("KeepLinks", keepLinks, true, ini);
    ok &= WriteKey("RecsSeparateFiles", recordsInSeparateFiles, false, ini);
    ok &= WriteKey("NumRecsPerFile", recordsPerFile, 25, ini);
    ok &= WriteKey("Use32Style", use32Style, true, ini);
    ok &= WriteKey("UseNewStyles", useNewStyles, false, ini);
    ok &= WriteKey("StyleName", styleName, std::string(), ini);
    ok &= WriteKey("IncludeHighlight", includeHighlight, true, ini);
    ok &= WriteKey("UseHeaderLink", useHeaderLink, false, ini);
    ok &= WriteKey("HeaderText", headerText, std::string(), ini);
    ok &= WriteKey("HeaderLink", headerLink, std::string(), ini);
    ok &= WriteKey("PrologFile", prologFile, std::string(), ini);
    ok &= WriteKey(LargeSubtableTextKey().c_str(), useLargeSubtableText, true, ini);
    return ok;
}
