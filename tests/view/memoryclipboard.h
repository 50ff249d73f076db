#pragma once
// The system clipboard in memory, for the chart view's Copy, Cut and Paste in tests: two views
// of one test share it as two charts share the real one. A failing clipboard refuses every copy.

#include "view/clipboard/clipboardseam.h"

#include <optional>
#include <string>

class MemoryClipboard : public ClipboardSeam {
public:
    bool Put(const ClipboardData& put) override
    {
        if (failing)
            return false;
        data = put;
        return true;
    }
    std::optional<std::string> Get(const std::string& type) override
    {
        const auto found = data.formats.find(type);
        return found == data.formats.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    std::optional<QImage> GetPicture() override { return data.picture; }
    bool Has(const std::string& type) override { return data.formats.count(type) != 0; }
    bool HasPicture() override { return data.picture.has_value(); }
    // Only the given rendering stays, as when another program put it there.
    void KeepOnly(const std::string& type)
    {
        const std::string kept = data.formats.at(type);
        data = {};
        data.formats[type] = kept;
    }

    ClipboardData data;
    bool failing = false;
};
