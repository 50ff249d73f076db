#include "app/recordview/sectionmarkers.h"

#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <vector>

namespace {

constexpr int kFirstAnchor = 0xE000;
constexpr int kSectionCount = static_cast<int>(std::size(kSectionCodes));

// The section index of a marker "\v<code>\v0" at the start of text, and its length with the
// space that ends its last control word; -1 when there is none.
int MarkerAt(std::string_view text, std::size_t& length)
{
    constexpr std::string_view kOpen = "\\v<";
    constexpr std::string_view kClose = ">\\v0";
    if (text.substr(0, kOpen.size()) != kOpen)
        return -1;
    for (int i = 0; i < kSectionCount; ++i) {
        const std::string_view code = kSectionCodes[i];
        if (text.substr(kOpen.size(), code.size()) != code ||
            text.substr(kOpen.size() + code.size(), kClose.size()) != kClose)
            continue;
        length = kOpen.size() + code.size() + kClose.size();
        const std::string_view after = text.substr(length);
        // "\v0" followed by a digit would be another word; a space after it is its delimiter.
        if (!after.empty() && std::isdigit(static_cast<unsigned char>(after.front())))
            return -1;
        if (!after.empty() && after.front() == ' ')
            ++length;
        return i;
    }
    return -1;
}

} // namespace

std::string MarkSectionAnchors(std::string_view rtf)
{
    std::string marked;
    marked.reserve(rtf.size());
    std::size_t at = 0;
    while (at < rtf.size()) {
        if (rtf[at] != '\\') {
            marked += rtf[at++];
            continue;
        }
        // An escaped backslash is text, never the start of a control word.
        if (at + 1 < rtf.size() && rtf[at + 1] == '\\') {
            marked += "\\\\";
            at += 2;
            continue;
        }
        std::size_t length = 0;
        const int section = MarkerAt(rtf.substr(at), length);
        if (section < 0) {
            marked += rtf[at++];
            continue;
        }
        marked += "\\u" + std::to_string(kFirstAnchor + section) + "?";
        at += length;
    }
    return marked;
}

std::map<std::string, int> TakeSectionAnchors(QTextDocument& document)
{
    struct Anchor {
        int position;
        int section;
    };
    std::vector<Anchor> anchors;
    for (int i = 0; i < kSectionCount; ++i) {
        const QString character(QChar(static_cast<char16_t>(kFirstAnchor + i)));
        for (QTextCursor found = document.find(character); !found.isNull();
             found = document.find(character, found))
            anchors.push_back({found.selectionStart(), i});
    }
    std::sort(anchors.begin(), anchors.end(),
              [](const Anchor& a, const Anchor& b) { return a.position < b.position; });
    // Taken out from the last one back, so that the places before each stay as found.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    for (auto it = anchors.rbegin(); it != anchors.rend(); ++it) {
        QTextCursor cursor(&document);
        cursor.setPosition(it->position);
        cursor.setPosition(it->position + 1, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    document.setUndoRedoEnabled(undo);
    std::map<std::string, int> places;
    for (std::size_t n = 0; n < anchors.size(); ++n) {
        // Each character taken out before an anchor moved it one place back.
        const int place = anchors[n].position - static_cast<int>(n);
        places.emplace(kSectionCodes[anchors[n].section], place);
    }
    return places;
}
