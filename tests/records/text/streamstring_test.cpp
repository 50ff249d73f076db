/*
 * Checks the byte form of length-prefixed strings and the functions that read it back. A field is
 * a two-byte length, low byte first, and then the text; 0xFFFF alone stands for null, and 0xFFFE
 * followed by 0xFFFF announces a four-byte length. Field produces the bytes through the writer,
 * and the tests compare them with literal heads, read them back, cut them short or claim more than
 * is there.
 */
#include "records/text/streamstring.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Takes ints so that zero bytes and values above 0x7F can be listed as they are, without a
// terminator or a narrowing error.
std::string Bytes(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        s.push_back(static_cast<char>(v));
    return s;
}

std::string Field(const char* text)
{
    std::ostringstream out;
    opstream os(out);
    WriteStreamString(os, text);
    EXPECT_TRUE(os.good());
    return out.str();
}

// Passing c_str() ends the text at its first NUL, so texts with NUL bytes go to the writer as a
// string_view instead.
std::string Field(const std::string& text) { return Field(text.c_str()); }

// A text of the given length whose bytes vary, so a misplaced byte shows.
std::string Text(std::size_t length)
{
    std::string s(length, '\0');
    // The pattern repeats every 23 bytes, so a shift by the two or six bytes of a length head
    // changes the text.
    for (std::size_t i = 0; i < length; ++i)
        s[i] = static_cast<char>('a' + i % 23);
    return s;
}

} // namespace

TEST(StreamString, ByteForms)
{
    struct Case {
        std::size_t length;
        std::string head; // the length bytes the field begins with
    };
    // 70000 is 0x00011170, stored as 70 11 01 00 after the four marker bytes. 65535 cannot use the
    // plain form, because its length word would be the null mark. 65534 can, but shares its first
    // word with the long form; only the bytes after it tell them apart.
    const Case cases[] = {
        {0, Bytes({0x00, 0x00})},
        {5, Bytes({0x05, 0x00})},
        {300, Bytes({0x2C, 0x01})},
        {65533, Bytes({0xFD, 0xFF})},
        {65534, Bytes({0xFE, 0xFF})}, // the plain form, as earlier writers wrote it
        {65535, Bytes({0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x00})},
        {70000, Bytes({0xFE, 0xFF, 0x70, 0x11, 0x01, 0x00})},
    };
    for (const Case& c : cases) {
        const std::string text = Text(c.length);
        const std::string field = Field(text);
        EXPECT_EQ(field, c.head + text) << c.length;

        std::istringstream in(field);
        ipstream is(in);
        auto read = ReadStreamString(is);
        ASSERT_NE(read, nullptr) << c.length;
        EXPECT_EQ(std::string(read.get()), text) << c.length;
        EXPECT_TRUE(is.good()) << c.length;
        // The reader must use up the field exactly, or the next field would be read from the wrong
        // place.
        EXPECT_EQ(is.remaining(), 0u) << c.length;
    }
}

TEST(StreamString, NullAndEmptyDiffer)
{
    const std::string null = Field(nullptr);
    const std::string empty = Field("");
    EXPECT_EQ(null, Bytes({0xFF, 0xFF}));
    EXPECT_EQ(empty, Bytes({0x00, 0x00}));

    // Three pairs of null and empty, one pair for each reading function. The pointer and optional
    // forms keep the two apart; ReadStreamStringInto gives an empty string for both.
    std::istringstream in(null + empty + null + empty + null + empty);
    ipstream is(in);
    EXPECT_EQ(ReadStreamString(is), nullptr);
    auto readEmpty = ReadStreamString(is);
    ASSERT_NE(readEmpty, nullptr);
    EXPECT_EQ(readEmpty[0], '\0');
    EXPECT_EQ(ReadStreamStringOpt(is), std::nullopt);
    EXPECT_EQ(ReadStreamStringOpt(is), std::optional<std::string>(""));
    std::string out = "old";
    ReadStreamStringInto(is, out);
    EXPECT_EQ(out, "");
    out = "old";
    ReadStreamStringInto(is, out);
    EXPECT_EQ(out, "");
    // A null field is a valid value and must not fail the stream.
    EXPECT_TRUE(is.good());
}

TEST(StreamString, TextKeepsEveryByte)
{
    const std::string text = Bytes({'a', 0x00, 0x80, 0xFF, '\r', '\n'});
    std::ostringstream out;
    opstream os(out);
    // The view carries the length; as a char pointer this text would end after the 'a'.
    WriteStreamString(os, std::string_view(text));
    std::istringstream in(out.str());
    ipstream is(in);
    EXPECT_EQ(ReadStreamStringOpt(is), text);
}

TEST(StreamString, TextOf65534BytesKeepsThePlainFormAndReadsBack)
{
    // 65,534 bytes under the plain length word 0xFFFE, as earlier writers stored it and as
    // this one does.
    const std::string text = Text(65534);
    EXPECT_EQ(Field(text), Bytes({0xFE, 0xFF}) + text);
    // The short field behind the text proves that reading stopped after exactly 65,534 bytes.
    std::istringstream in(Bytes({0xFE, 0xFF}) + text + Bytes({0x02, 0x00}) + "ok");
    ipstream is(in);
    EXPECT_EQ(ReadStreamStringOpt(is), text);
    EXPECT_EQ(ReadStreamStringOpt(is), std::optional<std::string>("ok"));
    EXPECT_TRUE(is.good());
}

TEST(StreamString, TruncatedFieldFailsTheStream)
{
    const std::string shortField = Field("hello world");
    const std::string longField = Field(Text(70000));
    struct Case {
        const char* what;
        std::string bytes;
        bool nullResult;
        std::optional<std::string> partial; // the bytes that were there, where they are defined
    };
    // A cut inside the length gives null, a cut inside the text gives what was there. The first 7
    // bytes of the short field are its 2-byte length, claiming 11, and "hello". Of the long field,
    // 4 bytes end before the four-byte length, and 1006 hold the 6-byte head and 1000 bytes of
    // text.
    const Case cases[] = {
        {"no bytes", "", true, ""},
        {"half a length", Bytes({0x05}), true, ""},
        {"short text", shortField.substr(0, 7), false, "hello"},
        {"long length cut", longField.substr(0, 4), true, ""},
        // A long length beyond the input may also be an earlier writer's 65,534-byte text,
        // so which bytes come back is not defined; the stream fails either way.
        {"long text cut", longField.substr(0, 1006), false, std::nullopt},
    };
    for (const Case& c : cases) {
        {
            std::istringstream in(c.bytes);
            ipstream is(in);
            auto read = ReadStreamString(is);
            EXPECT_TRUE(is.fail()) << c.what;
            EXPECT_EQ(read == nullptr, c.nullResult) << c.what;
            if (read && c.partial) {
                EXPECT_EQ(std::string(read.get()), *c.partial) << c.what;
            }
        }
        {
            // A fresh stream is needed since the first read has failed the other one. This form
            // drops partial text: even for "short text" the result is empty, not "hello".
            std::istringstream in(c.bytes);
            ipstream is(in);
            std::string out = "old";
            ReadStreamStringInto(is, out);
            EXPECT_EQ(out, "") << c.what;
        }
    }
}

TEST(StreamString, HugeClaimedLengthAllocatesOnlyWhatIsThere)
{
    // The long form claims 4 GiB - 1 bytes; only a few follow.
    std::istringstream in(Bytes({0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}) + "abc");
    ipstream is(in);
    auto read = ReadStreamStringOpt(is);
    EXPECT_TRUE(is.fail());
    ASSERT_TRUE(read.has_value());
    // Nine is the whole input, the six length bytes and "abc", so the bound holds whichever way
    // the head is read.
    EXPECT_LE(read->size(), 9u);
}

TEST(StreamString, FailedStreamsReadAndWriteNothing)
{
    std::ostringstream out;
    opstream os(out);
    os.setFail();
    WriteStreamString(os, "text");
    // On a good stream a null would write FF FF, so this also must be held back.
    WriteStreamString(os, static_cast<const char*>(nullptr));
    EXPECT_EQ(out.str(), "");

    std::istringstream in(Field("text"));
    ipstream is(in);
    // The field itself is complete; only the stream's state makes the read return null.
    // ReadStreamStringInto still clears the old text.
    is.setFail();
    EXPECT_EQ(ReadStreamString(is), nullptr);
    std::string text = "old";
    ReadStreamStringInto(is, text);
    EXPECT_EQ(text, "");
}
