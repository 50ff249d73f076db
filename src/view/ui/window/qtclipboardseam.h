#pragma once
// The chart clipboard on the system clipboard (QClipboard): every rendering of a copy goes
// into one QMimeData, the text as Unicode converted from the chart's Windows-1252 bytes and
// the picture as an image; pasting reads the same back.

#include "view/clipboard/clipboardseam.h"

class QtClipboardSeam : public ClipboardSeam {
public:
    bool Put(const ClipboardData& data) override;
    std::optional<std::string> Get(const std::string& mimeType) override;
    std::optional<QImage> GetPicture() override;
};
