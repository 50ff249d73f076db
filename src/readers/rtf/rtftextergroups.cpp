// The RTF texter's groups: skipping them, the document header with its info group and font
// table, and the text of a group.

#include "readers/rtf/rtftexter.h"

#include <array>
#include <string_view>

namespace {

// Groups of the document's header (and of its page furniture) that hold no text of the
// transcript. A group that starts with another control word already belongs to the body.
constexpr std::array<std::string_view, 30> kHeaderDestinations{
    "fonttbl",   "colortbl",  "stylesheet", "info",        "filetbl",    "revtbl",
    "listtable", "listoverridetable", "rsidtbl", "generator", "mmathPr",  "xmlnstbl",
    "pgdsctbl",  "latentstyles", "themedata", "colorschememapping", "datastore", "upr",
    "fchars",    "lchars",    "docvar",     "header",      "headerl",    "headerr",
    "headerf",   "footer",    "footerl",    "footerr",     "footerf",    "template",
};

} // namespace

bool RTFTexter::IsHeaderDestination(const RTFToken& token)
{
    if (token.type != RTFToken::kControlWord)
        return false;
    for (const std::string_view word : kHeaderDestinations) {
        if (token.name == word)
            return true;
    }
    return false;
}

bool RTFTexter::SkipGroup(int depth)
{
    while (depth > 0) {
        if (!ReadToken(false))
            return false;
        if (token_.type == RTFToken::kGroupStart)
            ++depth;
        else if (token_.type == RTFToken::kGroupEnd)
            --depth;
    }
    return true;
}

bool RTFTexter::ReadHeader()
{
    if (!ReadToken(true) || token_.type != RTFToken::kGroupStart)
        return false;
    if (!ReadToken(true) || !token_.IsWord("rtf") || token_.number != 1)
        return false;
    // The character set comes next; Word puts other document words before it.
    for (;;) {
        if (!ReadToken(true) || token_.type != RTFToken::kControlWord)
            return false;
        if (token_.IsWord("ansi"))
            break;
    }

    // The first body item starts after the last header token; blanks before the first text
    // belong to it.
    long start = buffer_.Position();
    const auto beginBodyAt = [this](long offset) {
        Reposition(offset);
        kind_ = kEnd;
        Next();
        bodyStart_ = itemStart_;
        return true;
    };
    while (ReadToken(true)) {
        switch (token_.type) {
        case RTFToken::kParagraphBreak:
        case RTFToken::kText:
            return beginBodyAt(start);
        case RTFToken::kControlWord:
            if (token_.IsWord("tab") || token_.IsWord("cell"))
                return beginBodyAt(start); // words that stand for text
            break;
        case RTFToken::kGroupStart:
            if (!ReadToken(true))
                return false;
            if (token_.IsWord("info")) {
                ReadInfoGroup();
            } else if (token_.IsWord("fonttbl")) {
                ScanFontTable();
            } else if (token_.type == RTFToken::kParagraphBreak ||
                       token_.type == RTFToken::kText || token_.type == RTFToken::kSpace) {
                return beginBodyAt(start);
            } else if (token_.type == RTFToken::kGroupStart) {
                SkipGroup(2);
            } else if (token_.type == RTFToken::kGroupEnd) {
                // an empty group
            } else if (token_.IsWord("*")) {
                if (!ReadToken(true))
                    return false;
                if (token_.IsWord("shppict"))
                    return beginBodyAt(start); // a picture in Word's form opens the body
                if (token_.type == RTFToken::kGroupStart)
                    SkipGroup(2);
                else if (token_.type != RTFToken::kGroupEnd)
                    SkipGroup();
            } else if (IsHeaderDestination(token_)) {
                SkipGroup();
            } else {
                // A group of formatted body text, such as {\b ...}: the body has begun.
                return beginBodyAt(start);
            }
            break;
        default:
            break;
        }
        if (token_.type != RTFToken::kSpace)
            start = buffer_.Position();
    }
    return false;
}

void RTFTexter::ReadInfoGroup()
{
    // {\info{\author ...}{\title ...}{\operator ...}{\comment ...}...}: a field's text runs to
    // the end of its group, escapes and all.
    int depth = 1;
    std::string* target = nullptr;
    bool started = false;
    while (depth > 0 && ReadToken(true)) {
        switch (token_.type) {
        case RTFToken::kGroupStart:
            ++depth;
            break;
        case RTFToken::kGroupEnd:
            --depth;
            target = nullptr;
            break;
        case RTFToken::kControlWord:
            if (token_.IsWord("author"))
                target = &author_;
            else if (token_.IsWord("title"))
                target = &title_;
            else if (token_.IsWord("operator"))
                target = &operator_;
            else if (token_.IsWord("comment"))
                target = &comment_;
            else
                break;
            target->clear();
            started = false;
            break;
        case RTFToken::kText:
            if (target) {
                *target += token_.text;
                started = true;
            }
            break;
        case RTFToken::kSpace:
            if (target && started)
                *target += token_.text;
            break;
        default:
            break;
        }
    }
}

void RTFTexter::ScanFontTable()
{
    int depth = 1;
    while (depth > 0 && ReadToken(false)) {
        if (token_.type == RTFToken::kGroupStart)
            ++depth;
        else if (token_.type == RTFToken::kGroupEnd)
            --depth;
        else if (token_.IsWord("panose"))
            wordSaved_ = true;
    }
}

void RTFTexter::ReadGroupText(std::string& out)
{
    int depth = 1;
    while (depth > 0 && ReadToken(true)) {
        switch (token_.type) {
        case RTFToken::kGroupStart:
            if (!ReadToken(true))
                return;
            if (token_.IsWord("*") || token_.IsWord("pict") || IsHeaderDestination(token_)) {
                SkipGroup();
            } else {
                ++depth;
                pending_ = true;
            }
            break;
        case RTFToken::kGroupEnd:
            --depth;
            break;
        case RTFToken::kText:
        case RTFToken::kSpace:
            out += token_.text;
            break;
        default:
            break;
        }
    }
}
