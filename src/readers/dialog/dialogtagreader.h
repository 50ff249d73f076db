#pragma once
// DialogTAGReader: transcripts of Dialog sessions whose records were typed with the TAG
// option. A record is announced by an item line (set, format and item numbers, such as
// " 3/5/1     (Item 1 from file: 351)"), has a header line "FN- DIALOG(R)File 351:..." (or,
// for a numbered format, "CZ- DIALOG(R)File 351:<name and copyright>") and continues with
// two-letter tagged lines: a tag, a dash, a blank and the text. Continuation lines are either
// indented or start at the left margin where the capture wrapped them; bars at a line's end
// ("|", "||", or the broken bar 0xA6) mark hard line breaks and field ends. Records typed
// without TAG are not read; they leave a notice for the user.
//
// Plain transcripts are read through the reader's own AsciiTexter, RTF ones through the texter
// the RTF host reader hands over with SetTexter. Images are embedded pictures, image
// references of RTF fields, or named in "{INSERT IMAGE" and HTML <img> lines and then looked
// up beside the transcript: in its image folder ("<name>.img") or its own folder.

#include "readers/reader.h"
#include "readers/readertexter.h"

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class RawRecordItem;

class DialogTAGReader : public Reader {
public:
    static constexpr const char* kName = "DialogTAG";
    // String resource of the notice left by records typed without TAG.
    static constexpr int kNotTaggedNotice = 47500;

    // in is the open transcript (not owned), or null for a reader that gets its texter from
    // the RTF host reader; path is the transcript's path, beside which its images lie.
    DialogTAGReader(std::istream* in, const char* path);
    ~DialogTAGReader() override;

    const char* GetName() const override { return kName; }
    // Accepts a transcript with a Dialog record header, at a line's start or after an item
    // line or a blank line.
    bool Recognize() override;
    int Scan(RecordInfoList& list, StatusDialog* status) override;
    std::unique_ptr<RawRecord> Extract(std::unique_ptr<RecordInfo> info) override;
    // Drops the bars that end a field; then "_" becomes a tab and "^", "|" and the broken bar
    // line feeds. keepWhiteSpace makes no difference.
    void CleanText(std::string& text, bool keepWhiteSpace) override;
    // Reads from texter (not owned) from now on; a texter the reader made is deleted.
    bool SetTexter(Texter* texter) override;

    // The transcript's folder, and its image folder "<folder>/<base name>.img".
    const std::filesystem::path& InputFolder() const { return inputFolder_; }
    const std::filesystem::path& ImageFolder() const { return imageFolder_; }

    // --- The transcript's lines, as recognition, scan and extraction read them. Several
    // tests keep state (the format of the last item line, the continuation layout), as the
    // host's output is read in order.

    // The format between the slashes of an item line: a numbered format ("5", "U5"), a
    // numbered format with a comma and K or H, or letter-pair fields ("TI,AB"). Sets
    // TagFormat() for the tagged kinds (all but the K and H ones).
    bool IsFormatSpec(std::string_view format);
    // The record number of an item line ("3/5/1"), none for other lines.
    std::optional<std::string> ParseItemLine(std::string_view line);

    struct RecordHeader {
        std::string database; // the Dialog file number, "351"
        std::string rest;     // after a "CZ-" header's colon: the file's name and copyright
    };
    // An "FN- DIALOG(R)File 351:" line, or while TagFormat() a "CZ- DIALOG(R)File 351:" line.
    std::optional<RecordHeader> ParseRecordHeader(std::string_view line) const;
    // The copyright of a "CZ- (c)" line: the line from "(c)", or empty for "(c) format only".
    // None for other lines.
    static std::optional<std::string> ParseCopyright(std::string_view line);
    // Whether the line no longer belongs to the open record.
    bool IsRecordEnd(std::string_view line);
    // The last non-white character is a bar or broken bar.
    static bool EndsWithBar(std::string_view line);

    struct TagLine {
        std::string tag; // empty for a continuation line
        std::string text;
    };
    // Splits a line into its tag and text, learning the continuation layout from the first
    // line that tells it.
    TagLine ParseTagLine(std::string_view line);

    // Turns a field naming an image ("{INSERT IMAGE ...\"name\"" or an HTML <img src="...">)
    // into an image-file item whose text is the file's path beside the transcript; a field
    // that names no file, or one that may not be opened, keeps its text.
    void ConvertImageItem(RawRecordItem& item) const;
    static void CleanTranscriptText(std::string& text);

    bool TagFormat() const { return tagFormat_; }
    bool LayoutDecided() const { return layoutDecided_; }
    bool IndentedContinuation() const { return indentedContinuation_; }
    // The widest line of a record seen by the last scan: lines of that width were wrapped by
    // the capture, not ended by the host.
    std::size_t WidestLine() const { return widestLine_; }

private:
    class RecordBuilder;

    // A path from the texter's image reference, inside the transcript's folder; none when it
    // leads elsewhere.
    std::optional<std::string> ImageReferencePath(const std::string& reference) const;

    ReaderTexter texter_; // own, or handed over by the RTF host reader
    std::filesystem::path inputFolder_;
    std::filesystem::path imageFolder_;
    std::size_t widestLine_ = 0;
    bool layoutDecided_ = false;
    bool indentedContinuation_ = false;
    bool tagFormat_ = false;     // set by the last format check
    bool afterDoubleBar_ = false; // the previous line ended with two bars
};
