/*
 * Finds every heading first, then derives each block's range from the headings' positions and
 * copies the trimmed ranges out.
 */
#include "records/text/textblocks.h"

#include "records/text/stringeditor.h"

void SplitTextBlocks(const std::string& text, std::vector<BlockInfo>& blocks)
{
    std::string scratch = text;
    StringEditor editor(scratch);
    for (BlockInfo& b : blocks)
        b.position = editor.FindPattern(b.heading, 0);

    int previousHeading = -1;
    for (BlockInfo& b : blocks) {
        if (b.position < 0)
            continue;
        // In "A: x B: y" with "B: " listed before "A: ", B is found at 5 and gets end -1 and
        // position 8; A gets end 5 and position 3, so its text is "x". A missing heading leaves
        // previousHeading alone.
        b.end = previousHeading;
        previousHeading = b.position;
        b.position += static_cast<int>(b.heading.size());
    }

    for (BlockInfo& b : blocks) {
        b.text.clear();
        if (b.position < 0)
            continue;
        std::size_t from = static_cast<std::size_t>(b.position);
        std::size_t to = b.end < 0 ? text.size() : static_cast<std::size_t>(b.end);
        if (to < from)
            continue;
        b.text = text.substr(from, to - from);
        StringEditor trim(b.text);
        trim.TrimLeft(" ");
        trim.TrimRight(" ");
    }
}
