#pragma once
// A section of a record layout: items grouped under a title, marked in the record text by a
// hidden code before the section's first shown item.

#include <cstdint>
#include <string>

class SectionInfo {
public:
    SectionInfo() = default;
    // Copies title, code and number; the shown flag belongs to one rendering and is cleared.
    SectionInfo(const SectionInfo& other) : title(other.title), code(other.code), number(other.number) {}
    SectionInfo& operator=(const SectionInfo&) = delete;

    std::string title;
    std::string code;   // written as a hidden marker before the section's first shown item
    bool shown = false; // set once the marker is written; cleared for every record
    std::int32_t number = 0; // 1-based position in its layout once written or read, 0 before
};
