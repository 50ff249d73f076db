#pragma once
// CSVCellReader: the cell reader of comma- and tab-separated exports. It reads one cell at a
// time straight from the input window and tells a row's end apart from a cell.
//
// Hosts and spreadsheets write these files loosely. A quoted cell may hold line breaks,
// delimiters and quote characters; a doubled quote inside it is one quote character, as
// spreadsheets write it, and whether a quote followed by a delimiter ends the cell is decided
// by looking at what follows:
// - after a quote and a delimiter come a quote, a line end or the end of input: the cell ends;
// - in files whose cells need not be quoted, the next characters reach a delimiter, a line end
//   or the end of input before any other white space or quote: the cell ends (an unquoted last
//   cell of the row is a cell of its own, never the start of a cell that runs into the next
//   row);
// - in files of quoted cells, a blank follows in a file whose header wrote a blank after each
//   delimiter, or a plain value follows that reaches the next delimiter or line end without a
//   quote: the cell ends. In a file of plain separators a quote, a delimiter and white space
//   never end the cell: web tools write inner quotes undoubled ("Method for "X", a process").
// Otherwise the quote and the delimiter are part of the text. An unquoted cell of a
// comma-separated file that is followed by a cell holding white space, or by the last cell of
// its row, takes that cell into its own text with the delimiter: the hosts write unquoted
// names such as "Smith, J." in such files. A tab never belongs to an unquoted cell of a
// tab-separated file.

#include <cstdint>
#include <string>

class StreamWindow;

class CSVCellReader {
public:
    // How the header separated its cells.
    enum class SeparatorStyle {
        Undetermined,        // while the header is read
        Plain,               // delimiters alone
        BlankAfterDelimiter, // a blank after each delimiter before a quoted cell
    };

    explicit CSVCellReader(StreamWindow& input) : input_(input) {}

    // Reads the cell at the window's position into cell (when keepText; cell is emptied
    // first) and returns true; false at a row's end, whose line end (and the white space
    // before the next row) it consumes, and at the end of input. Every call that returns true
    // consumes at least one byte.
    bool ReadCell(std::string& cell, bool keepText);

    char delimiter = ',';
    bool unquotedCells = false;
    bool readingHeader = false;
    SeparatorStyle separatorStyle = SeparatorStyle::Undetermined;

private:
    bool IsLineEnd(int c) const { return c == '\r' || c == '\n'; }
    // Consumes the line end and the white space before the next row (never a delimiter). In
    // a file of quoted cells it consumes too the lines that begin no row (see
    // BeginsPlainValueRow).
    void SkipRowEnd();
    // Whether the line at the window's position begins with a plain value that reaches a
    // delimiter before white space, a quote or the line's end (a spreadsheet's number).
    bool BeginsPlainValueRow();
    // After a quoted cell's closing quote and a delimiter: whether the cell ends there.
    bool QuotedCellEndsAtDelimiter();
    // After an unquoted cell's delimiter: whether the cell ends there.
    bool UnquotedCellEndsAtDelimiter();
    // Whether the characters from the window's position reach a delimiter or the end of input
    // (with acceptLineEnd also a line end) before other white space (with stopAtWhiteSpace)
    // and before a quote (with stopAtQuote).
    bool ReachesDelimiterFirst(bool stopAtWhiteSpace, bool acceptLineEnd, bool stopAtQuote);

    void ReadQuoted(std::string& text, bool keepText);
    void ReadUnquoted(std::string& text, bool keepText, bool plainValue);

    StreamWindow& input_;
};
