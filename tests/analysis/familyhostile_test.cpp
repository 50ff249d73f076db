// The steps of the Questel-Orbit family files, MicroPatent, the bibliographic databases,
// GenomeQuest, PatBase, IFI CLAIMS and IDdb over field texts that no host should send: empty,
// huge, bytes of 0x80 and above, lone separators and brackets, lines of endless tokens, text
// that runs on after a NUL byte. None may crash, take time out of proportion to its input or write more
// than a small multiple of it; the bytes behind a NUL stay part of the text.

#include "analysis/analysisclock.h"
#include "familysteptesthelpers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

// Linear work on the hostile texts takes milliseconds, quadratic work minutes; the sanitizers
// make every step some ten times slower (GCC names them with a macro, clang as a feature).
#if defined(__SANITIZE_ADDRESS__)
#define GX_HOSTILE_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GX_HOSTILE_SANITIZED 1
#endif
#endif
#if defined(GX_HOSTILE_SANITIZED)
constexpr auto kTimePerText = std::chrono::seconds(60);
#else
constexpr auto kTimePerText = std::chrono::seconds(5);
#endif

std::vector<std::string> HostileTexts()
{
    std::string high;
    for (int c = 0x80; c <= 0xFF; ++c)
        high += static_cast<char>(c);
    std::string tokens;
    for (int i = 0; i < 40000; ++i)
        tokens += "a| ;[ ";
    std::string lines;
    for (int i = 0; i < 4000; ++i)
        lines += "FR2851234 A1 20040820 [FR2851234]\n(A1) X; Y / Z\f1. A | b\\n2. C\r\n";
    std::string afterNul("US 5000000\0 March 19, 1991; EP1 2001-01-01", 41);
    return {
        "",
        " ",
        "(",
        ")",
        "()",
        "[",
        "]",
        "|",
        ";",
        " ; ",
        "\\n",
        "\\",
        "/",
        "\f\f",
        "\r\n\r\n",
        "1.",
        "<B>",
        "International Classification:",
        "European Classification:\\n",
        high,
        high + "(" + high + ")" + high,
        afterNul,
        std::string(1 << 17, '\xFF'),
        std::string(1 << 17, '('),
        std::string(1 << 17, '['),
        std::string(1 << 17, ';'),
        std::string(1 << 17, '|'),
        std::string(1 << 17, ' ') + "x",
        std::string(1 << 17, '\n'),
        std::string(1 << 16, '\\') + std::string(1 << 16, 'n'),
        tokens,
        lines,
    };
}

const struct {
    const char* tag;
    const char* arg;
} kCalls[] = {{"PI", ""}, {"PR", "P"}, {"AU", "XP"}, {"", "\xFF"}, {"PA", "PA"}, {"CL", "R"},
              {"PN", "N"}, {"PN", "F"}, {"PR", "D"}, {"PR", "A"}};

// The intermediates a step runs with: its own family's, and one of another family, which the
// step must pass over.
std::vector<const char*> CodesFor(const std::string& step)
{
    if (step.rfind("IFID:", 0) == 0)
        return {"CLAI", "PLUS"};
    if (step.rfind("IDDB:", 0) == 0)
        return {"IDDB", "MICR"};
    return {"PLUS", "MICR"};
}

// What the record holds, measured in the bytes of its items' lines.
std::size_t ItemBytes(const TagDoc& record)
{
    std::size_t bytes = 0;
    for (const std::string& line : FamilyItemLines(record))
        bytes += line.size();
    return bytes;
}

TEST(FamilyHostileText, StepsNeverCrashOrRunAway)
{
    ScopedAnalysisClock clock(TDate(1, 6, 2020));
    const std::vector<std::string> texts = HostileTexts();
    for (const ProcStepReg& reg : FamilySteps().ProcStepRegList()) {
        for (const std::string& original : texts) {
            const auto start = std::chrono::steady_clock::now();
            for (const auto& call : kCalls) {
                for (const char* code : CodesFor(reg.name)) {
                    TagDoc record;
                    auto intermediate = FamilyIntermediate(code);
                    std::string text = original;
                    RunFamilyStep(reg.name.c_str(), record, intermediate.get(), call.tag, text,
                                  call.arg);
                    intermediate->Finish(&record);
                    // Rewritten lines gain at most their column TABs, blanks and ISO dates;
                    // an image address its escaped specials ("&ccedil;" for one byte).
                    EXPECT_LE(text.size(), 8 * original.size() + 64) << reg.name;
                    EXPECT_LE(ItemBytes(record), 6 * original.size() + 64) << reg.name;
                }
            }
            const auto elapsed = std::chrono::steady_clock::now() - start;
            EXPECT_LT(elapsed, kTimePerText) << reg.name << " " << original.size();
        }
    }
}

// The steps also take a record or an intermediate that is not there.
TEST(FamilyHostileText, StepsWithoutRecordOrIntermediate)
{
    for (const ProcStepReg& reg : FamilySteps().ProcStepRegList()) {
        for (const char* original : {"US 5000000 March 19, 1991", "(A1) X; Y", "1. A | 2. B"}) {
            std::string text = original;
            if (reg.fieldStep)
                reg.fieldStep(nullptr, "PR", text, "R");
            else
                reg.intermediateStep(nullptr, nullptr, "PR", text, "N");
        }
    }
    for (const char* code : {"PLUS", "FAMPAT", "MICR", "MPI", "CLAI", "IDDB"})
        EXPECT_TRUE(FamilyIntermediate(code)->Finish(nullptr)) << code;
}

// A NUL inside the field is a byte like any other: what follows it is not lost.
TEST(FamilyHostileText, BytesBehindANulAreKept)
{
    const std::string text("EP1000\0X00 20010115; US2000000 19991231", 40);
    const FamilyStepResult result = RunOnNewRecord("PATBASE:PR", "PR", text);
    EXPECT_NE(result.text.find("US2000000\t1999-12-31"), std::string::npos);
    EXPECT_EQ(result.text.substr(0, 21), std::string("EP1000\0X00\t2001-01-15", 21));
}

} // namespace
