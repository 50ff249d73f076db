#pragma once
// What the chart view's Copy, Cut and Paste ask of the system clipboard. The chart window
// answers with QClipboard (QtClipboardSeam); tests answer with a clipboard in memory, so that
// two chart views in one test can copy and paste through the same one.

#include <QImage>

#include <map>
#include <optional>
#include <string>

// The renderings by MIME type. The text ones (text/plain and text/html, ClipFormat::kText and
// kHtml) hold UTF-8, as the system clipboard carries Unicode text; every other one holds the
// bytes of its format.
struct ClipboardData {
    std::map<std::string, std::string> formats; // MIME type -> bytes
    std::optional<QImage> picture;
};

class ClipboardSeam {
public:
    virtual ~ClipboardSeam() = default;
    // Replaces what the clipboard holds; false when the clipboard could not be had.
    virtual bool Put(const ClipboardData& data) = 0;
    // The bytes offered under the MIME type; nothing when the type is not offered.
    virtual std::optional<std::string> Get(const std::string& mimeType) = 0;
    // The picture offered; nothing when there is none.
    virtual std::optional<QImage> GetPicture() = 0;
    // Whether the type (or a picture) is offered, without taking the data.
    virtual bool Has(const std::string& mimeType) = 0;
    virtual bool HasPicture() = 0;
};
