#pragma once
// The HTML table reader: search results saved as an HTML table. IDdb SmartSheet pages (two
// page generations), Pharmaprojects pages, and any HTML table export that carries an
// identification comment. One table row is one record and one cell one raw item, named by the
// column's header cell.
//
// A cell's content becomes one text in which what the analysis needs survives: a line break
// is a LF, a link the prefix "|URL:" + address + "|", an image "|IMG:" + file + "|", and the
// tags of a table nested in the cell the byte 0x19, the tag's name ("/" first for an end tag)
// and the byte 0x1A. An image file named by a page is outside input: it is resolved inside
// the page's own folder, and an image that leads elsewhere is left out.
//
// Cells become the program's Windows-1252 text as the page declares its text: UTF-8 after a
// UTF-8 byte-order mark or with a meta charset of UTF-8, as it stands with a single-byte
// charset (ISO-8859-1, Windows-1252), and without either a cell that is valid UTF-8 with bytes
// above 0x7F is UTF-8. Character references are decoded after, to the same bytes.
//
// The module: HTMLTableReader (this file), its scanner (htmltokenizer.h, htmltoken.h).

#include "readers/exporttext.h"
#include "readers/html/htmltokenizer.h"
#include "readers/reader.h"
#include "readers/streamwindow.h"
#include "readers/tablecolumns.h"

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <limits>
#include <memory>
#include <string>

class HTMLTableReader : public Reader {
public:
    static constexpr const char* kName = "HTMLTable";
    static constexpr char kNestedTagStart = '\x19';
    static constexpr char kNestedTagEnd = '\x1A';
    static constexpr std::int64_t kNoLimit = std::numeric_limits<std::int64_t>::max();

    // in is the open page (not owned); path is the page's path, in whose folder its images lie.
    HTMLTableReader(std::istream* in, const char* path);

    const char* GetName() const override { return kName; }
    bool Recognize() override;
    int Scan(RecordInfoList& list, StatusDialog* status) override;
    std::unique_ptr<RawRecord> Extract(std::unique_ptr<RecordInfo> info) override;
    void DeleteRecordInfo(std::unique_ptr<RecordInfo> info) override;
    bool NeedsDatabaseMatch() override { return !columns_.Empty(); }
    // A column of exactly that name.
    bool HasColumn(const char* name) override;
    void CleanText(std::string&, bool) override {}
    std::size_t ReplacedCharacters() const override { return replaced_; }

    int ReadToken(std::string& text, bool& isEnd, bool keepText)
    {
        return tokens_.ReadToken(text, isEnd, keepText);
    }
    // Reads the next cell of the row into cell; false when the row (or the input, or the
    // part of it before limit) ends first. forExtract keeps links and images.
    bool ReadCell(std::string& cell, bool keepText, bool forExtract,
                  std::int64_t limit = kNoLimit);

    // "PHAR", "IDDB2", "IDDB3", or empty for a page identified by its comment.
    const std::string& PageKind() const { return pageKind_; }
    const TableColumns& Columns() const { return columns_; }
    bool FullSmartSheet() const { return fullNotice_; }

private:
    class CellBuilder;

    bool FindPageKind();
    bool FindPageKindAfterStart();
    bool FindStartMarker();
    bool FindTableStart();
    bool FindResultsForm();
    // False when the input ends first; sets the "Full" notice for such IDdb pages.
    bool FindHeaderRow();
    void ReadHeader();
    // An image file named in the page: inside the page's folder, or empty when it leads
    // elsewhere.
    std::string ImagePath(const std::string& source) const;
    bool IsPharmaprojects() const;
    // The charset a meta element near the page's start names, empty when none does.
    std::string DeclaredCharset();

    StreamWindow input_;
    HTMLTokenizer tokens_{input_};
    TableColumns columns_;
    std::filesystem::path folder_; // the page's own folder
    std::string pageKind_;
    bool tableFound_ = false;
    bool fullNotice_ = false;
    ExportEncoding encoding_ = ExportEncoding::Detect;
    std::size_t replaced_ = 0; // characters that became '?'
};
