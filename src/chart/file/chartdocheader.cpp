#include "chart/file/chartdocheader.h"

#include "chart/file/chartfilecopy.h"
#include "chart/file/chartfilenames.h"
#include "chart/file/chartinputfile.h"
#include "chart/file/chartoutputfile.h"
#include "chart/file/chartwritefaults.h"
#include "platform/xgrallixexception.h"
#include "records/files/tempfiles.h"

#include <sys/stat.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>

// Opening, streams and the save bookkeeping. The header and the tables are in
// chartdocheadertables.cpp, the placing of stored objects in chartdocheaderentries.cpp.

namespace {

constexpr int kIdCannotOpen = 31521;
constexpr int kIdStreamsFailed = 31528;

[[noreturn]] void Throw(int id)
{
    throw XGrallixException(id, "-unknown-", "-unknown-");
}

// The working copy is the user's own file in the user's own folder; a read-only chart copied
// there must still take the chart's changes.
void MakeWritable(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) == 0)
        ::chmod(path.c_str(), (st.st_mode & 07777) | S_IWUSR);
}

} // namespace

ChartDocHeader::ChartDocHeader(const char* path, bool inPlace)
    : inPlace_(inPlace),
      stamp_(std::chrono::duration_cast<std::chrono::milliseconds>(
                 std::chrono::steady_clock::now().time_since_epoch()).count())
{
    firstSave_ = save_ = NewSaveNumbering();
    lastGoodSave_ = firstSave_ - 1;
    if (path) {
        path_ = path;
        OpenExisting();
    } else {
        CreateNew();
    }
}

ChartDocHeader::~ChartDocHeader()
{
    suspended_ = false;
    CloseStreams();
}

void ChartDocHeader::OpenExisting()
{
    if (!OpenChartInput())
        Throw(kIdCannotOpen);
    confirmedEnd_ = fileSize_;
    try {
        ReadChartHeader();
    } catch (...) {
        input_.reset();
        throw;
    }
    if (inPlace_ || IsOldVersion())
        return;
    if (IsTempChartName(path_.c_str()))
        workingCopy_ = true;
    else
        MakeWorkingCopy();
    MakeWritable(path_);
    if (!OpenChartStreams())
        Throw(kIdStreamsFailed);
}

void ChartDocHeader::MakeWorkingCopy()
{
    std::string copy;
    if (!CreateTempFileName(std::string(kWorkingCopyPrefix).c_str(), copy))
        Throw(kIdStreamsFailed);
    if (!CopyChartFile(path_.c_str(), copy.c_str(), false)) {
        std::error_code ec;
        std::filesystem::remove(copy, ec);
        Throw(kIdStreamsFailed);
    }
    // The tables read from the chart file are those of its copy; the streams move there.
    DeleteStreams();
    path_ = copy;
    workingCopy_ = true;
}

void ChartDocHeader::CreateNew()
{
    if (!CreateTempFileName(std::string(kWorkingCopyPrefix).c_str(), path_))
        Throw(kIdStreamsFailed);
    workingCopy_ = true;
    if (!OpenChartStreams() || !WriteChartHeader())
        Throw(kIdStreamsFailed);
}

bool ChartDocHeader::StreamsOpen() const
{
    return output_ && input_;
}

bool ChartDocHeader::OpenChartOutput(int seekDirection)
{
    output_.reset();
    outputAt_ = -1;
    inputStale_ = true;
    auto out = std::make_unique<ChartOutputFile>(path_, faults_);
    if (!out->file.good())
        return false;
    out->file.seekp(0, seekDirection == kSeekEnd ? std::ios::end : std::ios::beg);
    if (!out->file.good())
        return false;
    output_ = std::move(out);
    return true;
}

bool ChartDocHeader::OpenChartInput()
{
    headerPosition_ = -1;
    input_.reset();
    auto in = std::make_unique<ChartInputFile>(path_);
    if (!in->file.good())
        return false;
    headerPosition_ = in->is.tellg();
    in->file.seekg(0, std::ios::end);
    fileSize_ = in->file.tellg();
    in->file.seekg(headerPosition_);
    if (!in->file.good() || headerPosition_ < 0 || fileSize_ < 0)
        return false;
    input_ = std::move(in);
    return true;
}

bool ChartDocHeader::OpenChartStreams()
{
    if (suspended_)
        return true;
    if (StreamsOpen())
        return true;
    return OpenChartOutput(kSeekEnd) && OpenChartInput();
}

// The chart view closes both streams when its grid loses the focus (a dialog may take it)
// and edits follow; a writer then opens them again, as GetOutputStream does, instead of
// failing and losing what it writes. A file opened in place has its input stream alone and
// is never written: it gets no output stream here.
void ChartDocHeader::ReopenClosedStreams()
{
    if (!output_ && !input_)
        OpenChartStreams();
}

ipstream* ChartDocHeader::GetInputStream(int seekDirection)
{
    if (!input_)
        OpenChartStreams();
    if (!input_)
        return nullptr;
    FlushPendingOutput();
    ipstream& is = input_->is;
    if (seekDirection == kSeekBegin)
        is.seekg(0);
    else if (seekDirection == kSeekEnd)
        is.seekg(fileSize_);
    return &is;
}

opstream* ChartDocHeader::GetOutputStream(int seekDirection)
{
    if (!input_)
        OpenChartStreams();
    if (!output_)
        return nullptr;
    if (seekDirection == kSeekBegin)
        output_->os.seekp(0);
    else if (seekDirection == kSeekEnd)
        output_->file.seekp(0, std::ios::end);
    if (seekDirection != kSeekCurrent)
        outputPending_ = true; // the caller writes through the stream itself
    // The caller moves the stream and may write anywhere.
    outputAt_ = -1;
    inputStale_ = true;
    return &output_->os;
}

void ChartDocHeader::FlushPendingOutput()
{
    if (!output_)
        return;
    if (outputPending_) {
        output_->os.flush();
        if (output_->os.fail())
            NoteWriteFailure();
        outputPending_ = false;
        NoteOutputEnd();
    }
    if (inputStale_ && input_)
        DropInputBuffer();
    flushedEnd_ = fileSize_;
    inputStale_ = false;
}

void ChartDocHeader::DropInputBuffer()
{
    // Bytes the input may hold in its buffer were overwritten on disk. Seeking the file's
    // buffer to where it stands makes it read them afresh; the stream's position stays.
    std::streambuf* buffer = input_->file.rdbuf();
    const std::streampos here = buffer->pubseekoff(0, std::ios::cur, std::ios::in);
    if (here != std::streampos(-1))
        buffer->pubseekpos(here, std::ios::in);
}

void ChartDocHeader::NoteOutputEnd()
{
    // Writers that went through the output stream itself (a picture's bytes) moved the end.
    output_->file.seekp(0, std::ios::end);
    const std::int64_t end = output_->os.tellp();
    outputAt_ = end > 0 ? end : -1;
    if (end > fileSize_)
        fileSize_ = end;
    if (input_)
        input_->is.forgetSize();
}

bool ChartDocHeader::FlushChart(bool reopen)
{
    if (!StreamsOpen()) {
        // Nothing to write; a write that failed since the last flush is still reported.
        const bool ok = !writeFailed_;
        writeFailed_ = false;
        return ok;
    }
    const bool tablesWritten = WriteStreamTables();
    output_->os.flush();
    if (!output_->os.good())
        NoteWriteFailure();
    outputPending_ = false;
    if (!tablesWritten || writeFailed_) {
        RecoverFromFailedFlush();
        EndSave(false);
        return false;
    }
    bool ok = true;
    if (reopen)
        ok = OpenChartOutput(kSeekEnd) && OpenChartInput();
    else
        NoteOutputEnd();
    if (ok) {
        confirmedEnd_ = fileSize_;
        replaced_.clear();
    }
    EndSave(ok);
    return ok;
}

void ChartDocHeader::NoteWriteFailure()
{
    writeFailed_ = true;
    lostWrites_ = true;
    CaptureWriteError();
}

void ChartDocHeader::CaptureWriteError()
{
    if (output_ && output_->buffer.Error() != 0)
        writeError_ = output_->buffer.Error();
}

std::string ChartDocHeader::WriteErrorText() const
{
    if (writeError_ == 0)
        return "the file could not be written";
    return std::strerror(writeError_);
}

void ChartDocHeader::SetWriteFaults(std::shared_ptr<ChartWriteFaults> faults)
{
    faults_ = std::move(faults);
    if (!output_)
        return;
    // The open output takes the seam: what it holds is written first.
    output_->os.flush();
    if (!output_->os.good())
        NoteWriteFailure();
    if (!OpenChartOutput(kSeekEnd))
        output_.reset();
}

std::int32_t ChartDocHeader::LandedEntry(std::int32_t entry, std::int64_t realEnd) const
{
    // Entries before the last good flush's end name bytes that were on disk then. A newer one
    // stands when its whole object reached the file; otherwise the entry it replaced is tried
    // (an older append, so a smaller offset), down to what the last good flush left.
    std::int32_t at = entry;
    while (at > 0 && at >= confirmedEnd_) {
        const auto extent = extents_.find(at);
        if (extent != extents_.end() && at + extent->second <= realEnd)
            return at;
        const auto before = replaced_.find(at);
        const std::int32_t older = before != replaced_.end() ? before->second : 0;
        if (older >= at)
            return 0;
        at = older;
    }
    return at;
}

void ChartDocHeader::RecoverFromFailedFlush()
{
    CaptureWriteError();
    // What the output still holds goes (a failed buffer holds nothing): then the file's size
    // is what reached it.
    output_.reset();
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path_, ec);
    const std::int64_t realEnd = ec ? confirmedEnd_ : static_cast<std::int64_t>(size);
    for (auto& table : tables_) {
        if (!table)
            continue;
        for (int i = 0; i < table->Capacity(); ++i) {
            const std::int32_t entry = table->Get(i);
            const std::int32_t landed = LandedEntry(entry, realEnd);
            if (landed != entry)
                table->Set(landed, i);
        }
    }
    for (TableSpot& spot : spots_)
        if (spot.offset >= confirmedEnd_ && spot.offset + 4 + 4 * static_cast<std::int64_t>(spot.room) > realEnd)
            spot = {}; // the table is appended afresh by the next flush
    for (auto it = extents_.begin(); it != extents_.end();) {
        if (it->first >= confirmedEnd_ && it->first + it->second > realEnd)
            it = extents_.erase(it);
        else
            ++it;
    }
    replaced_.clear();
    confirmedEnd_ = realEnd;
    fileSize_ = realEnd;
    // Later changes are written once there is room again.
    if (!OpenChartOutput(kSeekEnd) || !OpenChartInput())
        DeleteStreams();
}

void ChartDocHeader::EndSave(bool succeeded)
{
    if (succeeded)
        lastGoodSave_ = save_;
    else
        failedSaves_.insert(save_);
    ++save_;
    writeFailed_ = false;
}

void ChartDocHeader::CloseStreams()
{
    if (suspended_)
        return;
    FlushChart(false);
    DeleteStreams();
}

void ChartDocHeader::DeleteStreams()
{
    output_.reset();
    input_.reset();
    outputPending_ = false;
    outputAt_ = -1;
    inputStale_ = true;
}

std::uint64_t ChartDocHeader::SaveWritingTo(const opstream& os) const
{
    const bool ours = (output_ && &output_->os == &os) || (placing_ && placing_ == &os);
    return ours ? save_ : 0;
}

bool ChartDocHeader::SaveSucceeded(std::uint64_t save) const
{
    return save >= firstSave_ && save <= lastGoodSave_ && failedSaves_.count(save) == 0;
}
