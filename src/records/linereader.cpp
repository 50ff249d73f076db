#include "records/linereader.h"

#include <cstring>
#include <fstream>
#include <istream>

namespace {
// Large enough that scanning, not reading, is the cost; offsets do not depend on it.
constexpr std::size_t kChunkSize = 64 * 1024;
} // namespace

LineReader::LineReader(std::istream* in) : input_(in) {}

bool LineReader::SetKeepLineEnds(bool keep)
{
    const bool previous = keepLineEnds_;
    keepLineEnds_ = keep;
    return previous;
}

std::string& LineReader::SeekLine(long offset)
{
    line_.clear();
    hasLine_ = false;
    if (!input_ || !input_->good())
        return line_;
    available_ = 0;
    position_ = 0;
    input_->seekg(offset);
    if (input_->fail())
        return line_;
    chunkOffset_ = offset;
    ReadLine();
    return line_;
}

std::string& LineReader::NextLine()
{
    ReadLine();
    return line_;
}

// Reads the next chunk straight from the stream's buffer. The end of the input is marked on
// the stream (end and fail, as a character read would) only when nothing more came, so a
// chunk that happens to reach the end does not stop a later SeekLine early.
bool LineReader::FillChunk()
{
    if (!input_ || !input_->good())
        return false;
    if (!chunk_)
        chunk_ = std::make_unique_for_overwrite<char[]>(kChunkSize);
    std::streambuf* buf = input_->rdbuf();
    if (!buf) {
        input_->setstate(std::ios::badbit);
        return false;
    }
    // Offsets come from the stream where it can tell them; a pipe cannot, and then the count
    // of bytes already taken serves (the caller does not move the stream while reading).
    const std::streampos here = buf->pubseekoff(0, std::ios::cur, std::ios::in);
    chunkOffset_ = here != std::streampos(-1) ? static_cast<long>(here)
                                               : chunkOffset_ + static_cast<long>(position_);
    const std::streamsize got = buf->sgetn(chunk_.get(), static_cast<std::streamsize>(kChunkSize));
    position_ = 0;
    available_ = got > 0 ? static_cast<std::size_t>(got) : 0;
    crValid_ = false;
    if (available_ == 0) {
        input_->setstate(std::ios::eofbit | std::ios::failbit);
        return false;
    }
    return true;
}

// Consumes one line end starting at a CR or LF at the position: a LF, or a run of CRs with at
// most one LF after it. Counts what it consumes into consumed.
void LineReader::ConsumeLineEnd(long& consumed)
{
    const auto take = [&](char c) {
        ++position_;
        --available_;
        ++consumed;
        if (keepLineEnds_)
            line_.push_back(c);
    };
    const char first = chunk_[position_];
    if (keepLineEnds_)
        line_.push_back(first); // the first line-end character stands twice when kept
    take(first);
    if (first == '\n')
        return;
    for (;;) {
        if (available_ == 0 && !FillChunk())
            return;
        const char c = chunk_[position_];
        if (c == '\n') {
            take(c);
            return;
        }
        if (c != '\r')
            return;
        take(c);
    }
}

// Index of the first CR or LF from the position, or the chunk's end when there is none.
// The next CR is remembered across lines, so text without CRs is searched for them once per
// chunk.
std::size_t LineReader::FindLineEnd()
{
    const std::size_t end = position_ + available_;
    if (!crValid_ || crNext_ < position_) {
        const void* cr = std::memchr(chunk_.get() + position_, '\r', available_);
        crNext_ = cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - chunk_.get()) : end;
        crValid_ = true;
    }
    const void* lf = std::memchr(chunk_.get() + position_, '\n', crNext_ - position_);
    return lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - chunk_.get()) : crNext_;
}

void LineReader::ReadLine()
{
    line_.clear();
    hasLine_ = false;
    if (available_ == 0 && !FillChunk())
        return;
    lineStart_ = chunkOffset_ + static_cast<long>(position_);
    long consumed = 0;
    for (;;) {
        const std::size_t stop = FindLineEnd();
        const std::size_t length = stop - position_;
        line_.append(chunk_.get() + position_, length);
        position_ += length;
        available_ -= length;
        consumed += static_cast<long>(length);
        if (available_ != 0) {
            ConsumeLineEnd(consumed);
            break;
        }
        if (!FillChunk())
            break; // a last line without a line end
    }
    hasLine_ = true;
    lineEnd_ = lineStart_ + consumed;
}

void AppendTextFile(std::ostream& out, const char* path)
{
    if (!path)
        return;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return;
    LineReader reader(&in);
    for (reader.SeekLine(0); reader.HasLine(); reader.NextLine()) {
        out.write(reader.Line().data(), static_cast<std::streamsize>(reader.Line().size()));
        out.put('\n');
    }
}
