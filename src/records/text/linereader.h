#pragma once
// LineReader: a buffered line reader over an open input stream that also tells the stream
// offsets at which each line begins and ends. The text readers take those offsets as the
// start and end of records.
//
// A line ends at a LF, or at a run of CRs with at most one LF after it: CR LF, CR CR LF and
// a lone CR are each one line end. Every other byte, NUL included, belongs to the line.
// The stream is read in large chunks straight from its buffer; offsets stay exact because
// they count every byte consumed, text and line end.
//
// Usage: make the reader, SeekLine(0) (or a record's offset), then while HasLine(): use
// Line(), LineStart(), LineEnd(), and call NextLine().

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <ostream>
#include <string>

class LineReader {
public:
    // A reader over in, which the caller opens, positions and closes; no line yet, line ends
    // dropped. A null stream gives no line.
    explicit LineReader(std::istream* in);

    // Whether line-end characters stay in the line text; returns the previous setting.
    // When kept, the first line-end character stands twice: CR LF gives text CR CR LF, a LF
    // gives text LF LF (the clipboard's DIF paste tells record ends by CR CR LF).
    bool SetKeepLineEnds(bool keep);

    // Reads the line that begins at offset. When the stream has failed or reached its end
    // there is no line and the stream's state is left as it is: the reader never clears it.
    std::string& SeekLine(long offset);
    // Reads the following line.
    std::string& NextLine();

    std::string& Line() { return line_; }
    bool HasLine() const { return hasLine_; }
    // Offset of the current line's first byte, and just past its line end (where the next
    // line begins); both -1 without a line.
    long LineStart() const { return hasLine_ ? lineStart_ : -1; }
    long LineEnd() const { return hasLine_ ? lineEnd_ : -1; }

private:
    bool FillChunk();
    void ReadLine();
    std::size_t FindLineEnd() const;
    void ConsumeLineEnd(long& consumed);

    std::istream* input_;
    long chunkOffset_ = 0; // stream offset of chunk_[0]
    std::size_t available_ = 0; // bytes of the chunk not yet consumed
    std::size_t position_ = 0; // index of the next unconsumed byte
    std::unique_ptr<char[]> chunk_; // made at the first read
    std::unique_ptr<std::uint64_t[]> lineEndBits_; // a bit for each CR and LF of the chunk
    std::string line_;
    long lineStart_ = -1;
    long lineEnd_ = -1;
    bool hasLine_ = false;
    bool keepLineEnds_ = false;
};

// Copies the text file at path to out line by line, each line followed by "\n", so CR, LF
// and CR LF line ends all become "\n". Writes nothing for a null path or a file that cannot
// be opened.
void AppendTextFile(std::ostream& out, const char* path);
