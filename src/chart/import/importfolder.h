#pragma once
// The folder in which the Import file dialog starts, and the folder remembered after an
// import ([Paths] of the INI file):
//   ImportPathHow 0 (default): start in the current folder; remember each imported file's
//                 folder as ImportPath and set ImportPathHow to 1;
//   ImportPathHow 1: start in ImportPath; remember as with 0;
//   ImportPathHow 2 or more: start in ImportPath, which is never rewritten.
// An ImportPath that is empty or no readable folder counts as ImportPathHow 0.

#include <filesystem>
#include <string>

// The folder the dialog starts in; empty for the current folder.
std::filesystem::path ImportStartFolder(const std::string& iniPath);

// After the user chose importedFile: remembers its folder when the setting allows. A folder
// too long to be read back whole (more than 256 characters) is not written.
void RememberImportFolder(const std::string& iniPath, const std::filesystem::path& importedFile);
