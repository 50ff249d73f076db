#include "records/text/linereader.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <istream>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
// Large enough that scanning, not reading, is the cost; offsets do not depend on it.
constexpr std::size_t kChunkSize = 64 * 1024;

// Marks every CR and LF of the chunk in a bitmap, one bit a byte, in one predictable pass;
// finding a line's end is then a bit search instead of a scan whose exit the processor
// cannot foresee.
void MarkLineEndBytes(const char* data, std::size_t size, std::uint64_t* bits)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const auto mask16 = [&](const char* at) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        return static_cast<std::uint64_t>(static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)))));
    };
    for (; i + 64 <= size; i += 64)
        bits[i / 64] = mask16(data + i) | mask16(data + i + 16) << 16
            | mask16(data + i + 32) << 32 | mask16(data + i + 48) << 48;
#endif
    for (; i < size; i += 64) {
        std::uint64_t word = 0;
        for (std::size_t j = i; j < size && j < i + 64; ++j)
            if (data[j] == '\r' || data[j] == '\n')
                word |= std::uint64_t(1) << (j - i);
        bits[i / 64] = word;
    }
}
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
    if (!chunk_) {
        chunk_ = std::make_unique_for_overwrite<char[]>(kChunkSize);
        lineEndBits_ = std::make_unique_for_overwrite<std::uint64_t[]>(kChunkSize / 64);
    }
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
    if (available_ == 0) {
        input_->setstate(std::ios::eofbit | std::ios::failbit);
        return false;
    }
    MarkLineEndBytes(chunk_.get(), available_, lineEndBits_.get());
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
std::size_t LineReader::FindLineEnd() const
{
    const std::size_t end = position_ + available_;
    std::size_t word = position_ / 64;
    std::uint64_t bits = lineEndBits_[word] & (~std::uint64_t(0) << (position_ % 64));
    while (bits == 0) {
        if (++word * 64 >= end)
            return end;
        bits = lineEndBits_[word];
    }
    return std::min(end, word * 64 + static_cast<std::size_t>(__builtin_ctzll(bits)));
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
        const char* base = chunk_.get();
        const char* from = base + position_;
        const char* end = from + available_;
        const char* stop = base + FindLineEnd();
        const auto length = static_cast<std::size_t>(stop - from);
        line_.append(from, length);
        position_ += length;
        available_ -= length;
        consumed += static_cast<long>(length);
        if (stop == end) {
            if (!FillChunk())
                break; // a last line without a line end
            continue;
        }
        // LF and CR LF wholly inside the chunk, without kept line ends, are nearly every
        // line end; the rest takes the general path.
        std::size_t endLength = 0;
        if (!keepLineEnds_) {
            if (stop[0] == '\n')
                endLength = 1;
            else if (end - stop >= 2 && stop[1] == '\n')
                endLength = 2;
            else if (end - stop >= 2 && stop[1] != '\r')
                endLength = 1;
        }
        if (endLength != 0) {
            position_ += endLength;
            available_ -= endLength;
            consumed += static_cast<long>(endLength);
        } else {
            ConsumeLineEnd(consumed);
        }
        break;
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
