#pragma once
// The record layouts the Print dialog offers: the named layouts of the chart's first database
// in their order. An image layout is left out when no visible row of the chart has an image
// cell, and a layout without a name is left out too, except that an unnamed first layout is
// offered as "Default". Each entry keeps the index of its layout, so that the entry chosen
// prints in its own layout even when layouts before it were left out.

#include <string>
#include <vector>

class ChartDoc;

class StyleList {
public:
    struct Entry {
        std::string name;
        int layoutIndex = 0;
    };

    StyleList() = default;
    explicit StyleList(ChartDoc& document);

    const std::vector<Entry>& Entries() const { return entries_; }
    int Count() const { return static_cast<int>(entries_.size()); }
    // The names joined by line feeds.
    std::string Joined() const;
    // The position of the layout named "Image only" (any case); -1 when none is offered.
    int ImageOnlyPosition() const { return imageOnly_; }
    // The layout index of the entry at position; 0 for a position outside the list.
    int LayoutIndex(int position) const;

    // For tests and callers that build the list themselves.
    void Add(std::string name, int layoutIndex);

private:
    std::vector<Entry> entries_;
    int imageOnly_ = -1;
};
