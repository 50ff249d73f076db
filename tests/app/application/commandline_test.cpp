/*
 * Runs a table of argument lists through ParseCommandLine and compares the INI path and the file
 * list it returns. The rows cover the edges: a lower-case -i and a bare -I give no path, unknown
 * switches are skipped, and whatever follows the first file counts as a file.
 */
#include "app/application/commandline.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

TEST(CommandLine, SwitchesEndAtTheFirstFile)
{
    struct Case {
        std::vector<std::string> args;
        std::optional<std::string> iniPath;
        std::vector<std::string> files;
    };
    const Case cases[] = {
        {{"gx", "-I/home/u/a.ini", "x.CHP"}, "/home/u/a.ini", {"x.CHP"}},
        {{"gx", "-i/lower.ini", "x.CHP"}, std::nullopt, {"x.CHP"}},
        {{"gx", "-I"}, std::nullopt, {}},
        {{"gx", "x.CHP", "-I/late.ini"}, std::nullopt, {"x.CHP", "-I/late.ini"}},
        {{"gx", "-q", "-I/b.ini", "-z", "t.txt", "-y"}, "/b.ini", {"t.txt", "-y"}},
        {{"gx", "-I/a/very/long/path/that/is/far/longer/than/thirty-one/characters.ini"},
         "/a/very/long/path/that/is/far/longer/than/thirty-one/characters.ini", {}},
    };
    for (const Case& c : cases) {
        const CommandLine line = ParseCommandLine(c.args);
        // Each row has at least two arguments, so args[1] exists to label a failure.
        EXPECT_EQ(line.iniPath, c.iniPath) << c.args[1];
        EXPECT_EQ(line.files, c.files) << c.args.size();
    }
}

} // namespace
