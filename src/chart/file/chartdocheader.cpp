#include "chart/file/chartdocheader.h"

#include "chart/file/chartfilecopy.h"
#include "chart/file/chartfilenames.h"
#include "chart/file/chartinputfile.h"
#include "chart/file/chartoutputfile.h"
#include "platform/xgrallixexception.h"
#include "records/files/tempfiles.h"

#include <sys/stat.h>

#include <chrono>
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
    auto out = std::make_unique<ChartOutputFile>(path_);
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
            writeFailed_ = true;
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
    bool ok = WriteStreamTables();
    output_->os.flush();
    ok = ok && output_->os.good() && !writeFailed_;
    outputPending_ = false;
    if (reopen)
        ok = OpenChartOutput(kSeekEnd) && OpenChartInput() && ok;
    else
        NoteOutputEnd();
    EndSave(ok);
    return ok;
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
