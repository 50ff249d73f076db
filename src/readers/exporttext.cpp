/*
 * Brings the text of an export to the program's single-byte text and its line ends to LF. A
 * charset name is first mapped to an ExportEncoding, and that value decides whether the text is
 * converted or left as it stands. UTF-16 input takes its own step, which leaves marked UTF-8, so
 * the conversion deals with one multi-byte form. No state is kept between calls.
 */
#include "readers/exporttext.h"

#include "platform/text.h"

namespace {

bool HasHighBytes(std::string_view text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    return false;
}

} // namespace

ExportEncoding EncodingFromCharsetName(std::string_view name)
{
    const std::string lower = ToAsciiLower(TrimWhiteSpace(name));
    if (lower == "utf-8" || lower == "utf8")
        return ExportEncoding::Utf8;
    static constexpr std::string_view kSingleByte[] = {
        "iso-8859-1", "iso8859-1", "iso_8859-1", "latin1", "latin-1", "l1", "windows-1252",
        "cp1252", "x-cp1252", "us-ascii", "ascii", "iso-8859-15", "iso8859-15",
    };
    for (const std::string_view single : kSingleByte)
        if (lower == single)
            return ExportEncoding::SingleByte;
    return ExportEncoding::Detect;
}

void ExportTextToProgramText(std::string& text, ExportEncoding encoding, std::size_t& replaced)
{
    // ASCII bytes are the same in both encodings, so text without high bytes needs no conversion.
    if (encoding == ExportEncoding::SingleByte || !HasHighBytes(text))
        return;
    if (encoding == ExportEncoding::Detect && !IsValidUtf8(text))
        return; // Windows-1252 as it stands
    text = Utf8ToCp1252(text, replaced);
}

void NormalizeLineEnds(std::string& text)
{
    if (text.find('\r') == std::string::npos)
        return;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            out += text[i];
            continue;
        }
        out += '\n';
        // Skips the LF of a CR LF pair, so "a\r\r\nb" gives "a\n\nb".
        if (i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
    }
    text = std::move(out);
}

bool Utf16InputToUtf8(std::string_view bytes, std::string& out)
{
    if (bytes.size() < 2)
        return false;
    const auto first = static_cast<unsigned char>(bytes[0]);
    const auto second = static_cast<unsigned char>(bytes[1]);
    bool bigEndian = false;
    if (first == 0xFF && second == 0xFE)
        bigEndian = false;
    else if (first == 0xFE && second == 0xFF)
        bigEndian = true;
    else
        return false;
    // bytes must not view out's own storage: out is overwritten before the rest is read.
    out = "\xEF\xBB\xBF";
    out += Utf16ToUtf8(bytes.substr(2), bigEndian);
    return true;
}
