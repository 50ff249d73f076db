#pragma once
// RTFPictureTrace: the developer's trace of the RTF texter's picture reading. It is on while
// the INI key [Debug] ReportRTFReadPict holds a non-zero integer (read afresh for every
// picture) and then writes to "debug_readpict" in the program directory, a file it replaces
// when it first opens it. Nothing from the input ever names the file.

#include <fstream>
#include <string_view>

class RTFPictureTrace {
public:
    RTFPictureTrace() = default;
    RTFPictureTrace(const RTFPictureTrace&) = delete;
    RTFPictureTrace& operator=(const RTFPictureTrace&) = delete;

    static constexpr const char* kFileName = "debug_readpict";

    // Reads the INI key and, when it asks for the trace, opens the file once.
    void Refresh();
    bool On() const { return on_; }

    // Written only while the trace is on.
    RTFPictureTrace& operator<<(std::string_view text);
    RTFPictureTrace& operator<<(long number);

private:
    bool on_ = false;
    bool opened_ = false;
    std::ofstream file_;
};
