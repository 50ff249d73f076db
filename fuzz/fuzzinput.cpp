/*
 * Gives a fuzzing process its private folder, its environment and, on request, its application
 * object. All of it hangs on one process-wide state that FuzzSetUp fills and the other functions
 * read, so setup has to come before any file is written. Failures of the setup or of a write abort
 * the process, so that they cannot pass for a result of the input.
 */
#include "fuzzinput.h"

#include "platform/gxapp.h"
#include "platform/paths.h"

#include <stdlib.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <system_error>

namespace {

// The state of the fuzzing process: made once before the first input, removed at exit.
struct FuzzProcess {
    std::filesystem::path folder;
    std::unique_ptr<gxApp> application;

    ~FuzzProcess()
    {
        // The application goes while its folder still exists. The error code keeps a failed
        // removal from throwing out of the destructor.
        application.reset();
        std::error_code ec;
        if (!folder.empty())
            std::filesystem::remove_all(folder, ec);
    }
};

FuzzProcess& Process()
{
    static FuzzProcess process;
    return process;
}

} // namespace

void FuzzSetUp(const char* argv0, bool withApplication)
{
    FuzzProcess& process = Process();
    // A repeated call keeps the first folder, yet can still add the application.
    if (process.folder.empty()) {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        if (ec)
            base = "/tmp";
        // mkdtemp replaces the X's in place, so it needs a writable string.
        std::string name = (base / "gxfuzz-XXXXXX").string();
        if (!::mkdtemp(name.data())) {
            std::perror("gxfuzz: mkdtemp");
            std::abort();
        }
        process.folder = name;
        // The program's per-user temporary folder lies under TMPDIR.
        ::setenv("TMPDIR", name.c_str(), 1);
        // Settings come from an INI file of the process's own, never the developer's.
        ::setenv("XDG_CONFIG_HOME", name.c_str(), 1);
    }
    if (withApplication && !process.application)
        process.application = std::make_unique<gxApp>(ProgramDirectoryFromExecutable(argv0));
}

const std::filesystem::path& FuzzFolder()
{
    return Process().folder;
}

std::filesystem::path FuzzWriteFile(std::string_view name, const std::uint8_t* data,
                                    std::size_t size)
{
    std::filesystem::path path = FuzzFolder() / name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Closing flushes the buffer, so the test below also sees a late write error.
    out.close();
    if (!out) {
        std::fprintf(stderr, "gxfuzz: cannot write %s\n", path.c_str());
        std::abort();
    }
    return path;
}
