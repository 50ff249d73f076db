#pragma once
// The two forms of a template file. The binary form (read and written): the 12 bytes
// "Vorlin:CHTMP", the number of templates (1, 16 bits) and the ChartTemplate as a persistent
// object. The text form (read only): the line "Vorlin Grallix Template", then lines
// "key=value" with the keys db, title, defaultquery, initialsearch and columns (tags separated
// by white space, "*" marking a starred one).

#include <filesystem>
#include <memory>
#include <string>

class ChartTemplate;

inline constexpr const char kBinaryTemplateMarker[] = "Vorlin:CHTMP";
inline constexpr const char* kTextTemplateHeader = "Vorlin Grallix Template";
// Templates are small; a larger file is no template and is not read into memory.
inline constexpr std::uintmax_t kMaxTemplateFileSize = 4 * 1024 * 1024;

// What reading a file gave: a template, not a template of that form, or a file of that form
// that is damaged (with the reason, for the user).
struct TemplateReadResult {
    std::unique_ptr<ChartTemplate> chartTemplate;
    bool ofThisForm = false;
    std::string problem;
};

TemplateReadResult ReadBinaryTemplate(const std::filesystem::path& path);
TemplateReadResult ReadTextTemplate(const std::filesystem::path& path);
// Writes the binary form, replacing the file only once the new one is complete; false when
// it could not be written.
bool WriteBinaryTemplate(const ChartTemplate& chartTemplate, const std::filesystem::path& path);
