/*
 * Checks that one run of the program serves each user's runtime folder and that a later run hands
 * its files over and ends. The first test does this with the built program as a second process;
 * the others take the parts alone: who becomes primary, the block that carries the paths, and the
 * choice of files from the arguments. The last test starts the program where it cannot set up its
 * folder.
 */
#include "app/instance/singleinstance.h"

#include "app/instance/handoverblock.h"
#include "testfolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(SingleInstance, ASecondStartHandsOverItsFilesAsAbsolutePathsAndEnds)
{
    TestFolder runtime; // made private to this user, as a runtime folder is
    // The program gets the runtime folder through XDG_RUNTIME_DIR and uses "grallix" inside it, so
    // this instance must use the same folder for the two to meet.
    const fs::path folder = runtime.Path() / "grallix";
    fs::create_directory(folder);
    // Replacing the permissions drops whatever group and other rights the umask left.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
    SingleInstance first(folder);
    ASSERT_TRUE(first.BecomePrimary());
    std::optional<std::vector<std::string>> received;
    // Set before the second process starts, so no hand-over can come too early. The optional tells
    // "not called" from "called with no paths".
    first.SetReceiver([&received](const std::vector<std::string>& paths) { received = paths; });

    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.Path().string()));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    second.setProcessEnvironment(environment);
    // The relative names must be resolved by the second run against its own working folder, which
    // is not this test's.
    second.setWorkingDirectory(QString::fromStdString(runtime.Path().string()));
    second.start(GX_GRALLIX_EXE, {"-Iother.ini", "chart.CHP", "-x", "sub/answers.txt"});
    QElapsedTimer clock;
    clock.start();
    // Both ends depend on this loop. The first instance receives through this thread's event loop,
    // so simply waiting for the process would keep it from answering. The loop ends when the paths
    // have come and the process has ended, or after 20 seconds.
    while ((!received || second.state() != QProcess::NotRunning) && clock.elapsed() < 20000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        second.waitForFinished(10);
    }
    ASSERT_EQ(second.state(), QProcess::NotRunning);
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    ASSERT_TRUE(received.has_value());
    const std::vector<std::string> expected = {(runtime.Path() / "chart.CHP").string(),
                                               (runtime.Path() / "sub/answers.txt").string()};
    EXPECT_EQ(*received, expected);
}

TEST(SingleInstance, OnlyOneRunIsThePrimary)
{
    TestFolder folder;
    SingleInstance first(folder.Path());
    SingleInstance second(folder.Path());
    EXPECT_TRUE(first.BecomePrimary());
    EXPECT_FALSE(second.BecomePrimary());
}

TEST(SingleInstance, ALeftOverSocketAndLockAreTakenOver)
{
    TestFolder folder;
    {
        SingleInstance crashed(folder.Path());
        ASSERT_TRUE(crashed.BecomePrimary());
    }
    // The earlier instance is gone by now; a plain file under the socket's name stands for what a
    // killed run leaves. The type check below shows that it was replaced by a real socket.
    WriteFileBytes(folder.Path() / "grallix.socket", "left by a killed run");
    SingleInstance next(folder.Path());
    EXPECT_TRUE(next.BecomePrimary());
    EXPECT_EQ(fs::status(next.SocketPath()).type(), fs::file_type::socket);
    EXPECT_EQ(fs::status(next.SocketPath()).permissions() & fs::perms::others_all, fs::perms::none);
}

TEST(SingleInstance, NoRunningInstanceMeansNoHandOver)
{
    TestFolder folder;
    SingleInstance alone(folder.Path());
    EXPECT_FALSE(alone.HandOver({"/tmp/x"}, 300));
}

TEST(HandOverBlock, PathsRoundTrip)
{
    // An empty list must come back as an empty list and not as a failure. The last path holds
    // bytes that are not valid UTF-8, so paths must pass through unchanged.
    const std::vector<std::vector<std::string>> cases = {
        {}, {"/a"}, {"/one", "/two with blanks", "/\xe9t\xe9"}};
    for (const auto& paths : cases) {
        const auto decoded = HandOverBlock::Decode(HandOverBlock::Encode(paths));
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(*decoded, paths);
    }
}

TEST(HandOverBlock, BadBlocksGiveNothing)
{
    using namespace std::string_literals;
    // The s suffix keeps the zero bytes inside the literals. The cases are an empty block, a
    // header alone, a list without its closing zero, a wrong header, a path without its end, and a
    // block over the size limit.
    const std::string cases[] = {
        ""s, "GXF1"s, "GXF1/a\0"s, "XXXX/a\0\0"s, "GXF1/a"s,
        "GXF1"s + std::string(HandOverBlock::kMaxBytes, 'a') + "\0\0"s,
    };
    for (const std::string& block : cases)
        EXPECT_FALSE(HandOverBlock::Decode(block).has_value()) << block.size();
    std::string many = "GXF1";
    // The loop runs up to and including the limit, so the block holds one path too many.
    for (std::size_t i = 0; i <= HandOverBlock::kMaxPaths; ++i)
        many += "/p"s + '\0';
    EXPECT_FALSE(HandOverBlock::Decode(many + '\0').has_value());
}

TEST(HandOverArguments, SwitchesStayAndRelativePathsBecomeAbsolute)
{
    // The program's name, the switches and the empty argument are dropped. "../up/c.txt" seen from
    // /work/here becomes /work/up/c.txt, with the dots worked out, and an absolute path stays as
    // it is.
    const std::vector<std::string> args = {"grallix", "-I/x.ini", "a.CHP", "-q", "/abs/b.txt",
                                           "../up/c.txt", ""};
    const std::vector<std::string> expected = {"/work/here/a.CHP", "/abs/b.txt", "/work/up/c.txt"};
    EXPECT_EQ(HandOverArguments(args, "/work/here"), expected);
    EXPECT_TRUE(HandOverArguments({"grallix"}, "/w").empty());
}

} // namespace

namespace {

TEST(ProgramEntry, AFailingStartEndsWithAMessageAndAFailureStatus)
{
    TestFolder runtime;
    // A file where the instance folder must be: start-up cannot go on.
    WriteFileBytes(runtime.Path() / "grallix", "not a folder");
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.Path().string()));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(environment);
    program.start(GX_GRALLIX_EXE, {});
    // Nothing in this process has to answer the program, so a plain wait is enough here.
    ASSERT_TRUE(program.waitForFinished(20000));
    // A normal exit with status 1 means that the program ended by itself and did not crash.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_TRUE(program.readAllStandardError().contains("is not private to this user"));
}

} // namespace
