/*
 * Turns the files of a folder into a sorted list of styles and maps them to the entries of a
 * selection box. The default constructor resolves the folder from the settings and hands it to the
 * other one, where each HTMLStyle reads its own description. Entry 0 means no style, so the style
 * at position i is entry i + 1; the three entry methods must agree on that shift.
 */
#include "export/html/htmlstyle.h"

#include "platform/gxapp.h"
#include "platform/paths.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>

namespace {

// Keeps a file without line breaks from being read whole for its description.
constexpr std::size_t kMaxFirstLine = 499;
constexpr int kMaxStyleDir = 1023;

bool StartsWithIgnoringCase(const std::string& text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

// A file that cannot be opened, or whose first line lacks the marker, gives an empty description,
// and DisplayText then shows the name alone.
std::string ReadDescription(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::string line;
    char c = 0;
    while (line.size() < kMaxFirstLine && in.get(c) && c != '\n' && c != '\r')
        line += c;
    constexpr std::string_view marker = "/*Description:";
    if (!StartsWithIgnoringCase(line, marker))
        return {};
    std::string description = line.substr(marker.size());
    // When nothing but blanks is left, the search gives npos and the erase empties the string.
    description.erase(0, description.find_first_not_of(' '));
    if (const auto end = description.find("*/"); end != std::string::npos)
        description.erase(end);
    return description;
}

std::string FoldCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

// Members are initialised in the order of their declaration; path_ has to stay last, because the
// move empties the path the other two read.
HTMLStyle::HTMLStyle(std::filesystem::path path)
    : name_(path.stem().string()), description_(ReadDescription(path)), path_(std::move(path))
{
}

std::string HTMLStyle::DisplayText() const
{
    return description_.empty() ? name_ : name_ + " - " + description_;
}

HTMLStyleList::HTMLStyleList(const std::filesystem::path& folder)
{
    std::error_code error;
    std::vector<std::filesystem::path> files;
    // With the error_code overloads a missing or unreadable folder gives an empty list instead of
    // an exception.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_regular_file(error))
            files.push_back(it->path());
    }
    // Listed by name, so that the Style box is the same on every machine.
    std::sort(files.begin(), files.end());
    for (auto& file : files)
        styles_.push_back(std::make_shared<const HTMLStyle>(std::move(file)));
}

namespace {

// Without a running application the path is empty, and so is the list built from it.
std::filesystem::path ApplicationStyleFolder()
{
    gxApp* app = gxApp::Instance();
    if (!app)
        return {};
    std::string buffer(kMaxStyleDir + 1, '\0');
    const int length = app->GetSiteProfileString("Preferences", "StyleDir", ".\\css",
                                                 buffer.data(), kMaxStyleDir + 1);
    // Cuts the zero padding off behind the text; a negative length counts as empty.
    buffer.resize(static_cast<std::size_t>(std::max(length, 0)));
    return ResolveProgramFolderSetting(buffer, app->ProgramDirectory());
}

} // namespace

HTMLStyleList::HTMLStyleList() : HTMLStyleList(ApplicationStyleFolder()) {}

std::vector<std::string> HTMLStyleList::StyleBoxEntries() const
{
    std::vector<std::string> entries{kNoStyleSheetEntry};
    for (const auto& style : styles_)
        entries.push_back(style->DisplayText());
    return entries;
}

// Where two names differ only in case, the first in the sorted list wins.
int HTMLStyleList::StyleBoxSelection(const std::string& storedName) const
{
    const std::string wanted = FoldCase(storedName);
    for (std::size_t i = 0; i < styles_.size(); ++i)
        if (FoldCase(styles_[i]->GetName()) == wanted)
            return static_cast<int>(i) + 1;
    return 0;
}

std::shared_ptr<const HTMLStyle> HTMLStyleList::StyleOfEntry(int index) const
{
    if (index < 1 || index > static_cast<int>(styles_.size()))
        return nullptr;
    return styles_[static_cast<std::size_t>(index) - 1];
}
