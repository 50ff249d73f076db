#pragma once
// INI ("profile") files with the semantics of the classic Windows profile functions that the
// settings code relies on: sections and keys match without regard to case, a missing file or
// key gives the default, string reads truncate to the caller's buffer size and return the
// number of characters copied, and writing creates the section or the file as needed.
//
// The path is used as given; a bare file name (no folder) resolves to the user's
// configuration folder ($XDG_CONFIG_HOME/grallix/, else ~/.config/grallix/).

#include <optional>
#include <string>

// Copies the value of key in section (or def, or "" when def is null and there is no value)
// into buffer, at most size - 1 characters, always terminated when size > 0. Returns the
// number of characters copied. Surrounding blanks of the value are dropped; a value in
// matching double or single quotes loses its quotes.
int GetPrivateProfileString(const char* section, const char* key, const char* def,
                            char* buffer, int size, const std::string& iniPath);

// The integer value of key: leading blanks, an optional sign and the leading decimal digits
// ("12abc" gives 12); def when the key is missing or its value does not start with a number.
int GetPrivateProfileInt(const char* section, const char* key, int def,
                         const std::string& iniPath);

// Writes key=value into section, creating the section or the file as needed. A null value
// deletes the key; a null key deletes the whole section. Returns false when the file cannot
// be written (an existing file is replaced only once the new one is complete).
bool WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const std::string& iniPath);

// Convenience over GetPrivateProfileString without a length limit: the value, or nothing
// when the key is missing.
std::optional<std::string> ReadProfileValue(const std::string& section, const std::string& key,
                                            const std::string& iniPath);

// The full path a profile path stands for (see above).
std::string ResolveProfilePath(const std::string& iniPath);
