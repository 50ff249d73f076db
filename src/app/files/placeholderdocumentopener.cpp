/*
 * Stands in for the real opener by judging files by name alone and answering every open or import
 * with an information box. OpenChart, ImportFile, OpenWorkingCopy and RunImportCommand all go
 * through SayNotYet and differ only in text and path.
 */
#include "app/files/placeholderdocumentopener.h"

#include "platform/gxapp.h"
#include "platform/stringtable.h"
#include "platform/uiservices.h"
#include "records/text/safecompare.h"

#include <filesystem>

namespace {

constexpr int kChartsNotYet = 31662;
constexpr int kImportNotYet = 31663;

bool EqualsIgnoringCase(const std::string& a, const std::string& b)
{
    // Comparing the sizes first means a string never equals its own longer continuation.
    return a.size() == b.size() && SafeStricmp(a.c_str(), b.c_str()) == 0;
}

} // namespace

PlaceholderDocumentOpener::PlaceholderDocumentOpener(std::string chartExtension)
    : chartExtension_(std::move(chartExtension))
{
}

bool PlaceholderDocumentOpener::IsChartFile(const std::string& path)
{
    const std::string extension = std::filesystem::path(path).extension().string();
    // extension() includes the dot, so one is put before the stored extension: with "abc",
    // "report.ABC" gives ".ABC" and matches. An empty stored extension is refused, since "." alone
    // would match a name ending in a dot.
    return !chartExtension_.empty() && EqualsIgnoringCase(extension, "." + chartExtension_);
}

bool PlaceholderDocumentOpener::IsWorkingCopyName(const std::string& fileName,
                                                  const std::string& prefix)
{
    constexpr std::size_t kExtension = 4; // ".TMP"
    // The length test keeps both substr calls in range and stops prefix and extension from sharing
    // characters: with prefix "X.T", "X.TMP" has 5 characters where 7 are needed and is rejected.
    return fileName.size() >= prefix.size() + kExtension &&
           EqualsIgnoringCase(fileName.substr(0, prefix.size()), prefix) &&
           EqualsIgnoringCase(fileName.substr(fileName.size() - kExtension), ".TMP");
}

bool PlaceholderDocumentOpener::SayNotYet(int textId, const std::string& path)
{
    MessageBoxRequest request;
    request.owner = UserInterface().MainWindow();
    const gxApp* app = gxApp::Instance();
    request.caption = app ? app->GetIdentity().ApplicationTitle() : std::string{};
    request.text = ResourceString(textId) + "\n\n" + path;
    request.icon = MessageIcon::Information;
    UserInterface().ShowMessageBox(request);
    // Always false, which the callers return as "not opened, already reported".
    return false;
}

bool PlaceholderDocumentOpener::OpenChart(const std::string& path)
{
    return SayNotYet(kChartsNotYet, path);
}

bool PlaceholderDocumentOpener::ImportFile(const std::string& path)
{
    return SayNotYet(kImportNotYet, path);
}

bool PlaceholderDocumentOpener::OpenWorkingCopy(const std::string& path)
{
    return SayNotYet(kChartsNotYet, path);
}

void PlaceholderDocumentOpener::RunImportCommand()
{
    SayNotYet(kImportNotYet, {});
}
