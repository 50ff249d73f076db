// The Prous steps on cells that hold a small table, as the HTML table reader keeps it: every
// tag of the inner table written as 0x19, its name and 0x1A.
#include "analysis/prous/proussteps.h"

#include "endtoendrun.h"
#include "readers/rawrecord.h"
#include "readers/rawrecorditem.h"
#include "records/definitions/stepregistry.h"
#include "records/document/tagdoc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// An inner table of the rows given, cells separated by "|" in the test's notation.
std::string Table(const std::vector<std::string>& rows, bool headerCells = false)
{
    std::string text = "\x19TABLE\x1A";
    bool first = true;
    for (const std::string& row : rows) {
        const char* cell = first && headerCells ? "TH" : "TD";
        first = false;
        text += "\x19TR\x1A";
        std::size_t start = 0;
        for (;;) {
            const std::size_t bar = row.find('|', start);
            text += std::string("\x19") + cell + "\x1A" + row.substr(start, bar - start) + "\x19/" + cell + "\x1A";
            if (bar == std::string::npos)
                break;
            start = bar + 1;
        }
        text += "\x19/TR\x1A";
    }
    return text + "\x19/TABLE\x1A";
}

const StepRegistry& ProusSteps()
{
    static const StepRegistry registry = [] {
        StepRegistry r;
        RegisterProusSteps(r);
        return r;
    }();
    return registry;
}

std::vector<std::string> RunProusStep(const char* step, const std::string& text,
                                      int kind = RawRecordItem::kPlainField,
                                      const std::filesystem::path& inputFolder = {})
{
    const ProcStepReg* reg = ProusSteps().FindProcStep(step);
    EXPECT_NE(reg, nullptr) << step;
    if (!reg || !reg->rawItemStep)
        return {"(no raw-item step)"};
    RawRecord raw;
    raw.inputFolder = inputFolder;
    RawRecordItem* field = &raw.AddItem(std::make_unique<RawRecordItem>("F", text, kind));
    TagDoc record;
    EXPECT_TRUE(reg->rawItemStep(&record, "T", field)) << step;
    std::vector<std::string> lines;
    for (const auto& item : record.Items())
        lines.push_back(endtoend::ItemLine(*item));
    return lines;
}

TEST(ProusSteps, FlattenKeepsEveryCellInItsPlace)
{
    EXPECT_EQ(FlattenNestedTable(Table({"a|b", "c||e"})), "a\tb\nc\t\te");
    EXPECT_EQ(FlattenNestedTable("no table here"), "");
    EXPECT_EQ(FlattenNestedTable("\x19TR\x1A\x19TD\x1Aopen"), "open");
    EXPECT_EQ(FlattenNestedTable("\x19TD\x1A" "cut\x19/TD"), "cut");
}

TEST(ProusSteps, Cases)
{
    EXPECT_EQ(RunProusStep("PROUS:PI", Table({"Patent Number|Date", "US5000000|Mar 19, 1991", "EP0100000|1984-05-02"}, true)),
              (std::vector<std::string>{"PI|0|US5000000\t\t1991-03-19\nEP0100000\t\t1984-05-02",
                                        "USPN|0|US5000000", "PNUM|0|US5000000"}));
    EXPECT_EQ(RunProusStep("PDDP:PI", Table({"Patent Number|Date", "WO 2004012345 A2|2004-02-12", "US 5000000|"})),
              (std::vector<std::string>{"PI|0|WO 2004012345\tA2\t2004-02-12\nUS 5000000\t\t",
                                        "USPN|0|US 5000000", "PNUM|0|WO 2004012345"}));
    EXPECT_EQ(RunProusStep("PROUS:PRAI", Table({"Priority Data|Date", "US 1990-123456|Mar 19, 1990", "GB 8912345|1989-06-01"})),
              (std::vector<std::string>{"PR|0|US 1990-123456\t1990-03-19\nGB 8912345\t1989-06-01",
                                        "PRD|0|1989-06-01"}));
    EXPECT_EQ(RunProusStep("PDDP:AP", Table({"Application Number|Date", "US 1990-123456|someday"})),
              (std::vector<std::string>{"AP|0|US 1990-123456\tsomeday"}));
    // No picture archive and no input folder: the picture cannot be read and a note says so
    // with the name the record gave. The main name, which
    // its own row repeats in the second cell, is among the names once.
    EXPECT_EQ(RunProusStep("PROUS:RP", Table({"Main Name|Second Name|Structure", "Aspirin|Aspirin|pics/asp.gif",
                                              "ASA|Aspirin|", "Aspirin|Aspirin|"})),
              (std::vector<std::string>{"IMGNOTE|0|The picture could not be read.\npics/asp.gif", "DN|0|Aspirin\nASA"}));
    EXPECT_EQ(RunProusStep("PDDP:RP", Table({"Main Drug|Structure", "NP-101|", "NP-101 sodium|"})),
              (std::vector<std::string>{"DN|0|NP-101\nNP-101 sodium"}));
    EXPECT_EQ(RunProusStep("PROUS:PI", "US5000000 without a table"), (std::vector<std::string>{}));
    for (const char* step : {"PROUS:PI", "PDDP:PI", "PROUS:PRAI", "PDDP:AP", "PROUS:RP", "PDDP:RP"})
        EXPECT_EQ(RunProusStep(step, Table({"US5000000|1991-03-19"}), RawRecordItem::kImageFile),
                  (std::vector<std::string>{}))
            << step;
}

// A picture named in the table's text is a file inside the input's folder or none: a name
// that leads out of the folder names at most a file inside it, never the one outside.
TEST(ProusSteps, PictureNamesResolveInsideTheInputFolder)
{
    const std::filesystem::path folder = std::filesystem::path(GX_FIXTURES_DIR) / "html";
    const auto inside = RunProusStep("PDDP:RP", Table({"Main Drug|Structure", "NP-1|images/str271234.gif"}),
                                     RawRecordItem::kPlainField, folder);
    ASSERT_EQ(inside.size(), 2u);
    EXPECT_EQ(inside[0], "IMG|2|-1 " + (folder / "images" / "str271234.gif").string());
    const std::string fileItem = "IMG|2|-1 ";
    for (const char* name : {"../../etc/passwd", "/etc/passwd", "..\\..\\boot.ini", "C:\\x.gif",
                             "http://example.com/x.gif"}) {
        const auto outside = RunProusStep("PDDP:RP", Table({"Main Drug|Structure", std::string("NP-1|") + name}),
                                          RawRecordItem::kPlainField, folder);
        ASSERT_FALSE(outside.empty()) << name;
        if (outside[0].rfind(fileItem, 0) != 0)
            continue;
        const std::string path = outside[0].substr(fileItem.size());
        EXPECT_EQ(path.rfind(folder.string() + "/", 0), 0u) << name << " " << path;
        EXPECT_EQ(path.find(".."), std::string::npos) << name << " " << path;
    }
}

TEST(ProusSteps, HostileCellTextsNeverCrash)
{
    std::string rows;
    for (int i = 0; i < 20000; ++i)
        rows += "\x19TR\x1A\x19TD\x1A" "US1\x19/TD\x1A\x19TD\x1A";
    for (const std::string& text :
         {std::string(), std::string("\x19"), std::string("\x1A\x19"), std::string(1 << 17, '\x19'),
          std::string(1 << 17, '\t'), rows, std::string("\x19TD\x1A\0x\x19/TD\x1A", 10)})
        for (const char* step : {"PROUS:PI", "PDDP:PI", "PROUS:PRAI", "PDDP:AP", "PROUS:RP", "PDDP:RP"})
            RunProusStep(step, text);
}

} // namespace
