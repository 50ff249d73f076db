#pragma once
// A stream buffer that appends what is written to a string with every LF written as CR LF:
// the HTML page is built as text with LF line ends and stored with the CR LF ends it always
// had, in one pass instead of a second copy of the whole page.

#include <streambuf>
#include <string>

class CrlfStringBuf : public std::streambuf {
public:
    explicit CrlfStringBuf(std::string& out) : out_(out) {}

protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;

private:
    std::string& out_;
};
