#pragma once
// File and folder tests used before replacing, renaming or backing up files and when
// opening files named on the command line.

// False for a null path. True when path names an ordinary file (a symbolic link to one
// counts); folders and other special files do not. A "*" or "?" in the last part of the path
// makes it a pattern: true when an ordinary file in that folder matches it, hidden files
// (names beginning with ".") left out.
bool FileExists(const char* path);

// True when the folder can be opened for listing.
bool DirectoryExists(const char* path);

// Deletes the file; false for a null path, a folder, or when the deletion fails.
bool RemoveFile(const char* path);
