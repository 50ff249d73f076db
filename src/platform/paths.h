#pragma once
// Where the program's files are: its own folder, the user's configuration and data folders,
// and the per-user folder for temporary files and working copies.

#include <filesystem>
#include <string>
#include <string_view>

// The folder of the running executable, from /proc/self/exe (argv0 as the fallback), with a
// trailing '/'. In an installed copy (the executable in <prefix>/bin) the program files lie
// in <prefix>/share/grallix/, and that folder is answered instead.
std::string ProgramDirectoryFromExecutable(const char* argv0);

// $XDG_CONFIG_HOME/grallix or ~/.config/grallix (a relative XDG_CONFIG_HOME is ignored),
// created with mode 0700 when missing. The home folder comes from HOME, else from the
// password database.
std::filesystem::path UserConfigFolder();

// $XDG_DATA_HOME/grallix or ~/.local/share/grallix (a relative XDG_DATA_HOME is ignored):
// where the files the user makes and keeps with the program go. Not created here.
std::filesystem::path UserDataFolder();

// A folder only this user can enter (mode 0700) under the system temporary folder, made on
// first use; raises std::runtime_error when it exists but belongs to someone else or is
// open to others, since working copies must not be readable or replaceable by them.
std::filesystem::path UserTempFolder();

// Creates a new empty file with a unique name "<prefix>XXXXXX<extension>" in UserTempFolder()
// (mkstemp, so no other process can take the name first; mode 0600) and returns its path;
// raises std::runtime_error when no file can be made or when prefix or extension holds a
// '/' or a NUL, which would move the file out of the private folder.
std::filesystem::path MakeUniqueTempFile(std::string_view prefix, std::string_view extension = {});

// The folder that a folder setting of the program names (the template and style folders,
// ".\template", ".\css"): a value beginning with "." is relative to the program directory
// (".\name" and "./name" give the program directory and name, "." alone the program
// directory, any other value beginning with "." is appended whole); any other value is used as
// it stands. Backslashes of settings written on Windows are folder separators.
std::filesystem::path ResolveProgramFolderSetting(const std::string& value,
                                                  const std::filesystem::path& programDirectory);

// The same for a folder setting whose relative values are relative to base whatever their
// form: ResolveProgramFolderSetting's "." forms, and any other relative value appended to
// base; an absolute value is used as it stands.
std::filesystem::path ResolveFolderSettingUnder(const std::string& value,
                                                const std::filesystem::path& base);
