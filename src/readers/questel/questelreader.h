#pragma once
// QuestelReader: transcripts of Questel-Orbit online sessions. Each record starts with a header
// line giving the answer's place in the answer set ("3/25"), the database name and a
// copyright mark ("  3/25 WPIL - ©Thomson Derwent"), optionally followed by a copyright line
// ("  CPIM ©Thomson Derwent"). Its fields are label lines ("  PN  - FR2851234 A1") whose
// columns the reader learns from the record's first field line: the label column, the column
// of the single dash after the label (the dash layout) or none (the plain layout, labels
// followed by blanks only), and the text column. Lines with blanks up to the text column
// continue a field; in the dash layout a line with a dash and no label is a further value of
// the same field. A line that breaks the learned columns ends the record.
//
// Plain transcripts are read through the reader's own QOTexter; an RTF transcript through the
// texter the RTF host reader hands over with SetTexter.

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
struct RTFPicture;

class QuestelReader : public Reader {
public:
    static constexpr const char* kName = "Questel";
    // The first line of a transcript saved by Questel-Orbit's session software; 0xB7 is the
    // middle dot of Windows-1252.
    static constexpr const char* kBanner = "Questel\xB7OrbitTM";
    static constexpr const char* kFullLabelsNotice =
        "This transcript may contain records with full labels.\n"
        "Try displaying records without full labels and import again.";
    // The name of the record's picture item.
    static constexpr const char* kImageItemName = "%IMAGE";

    // in is the open transcript (not owned), or null for a reader that gets its texter from
    // the RTF host reader; path is the transcript's path, whose folder holds its image files.
    QuestelReader(std::istream* in, const char* path);
    ~QuestelReader() override;

    const char* GetName() const override { return kName; }
    // Accepts a transcript that starts with the banner, or holds a record header or a line
    // beginning with "QUESTEL".
    bool Recognize() override;
    int Scan(RecordInfoList& list, StatusDialog* status) override;
    // Null (and the full-labels notice pending) for a record from which no field was read.
    std::unique_ptr<RawRecord> Extract(std::unique_ptr<RecordInfo> info) override;
    // Without keepWhiteSpace: line breaks become blanks, while the form feeds that separate a
    // field's values become line feeds.
    void CleanText(std::string& text, bool keepWhiteSpace) override;
    // Reads from texter (not owned) from now on; a texter the reader made is deleted.
    bool SetTexter(Texter* texter) override;

    const std::filesystem::path& Folder() const { return folder_; }

    // --- The transcript's lines, as the scan and extraction read them.

    struct RecordHeader {
        std::string database;     // "WPIL"
        std::string recordNumber; // "3/25", as written ("3 / 25")
    };
    // Up to two blanks, "3/25" (or "3 / 25"), a blank or no-break space, " - " or blanks, the
    // database name (a letter, then letters and digits, at most 15), and then "(C)" at once, or
    // a blank, groups such as "(3/25)" or "<<mark>>" and a "-"; none for any other line.
    static std::optional<RecordHeader> ParseRecordHeader(std::string_view line);
    // "CPIM" with a text, "CPIM" alone, or a word followed by "(C)" or the byte 0xA9 (©).
    static bool IsCopyrightLine(std::string_view line);
    // CleanText's work; the reader keeps no state for it.
    static void CleanTranscriptText(std::string& text, bool keepWhiteSpace);

    // The columns of the record being read, learned from its field lines.
    struct Layout {
        bool known = false; // a field line has been analysed for this record
        bool dash = false;  // labels are followed by blanks, a single dash and the text
        bool plain = true;  // labels are followed by blanks only
        bool fixed = false; // known and the dash layout: no more analysis for this record
        std::size_t labelColumn = 2;
        std::size_t dashColumn = 6;
        std::size_t textColumn = 8;
    };
    const Layout& CurrentLayout() const { return layout_; }
    // Forgets the layout: done at each record header of the scan and at the start of Extract.
    void ResetLayout();
    // Learns the columns from the line while the layout is not fixed; whether it is known.
    bool DetectLayout(std::string_view line);

    struct FieldLine {
        std::string label; // empty for a continuation or a further value
        std::string text;
        // The line carries a field's value at the dash (a labelled line or a further value),
        // or is an image line.
        bool field = false;
        bool imageLine = false; // an image line met as text (label "%IMAGE", text the name)
    };
    // Analyses the layout while it is not fixed and splits the line into label and text;
    // nothing while the layout is unknown.
    FieldLine ParseFieldLine(std::string_view line);
    // Whether the line breaks the learned columns (or is a header) and so ends the record.
    bool IsRecordEnd(std::string_view line) const;
    // The text of an "AN" field line; none for other lines.
    std::optional<std::string> ParseAccessionNumber(std::string_view line) const;
    // Set once a dash-layout line with a label has been read; kept for the reader's life. The
    // fields extracted from then on join their values with form feeds.
    bool DashLabelsSeen() const { return dashLabelsSeen_; }

private:
    class RecordBuilder;

    // The split of ParseFieldLine with the layout as it stands; labelled tells whether a
    // dash-layout line with a label was split.
    FieldLine SplitFieldLine(std::string_view line, bool& labelled) const;
    // A "Processing image" line naming a file, met as text (the RTF texter does not tell
    // image lines from others).
    static bool IsImageLine(std::string_view line);

    std::filesystem::path folder_;
    ReaderTexter texter_; // own, or handed over by the RTF host reader
    Layout layout_;
    bool dashLabelsSeen_ = false;
};
