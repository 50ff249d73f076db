/*
 * Answers questions about paths through POSIX calls and deletes files. FileExists sends a plain
 * name straight to stat, and a name with wildcards to a scan of its folder that ends at the first
 * match.
 */
#include "records/files/filehelpers.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <string_view>

namespace {

// unique_ptr skips the deleter for a null pointer, so closedir is not called after a failed
// opendir.
struct DirCloser {
    void operator()(DIR* d) const { closedir(d); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

bool IsOrdinaryFile(const std::string& path)
{
    // stat follows symbolic links, so a link is judged by its target and a dangling one fails.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// "*" matches any run of characters, "?" any one character, as the host's wildcards do.
// Iterative with one resume point, so no pattern takes more than linear time per name.
bool WildcardMatch(std::string_view pattern, std::string_view name)
{
    // starP is the last "*" seen and starN the place in name where the text after it is being
    // tried. On a mismatch that "*" takes one more character. With "a*c" and "abcc", the first "c"
    // matches but leaves a character over, so the match resumes at the second "c" and succeeds.
    std::size_t p = 0, n = 0;
    std::size_t starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // The name is used up here, so what is left of the pattern can only match if it is all stars.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

bool AnyFileMatches(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    // The slash stays on the folder, so "/a*" searches "/" and the entry name can be appended
    // directly below.
    std::string folder = slash == std::string::npos ? "./" : path.substr(0, slash + 1);
    std::string pattern = slash == std::string::npos ? path : path.substr(slash + 1);
    if (folder.find_first_of("*?") != std::string::npos)
        return false; // wildcards stand only in the last part, as with the host's search
    DirHandle dir(::opendir(folder.c_str()));
    if (!dir)
        return false;
    while (const dirent* entry = ::readdir(dir.get())) {
        std::string_view name = entry->d_name;
        if (name.empty() || name.front() == '.')
            continue;
        // The pattern is tested first, which spares a stat call for names that do not match.
        if (WildcardMatch(pattern, name) && IsOrdinaryFile(folder + std::string(name)))
            return true;
    }
    return false;
}

} // namespace

bool FileExists(const char* path)
{
    if (!path || !*path)
        return false;
    std::string p = path;
    std::size_t slash = p.rfind('/');
    // Only the last part is searched for wildcards; with a plain last part, a "*" in a folder name
    // is taken literally.
    std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    if (p.find_first_of("*?", nameStart) != std::string::npos)
        return AnyFileMatches(p);
    return IsOrdinaryFile(p);
}

bool DirectoryExists(const char* path)
{
    if (!path || !*path)
        return false;
    DirHandle dir(::opendir(path));
    return dir != nullptr;
}

bool RemoveFile(const char* path)
{
    if (!path || !*path)
        return false;
    // For a symbolic link, unlink removes the link and leaves its target alone.
    return ::unlink(path) == 0;
}
