#pragma once
// INI ("profile") files with the semantics of the classic Windows profile functions that the
// settings code relies on: sections and keys match without regard to case, a missing file or
// key gives the default, string reads truncate to the caller's buffer size and return the
// number of characters copied, and writing creates the section or the file as needed.
//
// The path is used as given; a bare file name (no folder) resolves to the user's
// configuration folder ($XDG_CONFIG_HOME/grallix/, else ~/.config/grallix/).
//
// File form: "[section]" headers, "key=value" lines, lines starting with ";" are comments;
// blanks around names and values do not count; LF or CR LF line ends (a rewrite keeps the
// file's own). Only the first section of a name and its first key of a name are read. Files
// are read afresh on every call, so a change by another program is seen at once.

#include <optional>
#include <string>

// Copies the value of key in section (or def, or "" when def is null and there is no value)
// into buffer, at most size - 1 characters, always terminated when size > 0. Returns the
// number of characters copied. Surrounding blanks of the value are dropped; a value in
// matching double or single quotes loses its quotes; a key that is present with an empty
// value gives "" (not def). Trailing blanks of def are dropped.
// A null key lists the section's key names, a null section lists all section names: each
// name ends with a NUL and the list with one more; a list that does not fit is cut, ends with
// two NULs, and the result is size - 2.
int GetPrivateProfileString(const char* section, const char* key, const char* def,
                            char* buffer, int size, const std::string& iniPath);

// The integer value of key: leading blanks, an optional sign and the leading decimal digits
// ("12abc" gives 12); def when the key is missing or its value empty, 0 when the value does not
// start with a number ("no" gives 0).
int GetPrivateProfileInt(const char* section, const char* key, int def,
                         const std::string& iniPath);

// Writes key=value into section, creating the section or the file as needed. A null value
// deletes the key; a null key deletes the whole section. Returns false when the file cannot
// be written (an existing file is replaced only once the new one is complete) and when a
// name or value would not read back as written (a line break in any of them; "=" in a key, or
// a key starting with "[" or ";"), leaving the file untouched.
bool WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const std::string& iniPath);

// Booleans are stored as "1" and "0" and read as integers: any non-zero value is true.
bool GetProfileBool(const char* section, const char* key, bool def, const std::string& iniPath);
bool WriteProfileBool(const char* section, const char* key, bool value,
                      const std::string& iniPath);

// Convenience over GetPrivateProfileString without a length limit: the value, or nothing
// when the key is missing.
std::optional<std::string> ReadProfileValue(const std::string& section, const std::string& key,
                                            const std::string& iniPath);

// The full path a profile path stands for (see above).
std::string ResolveProfilePath(const std::string& iniPath);
