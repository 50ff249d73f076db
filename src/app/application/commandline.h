#pragma once
// The command line as start-up reads it: leading switches, then the file arguments. The
// switch -I followed directly by a path replaces the INI path; every other switch is
// ignored. The first argument that does not begin with a minus sign ends the switches: it
// and every argument after it are files, a "-I..." among them included.

#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    std::optional<std::string> iniPath;
    std::vector<std::string> files;
};

// args[0] is the program.
CommandLine ParseCommandLine(const std::vector<std::string>& args);
