#pragma once
// ChartWriteFaults: the seam through which the chart file's output reaches the operating
// system. A chart file given one sends every write of its output through it; armed, it makes
// a chosen write fail, come back short, or a flush fail, with the error a full or failing disk
// gives (ENOSPC, EIO, EFBIG), and the disk then stays "full" until space is given back. With
// none attached (the program's own use) the output writes straight to the file.

#include <sys/types.h>

#include <cstddef>

class ChartWriteFaults {
public:
    enum class Fault {
        Write,      // the write fails with the error
        ShortWrite, // the write takes half its bytes; the next one fails with the error
        Flush,      // the next write made to empty the buffer (a flush or a seek) fails
    };

    // Arms the fault for the nth call of its kind from now on (1: the next one).
    void Arm(Fault fault, int nth, int error);
    // Writes succeed again (the disk has room once more); nothing is armed.
    void GiveSpaceBack();
    bool Full() const { return full_; }
    // The writes made through the seam so far (failed ones included).
    int Writes() const { return writes_; }
    int Failures() const { return failures_; }

    // The file's write: ::write, unless a fault is due. flushing: the write empties the
    // buffer because the stream is flushed or moved, not because the buffer is full.
    ssize_t Write(int fd, const void* data, std::size_t size, bool flushing);

private:
    bool armed_ = false;
    Fault fault_ = Fault::Write;
    int countdown_ = 0;
    int error_ = 0;
    bool full_ = false;
    int writes_ = 0;
    int failures_ = 0;
};
