// The main function of every test executable. Each test process gets a temporary folder of its
// own: TMPDIR names a fresh scratch folder for the whole run, so the per-user temporary folder
// of the program (working copies, extracted ZIP entries) is private to the process. Tests that
// compare the folder's contents before and after cannot see the files of another test running
// in parallel, nor those of the program itself running on the same machine. The user's data
// folder (XDG_DATA_HOME, where saved templates go) lies in the scratch folder too, so that no
// test writes into the home folder of whoever runs it.
//
// Tests that take pictures of windows save them in that folder. To look at them, run the test
// with GX_KEEP_TEST_TEMP set: the folder is then kept, and its path printed, at the end.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

class ScratchTempFolder {
public:
    ScratchTempFolder()
    {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        if (ec)
            base = "/tmp";
        std::string name = (base / "gxtests-XXXXXX").string();
        if (::mkdtemp(name.data())) {
            path_ = name;
            ::setenv("TMPDIR", name.c_str(), 1);
            ::setenv("XDG_DATA_HOME", (path_ / "data").c_str(), 1);
        } else {
            std::fprintf(stderr, "warning: no scratch temporary folder; tests share %s\n",
                         base.c_str());
        }
    }
    ~ScratchTempFolder()
    {
        if (path_.empty())
            return;
        if (std::getenv("GX_KEEP_TEST_TEMP")) {
            std::fprintf(stderr, "test temporary folder kept: %s\n", path_.c_str());
            return;
        }
        std::error_code ec;
        // A test may have taken write rights away to provoke a failure.
        for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    ScratchTempFolder(const ScratchTempFolder&) = delete;
    ScratchTempFolder& operator=(const ScratchTempFolder&) = delete;

private:
    std::filesystem::path path_;
};

} // namespace

int main(int argc, char** argv)
{
    ScratchTempFolder scratch;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
