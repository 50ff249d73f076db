#pragma once
// The style sheets the HTML export can copy into a page: plain text files in the style folder
// ([Preferences] StyleDir, a site setting; default the "css" folder beside the program), each
// described by its first line ("/*Description: Blue tables */").

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class HTMLStyle {
public:
    // Reads the description from the file's first line.
    explicit HTMLStyle(std::filesystem::path path);

    const std::string& GetName() const { return name_; }               // file name, no extension
    const std::string& GetDescription() const { return description_; } // empty when none
    const std::filesystem::path& GetPath() const { return path_; }
    // What the export dialog's Style box shows: the name, " - " and the description.
    std::string DisplayText() const;

private:
    std::string name_;
    std::string description_;
    std::filesystem::path path_;
};

// The entry of the Style box that carries no style.
inline constexpr const char* kNoStyleSheetEntry = "Vorlin Original - no style sheet";

class HTMLStyleList {
public:
    // Every regular file of the folder, by name.
    explicit HTMLStyleList(const std::filesystem::path& folder);
    // The folder named by [Preferences] StyleDir of the running application.
    HTMLStyleList();

    const std::vector<std::shared_ptr<const HTMLStyle>>& Styles() const { return styles_; }
    // The Style box's entries in order, the "no style sheet" entry first, and the index of the
    // entry of the style named storedName (ignoring case), else 0.
    std::vector<std::string> StyleBoxEntries() const;
    int StyleBoxSelection(const std::string& storedName) const;
    // The style of a Style box entry; null for the first entry or an index out of range.
    std::shared_ptr<const HTMLStyle> StyleOfEntry(int index) const;

private:
    std::vector<std::shared_ptr<const HTMLStyle>> styles_;
};
