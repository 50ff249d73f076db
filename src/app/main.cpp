// Program entry.
#include "app/application/programentry.h"

// Passes the command line on to OwlMain unchanged and makes its result the exit code.
int main(int argc, char** argv)
{
    return OwlMain(argc, argv);
}
