/*
 * Collects output in a put area and passes it to the descriptor through Drain, which overflow,
 * sync, seekoff and the destructor share. Drain hands the pending bytes to WriteAll, which moves
 * bufferStart_ along with each accepted piece, so bufferStart_ plus the pending count is the
 * stream's position. The first failure goes to Fail, and from then on error_ makes each of these
 * paths refuse.
 */
#include "chart/file/chartfilebuffer.h"

#include "chart/file/chartwritefaults.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

ChartFileBuffer::ChartFileBuffer(const std::string& path, std::shared_ptr<ChartWriteFaults> faults)
    : faults_(std::move(faults)), buffer_(std::make_unique<char[]>(kBufferSize))
{
    fd_ = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd_ < 0) {
        error_ = errno;
        return;
    }
    const off_t at = ::lseek(fd_, 0, SEEK_CUR);
    bufferStart_ = at < 0 ? 0 : at;
    ResetPutArea();
}

// The put area leaves the buffer's last byte free, as the library's file buffer does: the
// character that overflows goes there and the whole buffer is written in one call.
void ChartFileBuffer::ResetPutArea()
{
    setp(buffer_.get(), buffer_.get() + kBufferSize - 1);
}

ChartFileBuffer::~ChartFileBuffer()
{
    if (fd_ < 0)
        return;
    // The result is lost here, so a caller who must know whether the last bytes went out has to
    // flush and look at Error() before destruction.
    Drain(true);
    ::close(fd_);
}

void ChartFileBuffer::Fail(int error)
{
    if (error_ == 0)
        error_ = error != 0 ? error : EIO;
    // Nothing more goes out: the put area is gone, every later write overflows and fails.
    setp(nullptr, nullptr);
}

bool ChartFileBuffer::WriteAll(const char* data, std::size_t size, bool flushing)
{
    while (size > 0) {
        const ssize_t n = faults_ ? faults_->Write(fd_, data, size, flushing) : ::write(fd_, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that takes nothing would otherwise be repeated forever, so it ends as
            // ENOSPC.
            Fail(n < 0 ? errno : ENOSPC);
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
        bufferStart_ += n;
    }
    return true;
}

bool ChartFileBuffer::Drain(bool flushing)
{
    if (fd_ < 0 || error_ != 0)
        return false;
    const std::size_t pending = static_cast<std::size_t>(pptr() - pbase());
    if (pending > 0 && !WriteAll(pbase(), pending, flushing))
        return false;
    ResetPutArea();
    return true;
}

ChartFileBuffer::int_type ChartFileBuffer::overflow(int_type ch)
{
    if (fd_ < 0 || error_ != 0)
        return traits_type::eof();
    // An eof argument carries no character and only empties the buffer. With a full put area, its
    // 65535 bytes and this one go out together as 65536.
    if (!traits_type::eq_int_type(ch, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(ch); // the free last byte
        pbump(1);
    }
    if (!Drain(false))
        return traits_type::eof();
    return traits_type::not_eof(ch);
}

int ChartFileBuffer::sync()
{
    return Drain(true) ? 0 : -1;
}

ChartFileBuffer::pos_type ChartFileBuffer::seekoff(off_type offset, std::ios_base::seekdir dir,
                                                   std::ios_base::openmode which)
{
    const pos_type failed(off_type(-1));
    if ((which & std::ios_base::out) == 0 || fd_ < 0 || error_ != 0)
        return failed;
    // With bufferStart_ 1000 and 24 bytes pending, here is 1024. A successful Drain brings
    // bufferStart_ to the same value, so here stays right for the relative seek below.
    const std::int64_t here = bufferStart_ + (pptr() - pbase());
    if (dir == std::ios_base::cur && offset == 0)
        return pos_type(here); // tellp: no write needed
    // Pending bytes belong at the old position and must go out before lseek moves the descriptor.
    if (!Drain(true))
        return failed;
    off_t target = 0;
    if (dir == std::ios_base::beg)
        target = ::lseek(fd_, offset, SEEK_SET);
    else if (dir == std::ios_base::end)
        target = ::lseek(fd_, offset, SEEK_END);
    else
        target = ::lseek(fd_, here + offset, SEEK_SET);
    if (target < 0)
        return failed;
    bufferStart_ = target;
    return pos_type(target);
}

ChartFileBuffer::pos_type ChartFileBuffer::seekpos(pos_type position, std::ios_base::openmode which)
{
    return seekoff(off_type(position), std::ios_base::beg, which);
}
