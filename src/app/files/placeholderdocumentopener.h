#pragma once
// The document opener of a build without chart documents and import: each open says plainly
// that this build cannot do it yet, naming the file. A chart file is recognised by the
// identity's chart file extension, a working copy by the prefix and ".TMP" (both ignoring
// case), until the chart file container answers by content.

#include "app/files/documentopener.h"

class PlaceholderDocumentOpener : public DocumentOpener {
public:
    explicit PlaceholderDocumentOpener(std::string chartExtension);

    bool IsChartFile(const std::string& path) override;
    bool IsWorkingCopyName(const std::string& fileName, const std::string& prefix) override;
    bool OpenChart(const std::string& path) override;
    bool ImportFile(const std::string& path) override;
    bool OpenWorkingCopy(const std::string& path) override;
    void RunImportCommand() override;
    int DocumentCount() const override { return 0; }
    void NotifyAllDocuments(int) override {}

private:
    bool SayNotYet(int textId, const std::string& path);

    std::string chartExtension_;
};
