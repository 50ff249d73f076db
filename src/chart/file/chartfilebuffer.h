#pragma once
// ChartFileBuffer: the output buffer of a chart file, over the file's descriptor. Every write
// to the system is checked, a short one continued, and the first failure is kept with its
// error number, so that the container can tell the user why a change could not be written.
// After a failure the buffer refuses further writes (the stream fails) and drops what it
// held: the container opens the file again before it writes more.

#include <cstdint>
#include <memory>
#include <streambuf>
#include <string>

class ChartWriteFaults;

class ChartFileBuffer : public std::streambuf {
public:
    static constexpr std::size_t kBufferSize = 64 * 1024;

    // Opens an existing file for writing, its content kept; faults may be null.
    ChartFileBuffer(const std::string& path, std::shared_ptr<ChartWriteFaults> faults);
    ~ChartFileBuffer() override;
    ChartFileBuffer(const ChartFileBuffer&) = delete;
    ChartFileBuffer& operator=(const ChartFileBuffer&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    // The error number of the first write that failed (or of the open); 0 when none did.
    int Error() const { return error_; }

protected:
    int_type overflow(int_type ch) override;
    int sync() override;
    pos_type seekoff(off_type offset, std::ios_base::seekdir dir, std::ios_base::openmode which) override;
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override;

private:
    void ResetPutArea();
    bool Drain(bool flushing);
    bool WriteAll(const char* data, std::size_t size, bool flushing);
    void Fail(int error);

    int fd_ = -1;
    std::shared_ptr<ChartWriteFaults> faults_;
    std::unique_ptr<char[]> buffer_;
    std::int64_t bufferStart_ = 0; // the file offset of the buffer's first byte
    int error_ = 0;
};
