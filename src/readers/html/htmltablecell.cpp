// HTMLTableReader::ReadCell: one cell's content as one text.
#include "readers/html/htmltablereader.h"

#include "readers/html/htmltoken.h"
#include "readers/imagepath.h"
#include "readers/readertext.h"
#include "records/text/htmlentities.h"

#include <string_view>

namespace {

// The position of key in text, ignoring letter case; npos when absent.
std::size_t FindIgnoringCase(std::string_view text, std::string_view key)
{
    for (std::size_t at = 0; at + key.size() <= text.size(); ++at)
        if (StartsWithIgnoringCase(text.substr(at), key))
            return at;
    return std::string_view::npos;
}

// The value of an attribute written after key ("HREF=", "SRC="): inside its quotes, double
// or single, or up to the next white space or quote; its character references and entities
// decoded, as a browser reads the address ("a?x=1&amp;y=2" is "a?x=1&y=2").
std::string AttributeValueOf(std::string_view attributes, std::string_view key)
{
    const std::size_t at = FindIgnoringCase(attributes, key);
    if (at == std::string_view::npos)
        return {};
    std::string_view value = attributes.substr(at + key.size());
    std::string found;
    if (!value.empty() && (value.front() == '"' || value.front() == '\'')) {
        const char quote = value.front();
        value.remove_prefix(1);
        found = value.substr(0, value.find(quote));
    } else {
        found = value.substr(0, value.find_first_of(" \t\r\n\"'"));
    }
    HtmlEntityDecode(found);
    return found;
}

// A link's address.
std::string LinkOf(std::string_view attributes)
{
    return AttributeValueOf(attributes, "HREF=");
}

// An image's source.
std::string SourceOf(std::string_view attributes)
{
    return AttributeValueOf(attributes, "SRC=");
}

void AppendNestedTag(std::string& text, bool isEnd, std::string_view name)
{
    text += HTMLTableReader::kNestedTagStart;
    if (isEnd)
        text += '/';
    text += name;
    text += HTMLTableReader::kNestedTagEnd;
}

std::string_view NestedTagName(int token)
{
    switch (token) {
    case htmltoken::kTable: return "TABLE";
    case htmltoken::kTr: return "TR";
    case htmltoken::kTh: return "TH";
    default: return "TD";
    }
}

} // namespace

std::string HTMLTableReader::ImagePath(const std::string& source) const
{
    std::string_view name = source;
    // Pharmaprojects pages name their images beside the page, whatever folder they write.
    if (IsPharmaprojects()) {
        const std::size_t slash = name.find_last_of("/\\");
        if (slash != std::string_view::npos)
            name.remove_prefix(slash + 1);
    }
    const auto path = ResolveImageReference(folder_, name);
    return path ? path->string() : std::string();
}

bool HTMLTableReader::ReadCell(std::string& cell, bool keepText, bool forExtract,
                               std::int64_t limit)
{
    cell.clear();
    std::string text;
    bool isEnd = false;
    int kind = htmltoken::kEnd;
    while (kind == htmltoken::kEnd) {
        if (input_.Position() >= limit)
            return false;
        const int token = ReadToken(text, isEnd, false);
        if (token == htmltoken::kEnd)
            return false;
        if (token == htmltoken::kTr) {
            // The row has ended. Its end tag is optional in HTML, so the tag may be the next
            // row's start: it stays for the scan, which must find every row.
            input_.Seek(tokens_.TokenStart());
            return false;
        }
        if ((token == htmltoken::kTh || token == htmltoken::kTd) && !isEnd)
            kind = token;
    }

    std::string collected;
    std::string link;
    std::string image;
    int depth = 0;
    bool content = false;
    for (;;) {
        if (input_.Position() >= limit)
            break;
        const int token = ReadToken(text, isEnd, keepText || forExtract);
        const bool outer = depth == 0;
        if (token == htmltoken::kEnd)
            break;
        if (token == htmltoken::kText) {
            collected += text;
            content = true;
        } else if (token == htmltoken::kBr) {
            collected += '\n';
            content = true;
        } else if (outer && token == kind) {
            // An unclosed cell ends where the next one begins.
            if (!isEnd)
                input_.Seek(tokens_.TokenStart());
            content = true;
            break;
        } else if (outer && (token == htmltoken::kTr || (token == htmltoken::kTable && isEnd))) {
            // The row or the table ends inside an unclosed cell: the next read sees it.
            input_.Seek(tokens_.TokenStart());
            break;
        } else if (token == htmltoken::kTable) {
            AppendNestedTag(collected, isEnd, "TABLE");
            depth += isEnd ? -1 : 1;
        } else if (!outer && (token == htmltoken::kTr || token == htmltoken::kTh ||
                              token == htmltoken::kTd)) {
            AppendNestedTag(collected, isEnd, NestedTagName(token));
        } else if (forExtract && token == htmltoken::kA && !isEnd && link.empty()) {
            link = LinkOf(text);
        } else if (forExtract && token == htmltoken::kImg && image.empty()) {
            image = ImagePath(SourceOf(text));
        }
    }

    if (forExtract && !image.empty())
        cell = "|IMG:" + image + "|";
    else if (forExtract && !link.empty())
        cell = "|URL:" + link + "|";
    ExportTextToProgramText(collected, encoding_, replaced_);
    HtmlEntityDecode(collected, replaced_);
    cell += collected;
    return content;
}
