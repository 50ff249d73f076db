#pragma once
// The HTML export: its options (htmlexportinfo.h), the style sheets it can copy into a page
// (htmlstyle.h), and the exporter that writes the chart and its records as one page.
//
// HTMLExportInfo is the options object of one HTML export, kept in the [HTMLExport] section
// of the settings file. The three HTML flavours of the export list (plain HTML, for Word, for
// Excel) share every key but one, which is kept per flavour under a key prefix.

#include <memory>
#include <string>

class HTMLStyle;

class HTMLExportInfo {
public:
    static constexpr const char* kSection = "HTMLExport";

    // An empty prefix is "HTML"; the options are loaded at once.
    HTMLExportInfo(std::string prefix, std::string iniPath);

    // Loads again when the prefix differs from the current one.
    void SetPrefix(std::string prefix);
    // Reads every key (texts up to 2047 characters); the chart is always included and no
    // style is selected afterwards.
    void Load();
    // Writes every key back except PreserveHTMLCells; a key still at its default is written
    // only when the file holds another value, so untouched defaults stay out of the file.
    // False when the settings file could not be written.
    bool Save() const;

    const std::string& Prefix() const { return prefix_; }
    // The per-flavour key: the prefix followed by "UseLargeSubtableText".
    std::string LargeSubtableTextKey() const { return prefix_ + "UseLargeSubtableText"; }

    bool includeRecords = false;
    bool includeChart = true;
    bool includeImagesInRecords = true;
    bool splitTable = false;
    int splitTableRows = 25;
    bool recordsInSeparateFiles = false; // kept for the dialog; the export does not use it
    int recordsPerFile = 25;             // likewise
    bool keepLinks = true;
    // Cell text written as HTML. Off unless the user sets it by hand: a cell's text comes from
    // outside, and even when on, the exporter removes scripts and other active content.
    bool preserveHtmlCells = false;
    bool use32Style = true;
    bool useNewStyles = false;
    std::string styleName;
    std::shared_ptr<const HTMLStyle> selectedStyle; // chosen for this export; never stored
    bool includeHighlight = true;
    bool useLargeSubtableText = true;
    bool useHeaderLink = false;
    std::string headerText;
    std::string headerLink;
    std::string prologFile;

private:
    std::string prefix_;
    std::string iniPath_;
};
