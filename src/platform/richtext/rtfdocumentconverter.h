#pragma once
// The rich-text control's reader: the RTF that the program's record writer produces (fonts,
// sizes, bold, italic, underlined, raised, lowered and hidden runs, paragraphs with their
// alignment and indents, page breaks, tables of cells and rows, embedded PNG, JPEG and
// device-independent bitmap pictures, \'hh and \uN characters) becomes a QTextDocument. Everything else is skipped. Hostile input never crashes or hangs it:
// groups nest at most kMaxDepth deep (deeper ones are read flat), picture data is bounded,
// and every byte is read once.

#include <string_view>

class QTextDocument;

class RtfDocumentConverter {
public:
    static constexpr int kMaxDepth = 200;
    static constexpr std::size_t kMaxPictureBytes = 32u << 20;

    // Replaces the content of document by rtf (Windows-1252 bytes).
    static void Convert(std::string_view rtf, QTextDocument& document);
};
