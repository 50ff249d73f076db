// Text of an export as the program's text: the encodings the readers are told or find.
#include "readers/exporttext.h"

#include <gtest/gtest.h>

#include <string>

TEST(ExportText, EncodingFromCharsetName)
{
    // Names match whatever their case and despite spaces around them.
    EXPECT_EQ(EncodingFromCharsetName("UTF-8"), ExportEncoding::Utf8);
    EXPECT_EQ(EncodingFromCharsetName(" utf8 "), ExportEncoding::Utf8);
    for (const char* single : {"ISO-8859-1", "iso-8859-1", "latin1", "windows-1252", "Windows-1252",
                               "US-ASCII", "ISO-8859-15"})
        EXPECT_EQ(EncodingFromCharsetName(single), ExportEncoding::SingleByte) << single;
    // An empty or unsupported name is no error: it yields Detect, which leaves the choice to the
    // bytes.
    EXPECT_EQ(EncodingFromCharsetName(""), ExportEncoding::Detect);
    EXPECT_EQ(EncodingFromCharsetName("Shift_JIS"), ExportEncoding::Detect);
}

TEST(ExportText, ProgramTextByEncoding)
{
    const struct {
        const char* text;
        ExportEncoding encoding;
        const char* expected;
        std::size_t replaced;
    } cases[] = {
        {"M\xC3\xBCller", ExportEncoding::Detect, "M\xFCller", 0},
        {"M\xFCller", ExportEncoding::Detect, "M\xFCller", 0},     // no UTF-8: Windows-1252
        {"M\xC3\xBCller", ExportEncoding::SingleByte, "M\xC3\xBCller", 0},
        {"M\xFCller", ExportEncoding::Utf8, "M?ller", 1},          // declared UTF-8 it is not
        {"\xE5\xB1\xB1\xE7\x94\xB0", ExportEncoding::Detect, "??", 2},
        {"plain", ExportEncoding::Utf8, "plain", 0},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        std::size_t replaced = 0;
        ExportTextToProgramText(text, c.encoding, replaced);
        EXPECT_EQ(text, c.expected) << c.text;
        EXPECT_EQ(replaced, c.replaced) << c.text;
    }
}

TEST(ExportText, LineEndsBecomeLf)
{
    // A CR LF pair counts as one line end, so "\r\r\n\n" is CR, CR LF, LF and gives three LFs. A
    // CR that ends the text is converted too.
    for (const auto& [text, expected] :
         {std::pair<std::string, std::string>{"a\r\nb\rc\nd\r", "a\nb\nc\nd\n"},
          {"\r\r\n\n", "\n\n\n"}, {"none", "none"}}) {
        std::string normalized = text;
        NormalizeLineEnds(normalized);
        EXPECT_EQ(normalized, expected);
    }
}

TEST(ExportText, Utf16InputBecomesUtf8WithItsMark)
{
    std::string out;
    // The explicit length 6 is needed because the text holds NULs; without it the string would
    // stop after three bytes.
    EXPECT_TRUE(Utf16InputToUtf8(std::string("\xFF\xFE<\0\xFC\0", 6), out));
    EXPECT_EQ(out, "\xEF\xBB\xBF<\xC3\xBC");
    // The same text in big-endian order must give identical output.
    EXPECT_TRUE(Utf16InputToUtf8(std::string("\xFE\xFF\0<\0\xFC", 6), out));
    EXPECT_EQ(out, "\xEF\xBB\xBF<\xC3\xBC");
    // A refused input, even half a mark, must leave out as it was.
    out = "untouched";
    EXPECT_FALSE(Utf16InputToUtf8("<?xml", out));
    EXPECT_FALSE(Utf16InputToUtf8("\xFF", out));
    EXPECT_EQ(out, "untouched");
}
