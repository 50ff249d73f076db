/*
 * Reads a template file in either of its two forms and writes the binary one. Each reader loads
 * the whole file, checks its opening, and only then sets ofThisForm, so a caller can try the other
 * form when it stays false. From there on a fault is reported through the problem text, and the
 * template is handed over only when the whole reading succeeded. Writing goes through memory
 * first, so that the target is touched only with complete content.
 */
#include "chart/templates/templatefiles.h"

#include "chart/templates/charttemplate.h"
#include "platform/atomicfile.h"
#include "platform/pstream.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace {

// Without the terminating zero that sizeof counts: 13 - 1 = 12 bytes.
constexpr std::size_t kMarkerLength = sizeof kBinaryTemplateMarker - 1;
constexpr std::size_t kMaxTextPiece = 255;
constexpr std::size_t kMaxTextTag = 31;

// False for a missing, unreadable or oversized file, which both readers treat as a file not of
// their form and without a problem text.
bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > kMaxTemplateFileSize)
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Keeps only what was really read, in case the file became shorter after its size was taken.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return true;
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The lines of the text form as the template reader takes them: pieces of at most 255
// characters, each cut at its first CR or LF.
std::vector<std::string> TextPieces(const std::string& bytes)
{
    // A line of 600 characters gives pieces of 255, 255 and 90. Each piece counts as one line in
    // the numbers of the error messages.
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        const bool lastLine = end == std::string::npos;
        if (lastLine)
            end = bytes.size();
        std::string_view line(bytes.data() + start, end - start);
        // The body runs at least once, so an empty line still gives an empty piece and the
        // numbering of the lines after it holds.
        do {
            std::string_view piece = line.substr(0, kMaxTextPiece);
            line.remove_prefix(piece.size());
            pieces.emplace_back(piece.substr(0, piece.find_first_of("\r\n")));
        } while (!line.empty());
        // After a last line without LF this lies past the end and stops the loop. A file that ends
        // in LF gives no extra empty piece.
        start = end + 1;
    }
    return pieces;
}

// The format must take an int and then a string, in that order; text beyond 1023 characters is
// cut.
std::string Format(const char* format, int line, const std::string& path)
{
    char buffer[1024];
    std::snprintf(buffer, sizeof buffer, format, line, path.c_str());
    return buffer;
}

bool SetColumns(ChartTemplate& chartTemplate, const std::string& value, int line,
                const std::string& path, std::string& problem)
{
    // A later columns line replaces the columns of an earlier one instead of adding to them.
    chartTemplate.SetColumnCount(0);
    std::istringstream words(value);
    std::string tag;
    while (words >> tag) {
        TemplateColumn column;
        if (tag[0] == '*') {
            column.starred = true;
            tag.erase(0, 1);
        }
        // The star is gone by now and does not count: "*" followed by 31 characters is accepted.
        if (tag.size() > kMaxTextTag) {
            problem = "The column " + tag.substr(0, kMaxTextTag) + "... on line " +
                      std::to_string(line) + " of " + path + " is longer than 31 characters.";
            return false;
        }
        column.tag = tag;
        column.storedWord = 0;
        chartTemplate.AddColumn(std::move(column));
        // Checked after adding, so 4096 columns pass and the next one is refused.
        if (static_cast<std::size_t>(chartTemplate.GetColumnCount()) > ChartTemplate::kMaxColumns) {
            problem = Format("Too many columns on line %d of %s.", line, path);
            return false;
        }
    }
    return true;
}

} // namespace

TemplateReadResult ReadBinaryTemplate(const std::filesystem::path& path)
{
    TemplateReadResult result;
    std::string bytes;
    // A file shorter than the marker compares unequal and is left for the text reader.
    if (!ReadWholeFile(path, bytes) || bytes.compare(0, kMarkerLength, kBinaryTemplateMarker) != 0)
        return result;
    result.ofThisForm = true;
    std::istringstream in(bytes.substr(kMarkerLength));
    ipstream is(in);
    try {
        // Zero is refused, but a larger count is not: only the first template is read.
        const std::uint16_t count = is.readU16();
        if (is.fail() || count == 0) {
            result.problem = "The template file " + path.string() + " holds no template.";
            return result;
        }
        auto chartTemplate = std::make_unique<ChartTemplate>();
        is.readObject(*chartTemplate);
        if (is.fail())
            throw XStreamError("cut off");
        result.chartTemplate = std::move(chartTemplate);
    } catch (const XStreamError& error) {
        result.problem = "The template file " + path.string() + " is damaged (" + error.what() +
                         ") and cannot be read.";
    }
    return result;
}

TemplateReadResult ReadTextTemplate(const std::filesystem::path& path)
{
    TemplateReadResult result;
    std::string bytes;
    if (!ReadWholeFile(path, bytes))
        return result;
    const std::vector<std::string> lines = TextPieces(bytes);
    if (lines.empty() || lines[0] != kTextTemplateHeader)
        return result;
    result.ofThisForm = true;
    const std::string name = path.string();
    auto chartTemplate = std::make_unique<ChartTemplate>();
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const int number = static_cast<int>(i) + 1;
        if (line.find_first_not_of(" \t\r\n\v\f") == std::string::npos)
            continue;
        // The split is at the first equals sign, so "title=a=b" gives the title "a=b". The key is
        // compared without regard to case but with its blanks, so " db" is an unknown item.
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) {
            result.problem = Format("Missing = on line %d of %s.", number, name);
            return result;
        }
        const std::string key = line.substr(0, equals);
        const std::string value = line.substr(equals + 1);
        const std::string lower = Lower(key);
        if (lower == "db") {
            chartTemplate->SetDatabase(value.c_str());
        } else if (lower == "title") {
            chartTemplate->SetTitle(value.c_str());
        } else if (lower == "defaultquery") {
            // An empty value sets a query that is present but empty; only a file without this key
            // leaves it absent.
            chartTemplate->SetDefaultQuery(value.c_str());
        } else if (lower == "initialsearch") {
            chartTemplate->SetInitialSearch(value.c_str());
        } else if (lower == "columns") {
            if (!SetColumns(*chartTemplate, value, number, name, result.problem))
                return result;
        } else {
            char buffer[1024];
            std::snprintf(buffer, sizeof buffer, "Unknown item %s on line %d of %s.", key.c_str(),
                          number, name.c_str());
            result.problem = buffer;
            return result;
        }
    }
    result.chartTemplate = std::move(chartTemplate);
    return result;
}

bool WriteBinaryTemplate(const ChartTemplate& chartTemplate, const std::filesystem::path& path)
{
    // A value that does not fit its stored field throws while this buffer is filled, before the
    // file on disk is touched.
    std::ostringstream out;
    opstream os(out);
    try {
        os.writeBytes(kBinaryTemplateMarker, kMarkerLength);
        os.writeU16(1);
        os.writeObject(chartTemplate);
    } catch (const XStreamError&) {
        return false;
    }
    if (!os.good())
        return false;
    return WriteFileAtomically(path, out.str());
}
