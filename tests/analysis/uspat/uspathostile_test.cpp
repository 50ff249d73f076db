// The US, JP and PCT patent steps over field texts that no host should send: empty, huge, bytes
// of 0x80 and above, lone labels and markers, lines of endless tokens. None may crash, hang or
// write more than a small multiple of its input.

#include "analysis/analysisclock.h"
#include "analysis/uspat/uspatint.h"
#include "uspattesthelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> HostileTexts()
{
    std::string high;
    for (int c = 0x80; c <= 0xFF; ++c)
        high += static_cast<char>(c);
    std::string tokens;
    for (int i = 0; i < 50000; ++i)
        tokens += "a- "; // never a whole number, so every token joins the number
    std::string lines;
    for (int i = 0; i < 5000; ++i)
        lines += "US 6712345 B1 20040330 (x)\n      \n<MP>\t\t\t\t\t\t @ @ ED \r\n";
    // One endless wrapped entry (commas and open parentheses join every line) and one
    // application with endless related-application notes.
    std::string wrapped;
    for (int i = 0; i < 5000; ++i)
        wrapped += "Roe, Jane, Columbus (OH,\n";
    std::string notes = "US 2004-555666 20040601 (10)\n";
    for (int i = 0; i < 5000; ++i)
        notes += "      Division of Ser. No. US 2002-123456, filed on\n      8 Jan 2002\n";
    return {
        "",
        " ",
        "<",
        ">",
        "<>",
        "<MP>",
        "<Exemplary Claim>",
        "(",
        ")",
        "()",
        "\t",
        "\t\t\t\t\t\t",
        "@ @",
        " ED ",
        "\r\n\r\n",
        "      ",
        high,
        high + "<" + high + ">" + high,
        "\xFF\t\xFF\n(\xFF)",
        std::string(1 << 17, '\xFF'),
        std::string(1 << 17, '-'),
        std::string(1 << 17, '('),
        std::string(1 << 17, ' ') + "x",
        std::string(1 << 17, '\n'),
        tokens,
        lines,
        wrapped,
        notes,
        // Bytes behind a zero byte.
        std::string("US 6712345\0 B1 20040330\n<MP>\0\tx\0 ED \0", 37),
        std::string(1 << 16, '\0'),
    };
}

// Output tag and argument: the argument names a tag only for "USDI:IN" and "USDI:PA", the
// output tag "PR" opens "USDI:PR" to every label.
const struct {
    const char* tag;
    const char* arg;
} kCalls[] = {{"PI", ""}, {"PR", "INA"}, {"", "\xFF"}};

std::size_t ItemBytes(const TagDoc& record)
{
    std::size_t bytes = 0;
    for (const auto& item : record.Items()) {
        EXPECT_NE(item->GetTag(), nullptr);
        if (item->GetString())
            bytes += std::string(item->GetString()).size();
        if (item->GetText())
            for (const TagItemPara& para : item->GetText()->Paragraphs())
                bytes += para.text.size();
    }
    return bytes;
}

} // namespace

TEST(USPatHostileText, StepsNeverCrashOrRunAway)
{
    ScopedAnalysisClock clock(TDate(1, 6, 2020));
    const std::vector<std::string> texts = HostileTexts();
    for (const ProcStepReg& reg : USPatSteps().ProcStepRegList()) {
        for (const std::string& original : texts) {
            for (const auto& call : kCalls) {
                TagDoc record;
                USPatInt patent;
                std::string text = original;
                if (reg.fieldStep)
                    reg.fieldStep(&record, call.tag, text, call.arg);
                else if (reg.intermediateStep)
                    reg.intermediateStep(&record, &patent, call.tag, text, call.arg);
                patent.Finish(&record);
                // Rewritten lines gain at most their column TABs and ISO dates.
                EXPECT_LE(text.size(), 2 * original.size() + 16) << reg.name;
                EXPECT_LE(ItemBytes(record), 4 * original.size() + 64) << reg.name;
            }
        }
    }
}

// The steps also take a record or an intermediate that is not there.
TEST(USPatHostileText, StepsWithoutRecordOrIntermediate)
{
    for (const ProcStepReg& reg : USPatSteps().ProcStepRegList()) {
        for (const std::string& original : {std::string("<MP> US 1\tB1\t20000101\tUS 2\t20000101"),
                                            std::string("<Main> 1. A.\n2. B."),
                                            std::string("1. A.\n\n2. B. ED 1")}) {
            std::string text = original;
            if (reg.fieldStep)
                reg.fieldStep(nullptr, "PR", text, "INA");
            else
                EXPECT_TRUE(reg.intermediateStep(nullptr, nullptr, "X", text, "") ||
                            reg.name == "USDI:NC")
                    << reg.name;
        }
    }
    USPatInt patent;
    patent.claims = std::make_unique<TagItemText>();
    patent.claims->AddText("1. A.");
    EXPECT_TRUE(patent.Finish(nullptr));
}
