/*
 * Keeps a list of the templates found in the user's folder and the shared folders, and saves
 * templates while keeping list and disk in step. Scanning reads each file once for its key and
 * title and then drops the template; ReadTemplate loads it again from the listed path. Saving
 * changes an entry only after its file is written. Entries live in a std::list, so that pointers
 * given to callers survive the adding of others. The user's folder must be scanned first, since
 * shared templates are checked against what is already listed.
 */
#include "chart/templates/templatelibrary.h"

#include "chart/templates/charttemplate.h"
#include "chart/templates/templatefiles.h"
#include "platform/gxapp.h"
#include "platform/paths.h"
#include "platform/uiservices.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace {

constexpr int kMaxTemplateDir = 1023;
constexpr std::size_t kBaseLength = 8;
// Numbers tried for a name that is taken; the base is cut so that name and number keep to
// eight characters as long as they can.
constexpr int kMaxNameNumber = 9999;

// The one holder behind Instance, Destroy and Exists; it stays null until Instance fills it, and
// Instance after Destroy scans anew.
std::unique_ptr<TemplateLibrary>& TheLibrary()
{
    static std::unique_ptr<TemplateLibrary> library;
    return library;
}

void ReportTemplateProblem(const std::string& text)
{
    MessageBoxRequest request;
    request.caption = "Template Read";
    request.text = text;
    request.buttons = MessageButtons::Ok;
    request.icon = MessageIcon::None;
    UserInterface().ShowMessageBox(request);
}

} // namespace

TemplateFolders ApplicationTemplateFolders()
{
    gxApp* app = gxApp::Instance();
    if (!app)
        return {};
    // One character more than the longest value, for the terminating zero; the string is then cut
    // to the length returned.
    std::string buffer(kMaxTemplateDir + 1, '\0');
    const int length = app->GetSiteProfileString("Preferences", "TemplateDir", ".\\template",
                                                 buffer.data(), kMaxTemplateDir + 1);
    buffer.resize(static_cast<std::size_t>(std::max(length, 0)));
    // This copy with forward slashes serves to recognise a leading slash or backslash. The default
    // ".\template" becomes "./template", is relative, and goes on to the resolver in its original
    // spelling.
    std::string absolute = buffer;
    std::replace(absolute.begin(), absolute.end(), '\\', '/');
    if (!absolute.empty() && absolute[0] == '/')
        return {absolute, {}};
    // A relative folder would be written beside the program, which an installed copy shares
    // with every user and cannot write: the user's templates live in the user's data folder.
    const std::filesystem::path own = UserDataFolder();
    TemplateFolders folders;
    folders.shared.push_back(ResolveFolderSettingUnder(buffer, app->ProgramDirectory()));
    // Without a user data folder the program's folder is the user's as well. The two are then
    // equal and the shared list is emptied below, so its templates are listed once and can be
    // replaced.
    folders.own = own.empty() ? folders.shared.front() : ResolveFolderSettingUnder(buffer, own);
    if (folders.own.lexically_normal() == folders.shared.front().lexically_normal())
        folders.shared.clear();
    return folders;
}

TemplateLibrary::TemplateLibrary(std::filesystem::path folder) : folder_(std::move(folder))
{
    Scan();
}

TemplateLibrary::TemplateLibrary(std::filesystem::path folder,
                                 std::vector<std::filesystem::path> sharedFolders)
    : folder_(std::move(folder)), sharedFolders_(std::move(sharedFolders))
{
    Scan();
}

TemplateLibrary* TemplateLibrary::Instance()
{
    auto& library = TheLibrary();
    if (!library) {
        TemplateFolders folders = ApplicationTemplateFolders();
        library = std::make_unique<TemplateLibrary>(std::move(folders.own), std::move(folders.shared));
    }
    return library.get();
}

void TemplateLibrary::Destroy() { TheLibrary().reset(); }

bool TemplateLibrary::Exists() { return TheLibrary() != nullptr; }

// Clearing the list ends the life of every entry, so pointers from GetTemplatesFor or Find do not
// outlast a scan.
bool TemplateLibrary::Scan()
{
    entries_.clear();
    ScanFolder(folder_, false);
    for (const std::filesystem::path& folder : sharedFolders_)
        ScanFolder(folder, true);
    return !entries_.empty();
}

void TemplateLibrary::ScanFolder(const std::filesystem::path& folder, bool shared)
{
    std::error_code error;
    std::vector<std::filesystem::path> files;
    // With the error code a missing or unreadable folder does not throw; it simply lists nothing.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error))
        if (it->is_regular_file(error))
            files.push_back(it->path());
    // Directory order is unspecified. Sorting fixes the list order, and with it which of several
    // templates with the same key and title Find returns.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        TemplateReadResult read = ReadBinaryTemplate(file);
        bool textForm = false;
        // A damaged binary file counts as binary and is not tried as text; its problem is reported
        // below. A file of neither form has no problem text and is passed over silently.
        if (!read.ofThisForm) {
            read = ReadTextTemplate(file);
            textForm = true;
        }
        if (!read.problem.empty())
            ReportTemplateProblem(read.problem);
        if (!read.chartTemplate)
            continue;
        // This also drops a shared template that repeats an earlier shared one. In the user's own
        // folder such duplicates are all listed.
        if (shared && Find(read.chartTemplate->GetDatabase(), read.chartTemplate->GetTitle()))
            continue;
        entries_.push_back({read.chartTemplate->GetDatabase(), read.chartTemplate->GetTitle(),
                            file, textForm, shared});
    }
}

// The pointers stay good while other entries are added or removed, but not after a new scan or
// once SaveTemplate replaces a shared entry.
std::vector<const CTCdbase_entry*> TemplateLibrary::GetTemplatesFor(const char* key) const
{
    std::vector<const CTCdbase_entry*> found;
    if (!key)
        return found;
    for (const CTCdbase_entry& entry : entries_)
        if (entry.databaseKey == key)
            found.push_back(&entry);
    return found;
}

const CTCdbase_entry* TemplateLibrary::Find(const std::string& key, const std::string& title) const
{
    for (const CTCdbase_entry& entry : entries_)
        if (entry.databaseKey == key && entry.title == title)
            return &entry;
    return nullptr;
}

std::unique_ptr<ChartTemplate> TemplateLibrary::ReadTemplate(const CTCdbase_entry* entry) const
{
    if (!entry)
        return nullptr;
    TemplateReadResult read =
        entry->textForm ? ReadTextTemplate(entry->path) : ReadBinaryTemplate(entry->path);
    if (!read.chartTemplate) {
        // The problem text is empty when the file is gone or no longer has the form noted in the
        // entry, so a message is made up here.
        ReportTemplateProblem(read.problem.empty()
                                  ? "The template \"" + entry->title + "\" cannot be read from " +
                                        entry->path.string() + "."
                                  : read.problem);
        return nullptr;
    }
    return std::move(read.chartTemplate);
}

// A listed path counts even when its file has vanished, since two entries must not share a path:
// entries are compared by path alone. symlink_status does not follow links, so a dangling link
// also takes its name.
bool TemplateLibrary::IsTaken(const std::filesystem::path& path) const
{
    for (const CTCdbase_entry& entry : entries_)
        if (entry.path == path)
            return true;
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

std::optional<std::filesystem::path>
TemplateLibrary::MakeTemplateFileName(const ChartTemplate& chartTemplate) const
{
    // Up to four characters of the key come first, then letters and digits of the title up to
    // eight in all: key "abcd" and title "My Chart" give "abcdMyCh.ctt". A key "a/b" starts the
    // name with "a_b".
    std::string base = chartTemplate.GetDatabase().substr(0, 4);
    for (char c : chartTemplate.GetTitle()) {
        if (base.size() >= kBaseLength)
            break;
        if (std::isalnum(static_cast<unsigned char>(c)))
            base += c;
    }
    // Only letters and digits of the title, and the key's first characters made safe, go into
    // a file name: no folder separator can come from a template.
    for (char& c : base)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '%' && c != '_' && c != '-')
            c = '_';
    std::filesystem::path path = folder_ / (base + ".ctt");
    for (int number = 1; IsTaken(path); ++number) {
        if (number > kMaxNameNumber)
            return std::nullopt;
        const std::string digits = std::to_string(number);
        // The number takes its room from the end of the base. When "abcdMyCh" is taken, 1 gives
        // "abcdMyC1" and 10 gives "abcdMy10". With four digits at most, at least four characters
        // of a full base remain.
        const std::size_t keep =
            digits.size() < kBaseLength ? std::min(base.size(), kBaseLength - digits.size()) : 0;
        path = folder_ / (base.substr(0, keep) + digits + ".ctt");
    }
    return path;
}

int TemplateLibrary::WriteTemplateFile(const ChartTemplate& chartTemplate,
                                       const std::filesystem::path& path)
{
    std::error_code error;
    if (!std::filesystem::is_directory(folder_, error)) {
        std::filesystem::create_directories(folder_, error);
        // The folder is tested again because create_directories also returns false when there was
        // nothing to create.
        if (!std::filesystem::is_directory(folder_, error))
            return kNoFolder;
    }
    return WriteBinaryTemplate(chartTemplate, path) ? kSaved : kWriteFailed;
}

int TemplateLibrary::SaveNewTemplate(const ChartTemplate& chartTemplate)
{
    // Shared entries count here too, which is why SaveTemplate takes a shared entry off the list
    // before it calls this method.
    if (Find(chartTemplate.GetDatabase(), chartTemplate.GetTitle()))
        return kExists;
    const std::optional<std::filesystem::path> path = MakeTemplateFileName(chartTemplate);
    if (!path)
        return kNoFileName;
    if (const int result = WriteTemplateFile(chartTemplate, *path); result != kSaved)
        return result;
    // The entry is listed only once its file exists, and as one of the user's own, since shared
    // keeps its default of false.
    entries_.push_back({chartTemplate.GetDatabase(), chartTemplate.GetTitle(), *path, false});
    return kSaved;
}

int TemplateLibrary::SaveTemplate(const ChartTemplate& chartTemplate, const CTCdbase_entry* entry)
{
    if (!entry)
        entry = Find(chartTemplate.GetDatabase(), chartTemplate.GetTitle());
    if (!entry)
        return SaveNewTemplate(chartTemplate);
    // Entries are equal when their paths are, so a copy of an entry finds the listed one as well.
    // An entry that is not listed leads to a new template.
    auto it = std::find(entries_.begin(), entries_.end(), *entry);
    if (it == entries_.end())
        return SaveNewTemplate(chartTemplate);
    if (it->shared) {
        // A shipped or site template is never changed: the user's own copy takes its place.
        const CTCdbase_entry sharedEntry = *it;
        // The erased entry would otherwise make SaveNewTemplate answer kExists. Its copy goes back
        // to the same place if saving fails; the list iterator next stays valid throughout. A
        // pointer to the shared entry does not outlive this step in either case.
        const auto next = entries_.erase(it);
        const int result = SaveNewTemplate(chartTemplate);
        if (result != kSaved)
            entries_.insert(next, sharedEntry);
        return result;
    }
    if (!it->textForm) {
        const int result = WriteTemplateFile(chartTemplate, it->path);
        // The file keeps its name even when the title changed. Key and title follow only after a
        // successful write, so that the list still matches the old file after a failure.
        if (result == kSaved) {
            it->databaseKey = chartTemplate.GetDatabase();
            it->title = chartTemplate.GetTitle();
        }
        return result;
    }
    // A text template is saved anew in binary form under a file name of its own. The entry
    // stays the same object throughout (callers keep pointers to it) and takes the new file
    // only once it is written; until then it names the text template, which stays.
    const CTCdbase_entry* same = Find(chartTemplate.GetDatabase(), chartTemplate.GetTitle());
    // Finding the entry itself is no conflict; another entry with the new key and title is.
    if (same && !(*same == *it))
        return kExists;
    // The text file is still listed, so its path counts as taken and the new file cannot overwrite
    // it.
    const std::optional<std::filesystem::path> path = MakeTemplateFileName(chartTemplate);
    if (!path)
        return kNoFileName;
    if (const int result = WriteTemplateFile(chartTemplate, *path); result != kSaved)
        return result;
    // Kept before the entry takes its new path, as the text file is removed last, when the binary
    // one is complete. If the removal fails, the save still counts as done.
    const std::filesystem::path textPath = it->path;
    it->databaseKey = chartTemplate.GetDatabase();
    it->title = chartTemplate.GetTitle();
    it->path = *path;
    it->textForm = false;
    std::error_code error;
    std::filesystem::remove(textPath, error);
    return kSaved;
}
