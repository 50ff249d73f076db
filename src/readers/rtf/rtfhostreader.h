#pragma once
// RTFHostReader: the reader registered for RTF files. An RTF transcript holds the same host
// output as a plain one, wrapped in RTF: the reader opens the file with an RTFTexter, reads
// the document's info group and picks the transcript reader (Questel-Orbit, STN or Dialog
// TAG) by a small rule table, hands it the texter and from then on forwards the reader
// operations to it. The inner reader is made by its registered name through the reader
// registry, so the host needs none of the transcript readers' code.
//
// Rules, in order; the first row that matches decides, except that a TEST row whose reader
// does not recognise the content lets the walk go on:
//   author "QWEB RTF Generator"   SELECT "Questel"  (taken without its own recognition)
//   author "IMS Health"           the file is declined ("RTF_IMS": no such reader)
//   comment beginning "TX_RTF32 " SELECT "Dialog"
//   any                           TEST "Questel", then TEST "STN", then TEST "Dialog"
// Author, title and operator compare whole and the comment prefix by its length, ignoring
// case.

#include "readers/reader.h"
#include "readers/rtf/rtftexter.h"

#include <iosfwd>
#include <memory>
#include <string>

class RTFHostReader : public Reader {
public:
    static constexpr const char* kRegisteredName = "RTF";
    static constexpr const char* kDescription = "Rich Text Format (RTF) Files";
    static constexpr const char* kFilter = "RTF Files (*.rtf)|*.rtf|";

    // in is the open file (not owned; null reads nothing), path its path, whose folder holds
    // the files that image fields name.
    RTFHostReader(std::istream* in, const char* path);
    // The inner reader goes before the texter it reads.
    ~RTFHostReader() override;

    // The inner reader's name, under which the import reports and finds its database
    // definitions; empty while there is none.
    const char* GetName() const override;
    // Reads the RTF header and info group and chooses the inner reader. A file saved by
    // Microsoft Word is read only when the user agrees; it cannot harm the import, but its
    // structure may keep some of the host's output from being found.
    bool Recognize() override;
    // The inner reader's scan: the number of locators, or -1 when the user stopped it (the
    // locators made so far stay in the list).
    int Scan(RecordInfoList& list, StatusDialog* status) override;
    void DeleteRecordInfo(std::unique_ptr<RecordInfo> info) override;
    std::unique_ptr<RawRecord> Extract(std::unique_ptr<RecordInfo> info) override;
    void CleanText(std::string& text, bool keepWhiteSpace) override;
    // The host's own notice ("Expected reader ... could not be loaded.") first, else the inner
    // reader's (such as the Dialog TAG reader's records it could not load): the user must
    // hear of what the inner reader could not read.
    bool HasNotice() override;
    void ClearNotice() override;
    const char* GetNotice() override;

    Reader* InnerReader() const { return inner_.get(); }
    RTFTexter* GetTexter() const { return texter_.get(); }

private:
    enum class Command { Select, Expect, Test };
    struct Rule;
    static const Rule kRules[];

    bool Matches(const Rule& rule) const;
    // The registered reader of that name with the texter handed to it; null when it cannot be
    // made or takes no texter (then warned about).
    // texterFailed is the warning's text for the rule's command.
    std::unique_ptr<Reader> MakeInnerReader(const char* name, int texterFailed, bool& missing);
    void KeepInnerReader(std::unique_ptr<Reader> reader);
    ReaderRegistry& Registry() const;

    std::string path_;
    std::unique_ptr<RTFTexter> texter_;
    std::unique_ptr<Reader> inner_;
    std::string name_;
    std::string author_;
    std::string title_;
    std::string operator_;
    std::string comment_;
};
