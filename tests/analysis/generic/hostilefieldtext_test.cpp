// Every registered step over field texts and arguments that no host should send: empty,
// huge, bytes of 0x80 and above, lone markers. None may crash, hang or grow the text beyond
// what its argument can add.

#include "analysis/dialog/biblioint.h"
#include "records/headlessmessages.h"
#include "steptesthelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> HostileTexts()
{
    std::string high;
    // The counter is an int because an unsigned char would wrap from 0xFF to 0 and the loop would
    // never end. Where char is signed, these bytes are negative, which matters to code that uses
    // them as an index or in character tests.
    for (int c = 0x80; c <= 0xFF; ++c)
        high += static_cast<char>(c);
    std::string huge;
    // The piece has 22 bytes, so the text grows to 220000 bytes full of separators and markers. A
    // step that rescans from the start after each match would become very slow on it.
    for (int i = 0; i < 10000; ++i)
        huge += "<a>; b-\t/1/\n\r|URL:&LT;";
    return {
        "",
        " ",
        "<",
        "&LT;",
        ">",
        "|URL:",
        "|URL:|",
        "|",
        "/",
        "//",
        "1/2/",
        "\r\n\r\n",
        "   <PY",
        high,
        high + "<" + high + ">" + high,
        std::string(1 << 18, '\xFF'),
        std::string(1 << 18, '-'),
        std::string(1 << 18, ' ') + "x",
        huge,
    };
}

// Beside malformed lists, quotes and numbers out of range, these include arguments that steps do
// understand, such as "dmy", "k" and "A", so that their real paths run too.
const std::vector<const char*> kHostileArgs = {
    "", ";", ",", ",,", "\"", "\"\"", "\"\",\"\"", "\xFF,\xFF", "-", "--", " -",
    "99999999999", "-5", "dmy", "k", "A", "PY", "CDATE", "JN", "VO",
};

// The most a step may add: "ReplaceText" and "JoinLines" turn one byte into the argument's
// replacement, "PrefixText" puts its argument in front, "ConvertDate" widens a year.
std::size_t Bound(const std::string& text, const char* arg)
{
    // Each byte may become the argument plus one byte, and 8 more are allowed for fixed additions.
    // For "1/2/" with "dmy" that is 4 * 4 + 8 = 24.
    return text.size() * (std::string(arg).size() + 1) + 8;
}

} // namespace

TEST(HostileFieldText, FieldStepsNeverCrashOrRunAway)
{
    HeadlessMessages messages; // the developer warnings and "Display" go nowhere
    const std::vector<std::string> texts = HostileTexts();
    for (const ProcStepReg& reg : TestSteps().ProcStepRegList()) {
        // A registration may lack a field step, and "ForceException" throws by design, which would
        // end the test.
        if (!reg.fieldStep || reg.name == "ForceException")
            continue;
        for (const std::string& original : texts) {
            for (const char* arg : kHostileArgs) {
                TagDoc record;
                // Gives steps that look for an item with the field's tag one to find, itself with
                // a high byte.
                AddString(record, "TI", "\xFF");
                // The step rewrites its text in place, so each call needs a fresh copy of the
                // original.
                std::string text = original;
                reg.fieldStep(&record, "TI", text, arg);
                EXPECT_LE(text.size(), Bound(original, arg)) << reg.name << "(" << arg << ")";
                for (const auto& item : record.Items())
                    ASSERT_NE(item->GetTag(), nullptr) << reg.name;
            }
        }
    }
}

TEST(HostileFieldText, IntermediateStepsNeverCrash)
{
    const std::vector<std::string> texts = HostileTexts();
    for (const char* name : {"BIB:SO", "BIB:Part"}) {
        for (const std::string& original : texts) {
            for (const char* arg : kHostileArgs) {
                // Made anew for each call, so the sizes below come from this one text.
                BiblioInt biblio;
                TagDoc record;
                std::string text = original;
                EXPECT_TRUE(IntermediateStep(name)(&record, &biblio, "SO", text, arg)) << name;
                // The parts are cut from the text, so together they cannot be longer than it.
                EXPECT_LE(biblio.journal.size() + biblio.volume.size() + biblio.note.size(),
                          original.size())
                    << name;
                biblio.Finish(&record);
                EXPECT_LE(record.Items().size(), 1u);
            }
        }
    }
}

TEST(HostileFieldText, PostStepsNeverCrash)
{
    HeadlessMessages messages;
    const std::vector<std::string> texts = HostileTexts();
    for (const PostProcReg& reg : TestSteps().PostProcRegList()) {
        for (const std::string& value : texts) {
            // The mask 3 covers both columns of the table below, the filled cell and the absent
            // one.
            for (const char* arg : {"", ",", "TI", "XX", "1,-", "3, -", "TB,\xFF", "\xFF"}) {
                TagDoc record;
                AddString(record, "TI", value.c_str());
                auto table = std::make_unique<TextTable>();
                TextTableRow row;
                row.cells.push_back(TextTableCell{1, false, false, value});
                row.cells.push_back(std::nullopt);
                table->rows.push_back(std::move(row));
                TagItemPara para(TagItemPara::kTable, false, "");
                para.table = std::move(table);
                auto paragraphs = std::make_unique<TagItemText>();
                paragraphs->Paragraphs().push_back(std::move(para));
                TagItem* tableItem =
                    record.AddItem(std::make_unique<TagItem>("TB", std::move(paragraphs)));
                TagItem* item = AddString(record, "XN", value.c_str());
                reg.postStep(&record, item, arg);
                // The first call may delete its own item, which is not used again, but it must
                // leave the table item alone.
                reg.postStep(&record, tableItem, arg);
                // The record starts with three items and each of the two calls may add one at
                // most.
                EXPECT_LE(record.Items().size(), 5u) << reg.name;
            }
        }
    }
}
