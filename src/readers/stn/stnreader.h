#pragma once
// STNReader: transcripts of STN online sessions, the screen output a searcher captured. Each
// record of an answer set begins with an answer line ("L3   ANSWER 1 OF 25  CAPLUS
// COPYRIGHT 2004 ACS on STN") and carries its fields either in tag form (a short tag, blanks,
// the text from a fixed column) or in label form (a label ending in a colon, the text from a
// fixed column), with continuation lines indented. A record ends at the next answer line, at
// the host's "=>" prompt or where a KERMIT file transfer starts.
//
// Plain transcripts are read through the reader's own STNTexter; an RTF transcript through
// the texter the RTF host reader hands over with SetTexter.

#include "readers/reader.h"
#include "readers/readertexter.h"

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class STNReader : public Reader {
public:
    static constexpr const char* kName = "STN";
    // Written by STN's capture software as the first line of a transcript.
    static constexpr const char* kTranscriptMarker = "$%^STN;";
    static constexpr const char* kTransferMarker = "START LOCAL KERMIT RECEIVE";

    // in is the open transcript (not owned), or null for a reader that gets its texter from
    // the RTF host reader; path is the transcript's path, whose folder holds its image files.
    STNReader(std::istream* in, const char* path);
    ~STNReader() override;

    const char* GetName() const override { return kName; }
    // Accepts a transcript that starts with the capture marker or holds an answer line.
    bool Recognize() override;
    int Scan(RecordInfoList& list, StatusDialog* status) override;
    std::unique_ptr<RawRecord> Extract(std::unique_ptr<RecordInfo> info) override;
    // Removes the hit marks ("***term***") the host put around search terms; without
    // keepWhiteSpace, line breaks become blanks. The "<--" arrow marking a table's row stays.
    void CleanText(std::string& text, bool keepWhiteSpace) override;
    // Reads from texter (not owned) from now on; a texter the reader made is deleted.
    bool SetTexter(Texter* texter) override;

    const std::filesystem::path& Folder() const { return folder_; }

    // --- The transcript's lines, as the scan and extraction read them.

    struct AnswerLine {
        std::string database;     // "CAPLUS"
        std::string recordNumber; // "L3 1 OF 25"
        std::string copyright;    // "COPYRIGHT 2004 ACS on STN", empty when the line has none
    };
    // The line matches "^L[0-9]+ +ANSWER +[0-9]+ OF [0-9]+ +"; none otherwise.
    static std::optional<AnswerLine> ParseAnswerLine(std::string_view line);
    // An answer line, the host's "=>" prompt or the start of a KERMIT transfer.
    static bool IsRecordEnd(std::string_view line);
    // The answer line the host repeats with "(Continued)" after a page break inside the
    // answer numbered recordNumber ("L3 1 OF 25"): the answer goes on after it.
    static bool IsContinuedAnswer(std::string_view line, std::string_view recordNumber);
    // Text before a colon that reads as a label of a label-form display: upper-case words,
    // digits and the punctuation of labels ("DOC. NO. CPI", "PRIORITY APPLN. INFO."), one
    // blank between words, as no tag line ("TI   HIV: a review") has.
    static bool IsLabelText(std::string_view text);
    // The number of an "AN   " or "ACCESSION NUMBER:" line; none for other lines.
    static std::optional<std::string> ParseAccessionNumber(std::string_view line);
    // A "DT " or "DOCUMENT TYPE: " line naming a patent.
    static bool IsPatentDocType(std::string_view line);
    // The CA-family databases whose patent documents get ".p" after the database name, so that
    // they are analysed with the patent definition (exact letter case).
    static bool IsCaFamilyDatabase(std::string_view database);
    // Position of the colon that ends a field label, npos when the line has none.
    static std::size_t FindLabelColon(std::string_view line);
    // CleanText's work; the reader keeps no state for it.
    static void CleanTranscriptText(std::string& text, bool keepWhiteSpace);

    struct FieldLine {
        std::string label; // empty for a continuation line
        std::string text;
        bool labelForm = false;
    };
    // Splits a line of a record into its label and text. The tag column is learned from the
    // first tag-form line of the record (see LabelColumn) and used for the following lines.
    FieldLine ParseFieldLine(const std::string& line);
    // The tag column learned for the record being read; 0 while not yet learned.
    std::size_t LabelColumn() const { return labelColumn_; }
    void ForgetLabelColumn() { labelColumn_ = 0; }
    // Set while reading a record whose accession number stood on a tag line ("AN   ..."): in
    // such a display every field line is a tag line, also where its text begins with upper-case
    // words and a colon ("TECH UPTX: 20050915", "ABEQ JP2006512345 W UPAB: 20060420").
    void SetTagDisplay(bool tagDisplay) { tagDisplay_ = tagDisplay; }

private:
    bool IsTagForm(const std::string& line, std::size_t colon, std::size_t& tab) const;
    FieldLine ParseTagForm(const std::string& line, std::size_t tab);
    // Makes the item at offset current, as Texter::Seek does.
    void MoveTo(long offset);

    std::filesystem::path folder_;
    ReaderTexter texter_; // own, or handed over by the RTF host reader
    std::size_t labelColumn_ = 0;
    bool tagDisplay_ = false;
};
