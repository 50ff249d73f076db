// Every DWPI step over field texts that no host should send: empty, huge, bytes of 0x80 and
// above, lone marks of the hosts' layouts. None may crash, hang or write more than a bounded
// multiple of its input (cells gain tabs and blanks, rows their empty columns).

#include "dwpisteptesthelpers.h"
#include "records/document/tagitemtext.h"
#include "records/headlessmessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The text with a zero byte after every character, as a text that runs on behind the
// place a C string would end.
std::string NulSpliced(const std::string& text)
{
    std::string spliced;
    for (const char c : text) {
        spliced += c;
        spliced += '\0';
    }
    return spliced;
}

std::vector<std::string> HostileTexts()
{
    std::string high;
    for (int c = 0x80; c <= 0xFF; ++c)
        high += static_cast<char>(c);
    std::string rows;
    for (int i = 0; i < 2000; ++i)
        rows += "WO 2004035123 A1 20040429 (200427)* DE\n   RW: AT\f\tpatent\tX\tY\n";
    std::string marks;
    for (int i = 0; i < 2000; ++i)
        marks += "Regional): ; , M2 *01* DCN: ; AP: FD: DS: (x) UPB\t_ ";
    // Words that never form a number, and a long table of distinct rows: a step that tests
    // an ever longer candidate, or walks its table for every row, would take minutes here.
    std::string words;
    while (words.size() < (1 << 18))
        words += "ab ";
    std::string table;
    for (int i = 0; i < 20000; ++i)
        table += "US " + std::to_string(1000000 + i) + "\tB1\t20040914\tUS 2002-" +
                 std::to_string(100000 + i) + "\tA\t20020101\t200461\t\n";
    // Headings and separators without a line feed: a splitter that looks for the next line
    // end from every segment would read the rest of the text once per segment.
    std::string headings;
    while (headings.size() < (1 << 18))
        headings += "NOVELTY - ab - USE - \t";
    std::string headingLines;
    for (int i = 0; i < 20000; ++i)
        headingLines += "USE/ADVANTAGE - x\nDwg.1\nNOVELTY - y\f    EXAMPLE - z\n";
    return {
        headings,
        headingLines,
        "",
        " ",
        "\t",
        "\n\f\r",
        "*",
        ":",
        "(",
        ")",
        ";",
        "<",
        "<PRIORITY>",
        "<NO. PATENTS>",
        "PATENT",
        "PATENT NO\n------- --\n",
        " DW",
        "Regional):",
        "a\tb\tc (Regional):(National):",
        "x\tx\tx\tx\tx\tpatent",
        "x\tx\tx\tx\tx\tapplication\t",
        "DCN:",
        "NOVELTY - ",
        " - ",
        "<PN>",
        "USE/ADVANTAGE -",
        "EXAMPLE\t",
        "Dwg.",
        "M2",
        "UPB",
        high,
        high + "\t" + high + "\n" + high + "\f" + high,
        std::string(1 << 16, '\t'),
        std::string(1 << 16, '\xFF'),
        std::string(1 << 16, ' ') + "x",
        std::string(1 << 16, '\f'),
        rows,
        marks,
        words,
        table,
        // Bytes behind a zero byte, and the update marks the abstract steps take as their
        // subheading's.
        NulSpliced("WO 2004035123 A1 20040429 (200427)* DE\n   RW: AT\tpatent\tUPAB: 1\n"),
        "UPAB:",
        "UPTX: 20050915\nTECHNOLOGY FOCUS - A - B: C\nEXAMPLE - D",
        std::string(1 << 16, '\0'),
    };
}

std::size_t ItemBytes(const TagDoc& record)
{
    std::size_t bytes = 0;
    for (const auto& item : record.Items()) {
        if (item->GetString())
            bytes += std::string(item->GetString()).size();
        if (item->GetClassList())
            for (const TagItemClassItem& pair : item->GetClassList()->Pairs())
                bytes += pair.label.size() + pair.value.size();
        if (item->GetText())
            for (const TagItemPara& paragraph : item->GetText()->Paragraphs())
                bytes += paragraph.text.size();
    }
    return bytes;
}

// Rows and entries gain at most their empty cells and blanks; a byte never becomes more
// than a handful.
std::size_t Bound(const std::string& input)
{
    return input.size() * 16 + 64;
}

bool IsDwpiStep(const ProcStepReg& reg)
{
    // The table steps and the abstract and code steps.
    return reg.sourceFile == "src\\anadwpi" || reg.sourceFile == "src\\anadwpi2";
}

} // namespace

TEST(DwpiHostileFieldText, FieldAndRawItemStepsStayBounded)
{
    HeadlessMessages messages;
    for (const ProcStepReg& reg : dwpitest::Steps().ProcStepRegList()) {
        if (!IsDwpiStep(reg) || reg.intermediateStep)
            continue;
        for (const std::string& original : HostileTexts()) {
            for (const char* arg : {"", "Q", "N", "\xFF", "UPAB", "UPTX"}) {
                TagDoc record;
                std::string text = original;
                if (reg.fieldStep) {
                    reg.fieldStep(&record, "PI", text, arg);
                } else {
                    for (bool formFeeds : {false, true}) {
                        RawRecordItem field("PN", original);
                        field.formFeedLines = formFeeds;
                        reg.rawItemStep(&record, "PI", &field);
                        EXPECT_EQ(field.text, original) << reg.name;
                    }
                }
                EXPECT_LE(text.size() + ItemBytes(record), 2 * Bound(original))
                    << reg.name << "(" << arg << ")";
                EXPECT_LE(record.Items().size(), original.size() + 16) << reg.name;
            }
        }
    }
    EXPECT_TRUE(messages.Messages().empty());
}

TEST(DwpiHostileFieldText, IntermediateStepsAndFinishStayBounded)
{
    for (const ProcStepReg& reg : dwpitest::Steps().ProcStepRegList()) {
        if (!IsDwpiStep(reg) || !reg.intermediateStep)
            continue;
        for (const std::string& original : HostileTexts()) {
            for (const char* tag : {"PI", "PN", "TI", "TD", "FDT", "AB", "NV", "TECH", "ABEX", "BA"}) {
                DwpiIntermediate im;
                TagDoc record;
                std::string text = original;
                reg.intermediateStep(&record, &im, tag, text, "");
                // The same field twice: members and applications must not pile up.
                text = original;
                reg.intermediateStep(&record, &im, tag, text, "");
                EXPECT_TRUE(im.Finish(&record));
                EXPECT_LE(text.size() + ItemBytes(record), 4 * Bound(original))
                    << reg.name << " " << tag;
                EXPECT_LE(record.Items().size(), original.size() + 16) << reg.name;
            }
        }
    }
}
