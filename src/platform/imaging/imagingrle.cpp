#include "platform/imaging/imagingrle.h"

#include <algorithm>
#include <cstring>

namespace {

// The decoder's place in the bitmap: a pixel of a row counted from the bottom. It only ever
// moves forward in the stream's order, so the pixels it jumps over are one span each.
class RleCursor {
public:
    RleCursor(QImage& image, std::vector<RleGap>& gaps)
        : image_(image), width_(image.width()), height_(image.height()), gaps_(gaps)
    {
    }

    bool Done() const { return row_ >= height_; }
    int Room() const { return width_ - x_; } // pixels left in the row

    // Writes index at the cursor and moves on; nothing past the row's end.
    void Put(std::uint8_t index)
    {
        if (x_ < width_)
            Line()[x_++] = index;
    }
    void PutRun(std::uint8_t index, int count)
    {
        const int n = std::min(count, Room());
        if (n > 0) {
            std::memset(Line() + x_, index, static_cast<std::size_t>(n));
            x_ += n;
        }
    }

    void EndOfLine() { JumpTo(0, row_ + 1); }
    void Delta(int dx, int dy) { JumpTo(std::min(width_, x_ + dx), row_ + dy); }
    // Everything from the cursor to the end of the bitmap is left unreached.
    void Finish() { JumpTo(0, height_); }

private:
    std::size_t Position(int x, long long row) const
    {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }
    std::uint8_t* Line() { return image_.scanLine(height_ - 1 - row_); }

    void JumpTo(int x, long long row)
    {
        if (Done())
            return;
        const std::size_t end = Position(0, height_);
        const std::size_t from = Position(x_, row_);
        const std::size_t to = row >= height_ ? end : Position(x, row);
        if (to > from)
            gaps_.push_back({from, to});
        x_ = x;
        row_ = static_cast<int>(std::min<long long>(row, height_));
    }

    QImage& image_;
    const int width_;
    const int height_;
    std::vector<RleGap>& gaps_;
    int x_ = 0;
    int row_ = 0;
};

// The indices of an absolute run of count pixels from bytes (as many as the stream still
// holds): one byte each for RLE8, two per byte, high nibble first, for RLE4.
void PutAbsolute(RleCursor& cursor, const std::uint8_t* bytes, std::size_t available, int count,
                 int bitsPerPixel)
{
    for (int k = 0; k < count; ++k) {
        const std::size_t byte = bitsPerPixel == 8 ? static_cast<std::size_t>(k)
                                                   : static_cast<std::size_t>(k / 2);
        if (byte >= available)
            return;
        const std::uint8_t b = bytes[byte];
        cursor.Put(bitsPerPixel == 8 ? b : static_cast<std::uint8_t>((k & 1) ? b & 0x0F : b >> 4));
    }
}

void PutEncoded(RleCursor& cursor, int count, std::uint8_t value, int bitsPerPixel)
{
    if (bitsPerPixel == 8) {
        cursor.PutRun(value, count);
        return;
    }
    const int n = std::min(count, cursor.Room());
    for (int k = 0; k < n; ++k)
        cursor.Put(static_cast<std::uint8_t>((k & 1) ? value & 0x0F : value >> 4));
}

} // namespace

std::vector<RleGap> DecodeRunLengthRows(std::span<const std::uint8_t> stream, int bitsPerPixel,
                                        QImage& image)
{
    std::vector<RleGap> gaps;
    RleCursor cursor(image, gaps);
    const std::size_t n = stream.size();
    std::size_t i = 0;
    while (!cursor.Done() && i + 1 < n) {
        const int count = stream[i];
        const std::uint8_t value = stream[i + 1];
        i += 2;
        if (count > 0) {
            PutEncoded(cursor, count, value, bitsPerPixel);
            continue;
        }
        if (value == 0) {
            cursor.EndOfLine();
        } else if (value == 1) {
            break; // end of bitmap
        } else if (value == 2) {
            if (i + 1 >= n)
                break; // the delta is cut off
            cursor.Delta(stream[i], stream[i + 1]);
            i += 2;
        } else {
            const std::size_t bytes = bitsPerPixel == 8 ? value : (value + 1u) / 2;
            PutAbsolute(cursor, stream.data() + i, std::min(bytes, n - i), value, bitsPerPixel);
            i += bytes + (bytes & 1); // absolute runs end on a 16-bit word
        }
    }
    cursor.Finish();
    return gaps;
}
