#pragma once
// The template library: every template of the template folders, listed by database key when
// the program starts, read, saved and replaced on demand. One per process.
//
// [Preferences] TemplateDir (a site setting, default ".\template") names the folder. A
// relative value names a folder of the user's own data folder (UserDataFolder), where the
// user's templates are written and read, and the folder of the same name in the program
// directory, whose shipped and site templates are listed too but never written: an
// installed program's folder is shared and read-only. An absolute value names the one folder
// for both.

#include <filesystem>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ChartTemplate;

// One listed template.
struct CTCdbase_entry {
    std::string databaseKey;
    std::string title;
    std::filesystem::path path;
    bool textForm = false;
    // A shipped or site template of a shared folder: replacing it saves the user's own copy.
    bool shared = false;

    bool operator==(const CTCdbase_entry& other) const { return path == other.path; }
};

class TemplateLibrary {
public:
    // Results of saving.
    static constexpr int kSaved = 0;
    static constexpr int kExists = 2;        // a template of that key and title exists
    static constexpr int kNoFolder = 5;      // the folder is missing and cannot be made
    static constexpr int kWriteFailed = 6;   // the file could not be written
    static constexpr int kNoFileName = 7;    // every file name for it is taken

    // The library of the folder, scanned at once.
    explicit TemplateLibrary(std::filesystem::path folder);
    // The library of the user's folder (read and written) and of shared folders, listed after
    // it and only read; a shared template with the key and title of one listed before it is
    // left out, since the user's own copy takes its place.
    TemplateLibrary(std::filesystem::path folder, std::vector<std::filesystem::path> sharedFolders);

    // The process-wide library of the application's template folder, made and scanned on
    // the first call; Destroy deletes it at shut-down.
    static TemplateLibrary* Instance();
    static void Destroy();
    // Whether the process-wide library has been made and not destroyed since.
    static bool Exists();

    // The folder templates are written to.
    const std::filesystem::path& Folder() const { return folder_; }
    const std::vector<std::filesystem::path>& SharedFolders() const { return sharedFolders_; }
    // Lists every regular file of the folders that is a template, binary form first; text
    // templates with a fault and damaged binary ones are reported ("Template Read") and left
    // out. True when at least one template is listed.
    bool Scan();
    const std::list<CTCdbase_entry>& Entries() const { return entries_; }
    // The entries of the key (case-sensitive), in list order; the list does not own them.
    std::vector<const CTCdbase_entry*> GetTemplatesFor(const char* key) const;
    const CTCdbase_entry* Find(const std::string& key, const std::string& title) const;

    // The entry's template; null, after a message, when the file is gone or cannot be read.
    std::unique_ptr<ChartTemplate> ReadTemplate(const CTCdbase_entry* entry) const;
    int SaveNewTemplate(const ChartTemplate& chartTemplate);
    // Replaces the template of the entry (or of the template's key and title); a text
    // template is saved anew in binary form and its text file removed.
    int SaveTemplate(const ChartTemplate& chartTemplate, const CTCdbase_entry* entry);
    // The path of a new template's file: up to eight characters from the key and the title,
    // numbered when the name is taken by a listed template or an existing file.
    std::optional<std::filesystem::path> MakeTemplateFileName(const ChartTemplate& chartTemplate) const;
    int WriteTemplateFile(const ChartTemplate& chartTemplate, const std::filesystem::path& path);

private:
    bool IsTaken(const std::filesystem::path& path) const;
    void ScanFolder(const std::filesystem::path& folder, bool shared);

    std::filesystem::path folder_;
    std::vector<std::filesystem::path> sharedFolders_;
    std::list<CTCdbase_entry> entries_;
};

// The template folders that [Preferences] TemplateDir of the running application names.
struct TemplateFolders {
    std::filesystem::path own;                  // the user's: read and written
    std::vector<std::filesystem::path> shared;  // the program directory's: only read
};
TemplateFolders ApplicationTemplateFolders();
