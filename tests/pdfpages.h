#pragma once
// The pages of a PDF file as a reader sees them, through poppler's pdfinfo (Debian's
// poppler-utils, installed by scripts/install.sh): a file that is not a complete PDF document
// has no pages.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

struct PdfPage {
    double width = 0; // points
    double height = 0;
    bool Landscape() const { return width > height; }
};

namespace pdfpages_detail {

inline std::string Run(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
            output.append(buffer, n);
        if (pclose(pipe) != 0)
            return {};
    }
    return output;
}

inline std::string Quoted(const std::filesystem::path& path)
{
    std::string quoted = "'";
    for (char c : path.string())
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

} // namespace pdfpages_detail

// Every page of the file with its size, in order; empty when pdfinfo cannot read the file.
inline std::vector<PdfPage> PdfPages(const std::filesystem::path& path)
{
    std::vector<PdfPage> pages;
    const std::string info =
        pdfpages_detail::Run("pdfinfo -f 1 -l 100000 " + pdfpages_detail::Quoted(path) + " 2>/dev/null");
    std::size_t at = 0;
    while ((at = info.find("\nPage ", at)) != std::string::npos) {
        ++at;
        const std::size_t end = info.find('\n', at);
        const std::string line = info.substr(at, end - at);
        int number = 0;
        PdfPage page;
        if (std::sscanf(line.c_str(), "Page %d size: %lf x %lf", &number, &page.width, &page.height) == 3)
            pages.push_back(page);
    }
    return pages;
}

// The page count pdfinfo gives; -1 when it cannot read the file.
inline int PdfPageCount(const std::filesystem::path& path)
{
    const std::string info = pdfpages_detail::Run("pdfinfo " + pdfpages_detail::Quoted(path) + " 2>/dev/null");
    const std::size_t at = info.find("\nPages:");
    if (at == std::string::npos)
        return -1;
    return std::stoi(info.substr(at + 7));
}
