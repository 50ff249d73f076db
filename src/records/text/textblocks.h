#pragma once
// Cutting a text into blocks found by their headings, such as the "General Terms: " and
// "Compound Terms: " blocks of an indexing-terms field.

#include <string>
#include <vector>

struct BlockInfo {
    std::string heading; // set by the caller; may be empty (found at the text's start)
    std::string text;    // the result: the block's text, trimmed of blanks
    int position = -1;   // working values of the split
    int end = -1;
};

// The caller lists the blocks in the reverse order of their appearance in the text. Each
// block found runs from just after its heading to the heading of the block that follows it
// in the text (the first listed, last in the text, runs to the end). A block whose heading
// is missing gets an empty text, and so does one whose next heading lies before its own
// (listed out of order).
void SplitTextBlocks(const std::string& text, std::vector<BlockInfo>& blocks);
