/*
 * Builds the Qt application, then lets a SingleInstance decide whether this process carries on or
 * passes its arguments to the one already running and exits. Only the primary process registers
 * the analysis steps, readers and streamables, creates the GxApplication and enters the event
 * loop. Exceptions leaving Run end in OwlMain, which reports them and returns the failure status.
 */
#include "app/application/programentry.h"

#include "analysis/registeranalysissteps.h"
#include "app/application/gxapplication.h"
#include "app/instance/handoverblock.h"
#include "app/instance/runtimefolder.h"
#include "app/instance/singleinstance.h"
#include "platform/paths.h"
#include "platform/ui/qtuiservices.h"
#include "readers/registerreaders.h"
#include "records/document/recordstreamables.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kFailureStatus = 1;

void ReportFatal(const std::string& what)
{
    // The text goes to stderr in every case; the box also needs a QApplication, and OwlMain can
    // call this when none exists.
    std::fprintf(stderr, "grallix: %s\n", what.c_str());
    // Without a screen (the offscreen platform) there is nobody to close the box.
    if (QApplication::instance() && QGuiApplication::platformName() != QLatin1String("offscreen"))
        QMessageBox::critical(nullptr, QStringLiteral("Vorlin Grallix"),
                              QString::fromLocal8Bit(what.c_str()));
}

int Run(int argc, char** argv)
{
    QApplication qtApp(argc, argv);
    const std::vector<std::string> args(argv, argv + argc);
    SingleInstance instance(InstanceRuntimeFolder());
    if (!instance.BecomePrimary()) {
        // The working directory goes along because the running instance may have been started in a
        // different one.
        if (instance.HandOver(HandOverArguments(args, std::filesystem::current_path())))
            return 0;
        ReportFatal("The running instance of the program does not answer.");
        return kFailureStatus;
    }
    // Every registration the readers and the analysis rely on, before anything reads a file.
    RegisterAnalysisSteps();
    RegisterReaders();
    RegisterRecordStreamables();

    ScopedUiServices services = RegisterQtUiServices();
    // With argc 0 argv[0] is a null pointer, so null is passed openly in that case.
    GxApplication app(ProgramDirectoryFromExecutable(argc > 0 ? argv[0] : nullptr));
    // Set before InitInstance, so the receiver is in place by the time start-up handles this
    // process's own arguments.
    instance.SetReceiver([&app](const std::vector<std::string>& paths) { app.OpenHandedOverFiles(paths); });
    app.InitInstance(args);
    return qtApp.exec();
}

} // namespace

int OwlMain(int argc, char** argv)
{
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        ReportFatal(error.what());
    } catch (...) {
        ReportFatal("An unknown error ended the program.");
    }
    return kFailureStatus;
}
