// The CA steps over field texts that no host should send: empty, huge, bytes of 0x80 and
// above, lone marks and headers. None may crash, hang or give more than the text's cells.

#include "analysis/ca/caplusint.h"
#include "catesthelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> HostileTexts()
{
    std::string high;
    // An int counter is needed: a char could not go past 0xFF to end the loop.
    for (int c = 0x80; c <= 0xFF; ++c)
        high += static_cast<char>(c);
    std::string rows;
    for (int i = 0; i < 5000; ++i)
        rows += "PATENT NO.\n    W:\n x\nRL: \n   <--\n\xFF\xFE:\t\r\n";
    // The text with zero bytes is given its length, 61, because construction from a plain literal
    // would stop at the first zero byte.
    return {
        "",
        " ",
        ":",
        "<--",
        "PATENT NO.",
        "patent no.\n",
        "RL: ",
        "   ",
        "\r\n\r\n",
        "(CA INDEX NAME)",
        high,
        high + "\n " + high + ":" + high + "\n" + high,
        std::string(1 << 18, '\xFF'),
        std::string(1 << 18, ' ') + ":x",
        std::string(1 << 18, '\n') + "x",
        std::string(1 << 16, 'a') + " " + std::string(1 << 16, 'b'),
        rows,
        // Bytes behind a zero byte.
        std::string("PATENT NO.\0\n---\nWO 2004035123\0 A1 <--\n W:\0 AT (CA INDEX NAME)", 61),
        std::string(1 << 16, '\0'),
    };
}

// Each step runs with each of these arguments, including an empty one and a byte outside ASCII.
const std::vector<const char*> kArgs = {"", "D", "d", "\xFF", "DD", "M", "C", "N", "K", "X"};

// The longest a step's text may grow: every line can become five cells of a blank each.
std::size_t Bound(std::size_t size)
{
    // The constant 16 leaves room for empty input: Bound(0) is 16, and after a second run
    // Bound(16) is 176.
    return size * 10 + 16;
}

// Adds up the item contents so that growth in the record is limited as well as growth in the text.
std::size_t ItemBytes(const TagDoc& record)
{
    std::size_t bytes = 0;
    for (const auto& item : record.Items()) {
        // The string is measured as a C string, so bytes behind a zero byte do not count.
        if (item->GetString())
            bytes += std::string(item->GetString()).size();
        // The extra 1 makes empty paragraphs count too; otherwise a step could add them without
        // end and stay within the limit.
        if (item->GetText())
            for (const TagItemPara& para : item->GetText()->Paragraphs())
                bytes += para.text.size() + 1;
    }
    return bytes;
}

TEST(CaHostileFieldText, FieldStepsNeverCrashOrRunAway)
{
    const std::vector<std::string> texts = HostileTexts();
    for (const ProcStepReg& reg : CaSteps().ProcStepRegList()) {
        // Leaves out steps without a field function and those registered from another source file.
        if (!reg.fieldStep || reg.sourceFile != kCaStepsSource)
            continue;
        for (const std::string& original : texts) {
            for (const char* arg : kArgs) {
                TagDoc record;
                std::string text = original;
                reg.fieldStep(&record, "PI", text, arg);
                // Text and record both carry over, so this run works on rewritten text and may add
                // a second set of items.
                reg.fieldStep(&record, "PI", text, arg); // its own output once more
                // Bound is applied twice because the step ran twice: 10 bytes may become 116, and
                // those 1176.
                EXPECT_LE(text.size(), Bound(Bound(original.size()))) << reg.name << "(" << arg << ")";
                // The factor 2 covers the items of both runs, which gather in the same record.
                EXPECT_LE(ItemBytes(record), 2 * Bound(Bound(original.size()))) << reg.name;
                for (const auto& item : record.Items())
                    ASSERT_NE(item->GetTag(), nullptr) << reg.name;
                // Steps must also cope without a record; the assignment inside the call gives them
                // the original text again, not the rewritten one.
                std::string none;
                reg.fieldStep(nullptr, "PI", none = original, arg);
            }
        }
    }
}

TEST(CaHostileFieldText, IntermediateStepsAndFinishNeverCrash)
{
    const std::vector<std::string> texts = HostileTexts();
    for (const ProcStepReg& reg : CaSteps().ProcStepRegList()) {
        if (!reg.intermediateStep)
            continue;
        for (const std::string& original : texts) {
            for (const char* arg : kArgs) {
                // A new intermediate and record for each case keep gathered data from leaking into
                // the next one's size check.
                CAPlusInt ca;
                TagDoc record;
                std::string text = original;
                EXPECT_TRUE(reg.intermediateStep(&record, &ca, "XX", text, arg)) << reg.name;
                // An intermediate step may gather from the field text but must leave it as it was.
                EXPECT_EQ(text, original) << reg.name;
                ca.Finish(&record);
                // Measured after Finish, so that whatever it writes into the record counts; an
                // empty text may still give 16 bytes.
                EXPECT_LE(ItemBytes(record), 3 * original.size() + 16) << reg.name;
            }
        }
    }
}

} // namespace
