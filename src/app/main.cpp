// Program entry. The main window is not built yet: until it is, the program reports that the
// core was built and which identity it carries, and exits.
#include "platform/stringtable.h"

#include <cstdio>

int main(int, char**)
{
    std::printf("%s: the core is built; the main window is not part of this build yet.\n",
                ResourceString(31630).c_str());
    return 0;
}
