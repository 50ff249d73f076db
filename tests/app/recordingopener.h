/*
 * Takes the place of the real document opener and opens nothing: each request is written to a log
 * that the test owns and reads afterwards.
 */
#pragma once
// A document opener that notes every call, for tests of the application shell.

#include "app/files/documentopener.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class RecordingOpener : public DocumentOpener {
public:
    struct Log {
        std::vector<std::string> charts;
        std::vector<std::string> imports;
        std::vector<std::string> workingCopies;
        std::vector<int> notifications;
        int importCommands = 0;
    };

    // The log is held by reference, so it must outlive the opener.
    explicit RecordingOpener(Log& log) : log_(log) {}

    std::function<void()> onImportCommand; // may throw, as a failing command would

    bool IsChartFile(const std::string& path) override
    {
        // The comparison is exact: "a.CHP" is a chart, "a.chp" is not.
        return std::filesystem::path(path).extension() == ".CHP";
    }
    bool IsWorkingCopyName(const std::string& name, const std::string& prefix) override
    {
        // With the prefix "ab", "ab1.TMP" passes; a bare ".TMP" fails even with an empty prefix,
        // as it is not longer than four characters.
        return name.rfind(prefix, 0) == 0 && name.size() > 4 &&
               name.substr(name.size() - 4) == ".TMP";
    }
    bool OpenChart(const std::string& path) override { return Note(log_.charts, path); }
    bool ImportFile(const std::string& path) override { return Note(log_.imports, path); }
    bool OpenWorkingCopy(const std::string& path) override { return Note(log_.workingCopies, path); }
    void RunImportCommand() override
    {
        // Counted before the callback, so a command that throws is still in the log.
        ++log_.importCommands;
        if (onImportCommand)
            onImportCommand();
    }
    // Only charts count as documents here; imports and working copies do not.
    int DocumentCount() const override { return static_cast<int>(log_.charts.size()); }
    void NotifyAllDocuments(int event) override { log_.notifications.push_back(event); }

private:
    // Reports success each time, so callers see every opening as having worked.
    bool Note(std::vector<std::string>& list, const std::string& path)
    {
        list.push_back(path);
        return true;
    }
    Log& log_;
};
