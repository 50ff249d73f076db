#pragma once
// The chart clipboard on the system clipboard (QClipboard): every rendering of a copy goes
// into one QMimeData, the text as Unicode and the picture as an image; pasting reads the same
// back. Text and HTML travel as UTF-8 between the seam and the chart view, which converts
// them to the chart's code page (and counts what it cannot keep).

#include "view/clipboard/clipboardseam.h"

class QtClipboardSeam : public ClipboardSeam {
public:
    bool Put(const ClipboardData& data) override;
    std::optional<std::string> Get(const std::string& mimeType) override;
    std::optional<QImage> GetPicture() override;
    bool Has(const std::string& mimeType) override;
    bool HasPicture() override;
};
