/*
 * Splits the arguments with two loops that share one index.
 */
#include "app/application/commandline.h"

CommandLine ParseCommandLine(const std::vector<std::string>& args)
{
    CommandLine line;
    std::size_t i = 1;
    // An empty argument also ends the switches. A bare "-I" is ignored, and of several paths the
    // last wins.
    for (; i < args.size() && !args[i].empty() && args[i].front() == '-'; ++i)
        if (args[i].size() > 2 && args[i][1] == 'I')
            line.iniPath = args[i].substr(2);
    for (; i < args.size(); ++i)
        line.files.push_back(args[i]);
    return line;
}
