#pragma once
// The CSV reader: comma-separated and tab-separated exports with a header row, one record per
// row and one field per column, named by the column's header cell.
//
// Such files carry no database of their own: either an identification comment before the
// header names the host system, the database and options (OPT=TABDELIM for tab-separated
// files), or the import finds the database from the header's column names (KEYCOL lines of
// the definition files; NeedsDatabaseMatch, HasColumn). Without a comment the reader accepts
// only comma-separated files whose header is quoted, or whose first cell begins
// "Patent/Publication No.". Cells become the program's Windows-1252 text: in a file that
// begins with a UTF-8 byte-order mark, as spreadsheets write "CSV UTF-8", every cell is
// UTF-8; without a mark, a cell that is valid UTF-8 with bytes above 0x7F is (web tools write
// UTF-8 unmarked), any other is Windows-1252 as it stands.
//
// The module: CSVReader (this file), its cell reader (csvcellreader.h).

#include "readers/csv/csvcellreader.h"
#include "readers/exporttext.h"
#include "readers/reader.h"
#include "readers/streamwindow.h"
#include "readers/tablecolumns.h"

#include <iosfwd>
#include <memory>
#include <string>

class CSVReader : public Reader {
public:
    static constexpr const char* kName = "CSV";
    // The longest identification comment read before the header.
    static constexpr int kCommentCapacity = 2048;

    // in is the open export (not owned); path is not needed.
    CSVReader(std::istream* in, const char* path);

    const char* GetName() const override { return kName; }
    bool Recognize() override;
    int Scan(RecordInfoList& list, StatusDialog* status) override;
    // One plain item per column whose cell in the row is not empty, in column order; cells
    // beyond the last column are ignored.
    std::unique_ptr<RawRecord> Extract(std::unique_ptr<RecordInfo> info) override;
    void DeleteRecordInfo(std::unique_ptr<RecordInfo> info) override;
    bool NeedsDatabaseMatch() override { return !columns_.Empty(); }
    // A column of that name, ignoring letter case.
    bool HasColumn(const char* name) override;
    std::size_t ReplacedCharacters() const override { return replaced_; }
    // "HTMLCELL" is remembered (cells read the same way); "TABDELIM" makes TAB the delimiter.
    void SetOption(const char* option) override;
    // Drops a "<--" line mark (keepWhiteSpace) and the "***" marks around highlighted
    // passages; without keepWhiteSpace every run of line ends becomes one blank (none at the
    // end).
    void CleanText(std::string& text, bool keepWhiteSpace) override;

    // The cell at the input's position (see CSVCellReader::ReadCell).
    bool ReadCell(std::string& cell, bool keepText);

    const TableColumns& Columns() const { return columns_; }
    char Delimiter() const { return cells_.delimiter; }
    bool HtmlCells() const { return htmlCells_; }
    bool UnquotedCells() const { return cells_.unquotedCells; }
    CSVCellReader::SeparatorStyle Style() const { return cells_.separatorStyle; }

private:
    // Reads a leading identification comment; false when it cannot be read up to its end or
    // does not name this reader.
    bool ReadIdentComment();
    // Without a comment, a comma-separated file whose first cell is not quoted must begin
    // "Patent/Publication No.".
    bool FirstCellIsPatentNumber();
    void ReadHeader();
    // A cell's bytes as the program's text.
    void ToProgramText(std::string& text);

    StreamWindow input_;
    CSVCellReader cells_{input_};
    TableColumns columns_;
    bool htmlCells_ = false;
    ExportEncoding encoding_ = ExportEncoding::Detect;
    std::size_t replaced_ = 0; // characters that became '?'
};
