// Random and truncated texts through every normaliser: a rejected text stays as it was, an
// accepted one has the canonical shape, and no text is read outside its bytes. A read past
// the end is caught twice over: each text also runs with different bytes lying behind its
// end in the string's buffer, and the results must agree; and a text longer than the
// string's inline buffer sits in a heap block of its own size, where the sanitizer build
// stops at the first byte beyond it.

#include "analysis/normalizers/applicationnormalizer.h"
#include "analysis/normalizers/ipcnormalizer.h"
#include "analysis/normalizers/patentnormalizer.h"

#include "platform/text.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <string_view>

namespace {

using Normalizer = bool (*)(std::string&);

bool AllDigits(std::string_view text)
{
    for (char c : text)
        if (!IsAsciiDigit(c))
            return false;
    return !text.empty();
}

bool PatentShape(const std::string& text)
{
    const std::size_t blank = text.find(' ');
    if (blank != 1 && blank != 2)
        return false;
    const std::string_view number = std::string_view(text).substr(blank + 1);
    // The number's own first character may be anything but a zero after its dashes.
    return !number.empty() && number.front() != '0' && IsAsciiDigit(number.back());
}

bool ApplicationShape(const std::string& text)
{
    if (text.size() < 7 || !IsAsciiUpper(text[0]) || !IsAsciiUpper(text[1]) || text[2] != ' ')
        return false;
    const std::size_t dash = text.find('-', 3);
    if (dash == std::string::npos || (dash != 5 && dash != 7) ||
        !AllDigits(std::string_view(text).substr(3, dash - 3)))
        return false;
    const std::string_view serial = std::string_view(text).substr(dash + 1);
    if (serial.empty() || serial.front() == '0')
        return false;
    for (char c : serial)
        if (!IsAsciiAlpha(c) && !IsAsciiDigit(c))
            return false;
    return true;
}

bool PriorityShape(const std::string& text)
{
    return text.size() >= 7 && text[2] == ' ' && (text[5] == '-' || (text.size() > 7 && text[7] == '-'));
}

bool IpcShape(const std::string& text)
{
    if (text.size() <= 4)
        return true; // a section, class or subclass stays as it was
    if (text.size() < 8 || text[4] != '-' || !AllDigits(std::string_view(text).substr(5, 3)))
        return false;
    if (text.size() == 8)
        return true;
    const std::string_view subgroup = std::string_view(text).substr(9);
    return (text[8] == '-' || text[8] == '/' || text[8] == ':') && subgroup.size() >= 2 &&
           subgroup.size() <= 5 && AllDigits(subgroup);
}

struct Subject {
    const char* name;
    Normalizer normalize;
    bool (*shape)(const std::string&);
};

const Subject kSubjects[] = {
    {"NormalizePatentNumber", NormalizePatentNumber, PatentShape},
    {"NormalizeApplicationNumber", NormalizeApplicationNumber, ApplicationShape},
    {"NormalizePriorityNumber", NormalizePriorityNumber, PriorityShape},
    {"NormalizeIpcCode", NormalizeIpcCode, IpcShape},
};

// input, with filler in the string's buffer behind its end (where a read past the end lands).
std::string WithBytesBehind(const std::string& input, char filler)
{
    std::string text = input;
    text.append(16, filler);
    text.resize(input.size());
    return text;
}

void Check(const Subject& subject, const std::string& input)
{
    std::string text = input;
    text.shrink_to_fit();
    const bool recognised = subject.normalize(text);
    for (const char filler : {'1', 'A'}) {
        std::string shadowed = WithBytesBehind(input, filler);
        ASSERT_EQ(subject.normalize(shadowed), recognised) << subject.name << " read past the end";
        ASSERT_EQ(shadowed, text) << subject.name << " read past the end";
    }
    if (!recognised) {
        ASSERT_EQ(text, input) << subject.name << " changed a text it rejected";
        return;
    }
    ASSERT_TRUE(subject.shape(text))
        << subject.name << " gave \"" << text << "\" for \"" << input << "\"";
}

// Bytes that steer the normalisers into their deeper branches, besides any byte at all.
char RandomByte(std::mt19937& random)
{
    static constexpr std::string_view kInteresting = "0123456789USEPWOJPAB-/: \t";
    const unsigned pick = random() % 4;
    if (pick == 0)
        return static_cast<char>(random() % 256); // NUL and bytes of 0x80 and above too
    return kInteresting[random() % kInteresting.size()];
}

const char* const kValidTexts[] = {
    "US05123456",     "EP-0123456",     "WO 9912345",        "1998US-123456",
    "98US-0123456",   "1997WO-JP01234", "US 1998-012345",    "1998EPA12345",
    "US98-1234567X",  "US 98-012345",   "1998US-012345",     "A01B123",
    "C07D401/00 A",   "C07D-401/12345678", "A61K031/00",
};

} // namespace

TEST(NormalizerFuzz, RandomTextsStayInBoundsAndKeepTheirContract)
{
    std::mt19937 random(20240611); // fixed, so that a failure repeats
    for (int round = 0; round < 20000; ++round) {
        const std::size_t length = random() % 40;
        std::string input;
        for (std::size_t i = 0; i < length; ++i)
            input.push_back(RandomByte(random));
        for (const Subject& subject : kSubjects)
            Check(subject, input);
    }
}

TEST(NormalizerFuzz, EveryPrefixOfAValidTextStaysInBounds)
{
    for (const char* full : kValidTexts) {
        const std::string text(full);
        for (std::size_t length = 0; length <= text.size(); ++length) {
            const std::string prefix = text.substr(0, length);
            for (const Subject& subject : kSubjects)
                Check(subject, prefix);
        }
    }
}

TEST(NormalizerFuzz, RandomEditsOfValidTextsKeepTheContract)
{
    std::mt19937 random(1998); // fixed, so that a failure repeats
    for (int round = 0; round < 20000; ++round) {
        std::string input = kValidTexts[random() % std::size(kValidTexts)];
        for (unsigned edits = 1 + random() % 3; edits > 0; --edits) {
            const std::size_t pos = input.empty() ? 0 : random() % input.size();
            switch (random() % 3) {
            case 0:
                if (!input.empty())
                    input[pos] = RandomByte(random);
                break;
            case 1:
                input.insert(pos, 1, RandomByte(random));
                break;
            default:
                input.erase(pos, 1 + random() % 4);
                break;
            }
        }
        for (const Subject& subject : kSubjects)
            Check(subject, input);
    }
}
