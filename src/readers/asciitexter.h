#pragma once
// AsciiTexter: the texter of a plain-text transcript. Each line (CR LF, LF or CR ended) is a
// text item followed by a paragraph end with the same offsets; an empty line is a text item
// with empty text. It makes no pictures, links or image references; ImageLineTexter (the STN
// and Questel-Orbit texters) derives from it to turn a host's image lines into image
// references, resolved against the transcript's folder.

#include "readers/texter.h"
#include "records/text/linereader.h"

#include <filesystem>
#include <iosfwd>
#include <string>

class AsciiTexter : public Texter {
public:
    // in is not owned and may be null (an empty input). folder is the transcript's folder,
    // kept for subclasses that turn image lines into file paths.
    explicit AsciiTexter(std::istream* in, std::filesystem::path folder = {});
    ~AsciiTexter() override;
    AsciiTexter(const AsciiTexter&) = delete;
    AsciiTexter& operator=(const AsciiTexter&) = delete;

    long Size() override { return size_; }
    long ItemStart() override;
    long ItemEnd() override;
    void Seek(long offset) override;
    int Kind() override;
    void Next() override;
    bool GetText(std::string& out) override;
    std::string& Text() override;
    std::string& ReadParagraph() override;
    bool GetImageReference(std::string& path) override;
    void GetHyperlink(std::string& url, std::string& text) override;
    bool ReadPict(RTFPicture& out) override;
    const char* Name() override { return "AsciiTexter"; }

protected:
    // For subclasses that decide the kind of a line themselves (image lines): Kind() there
    // sets the kind of the current line once, with SetKind, while KindKnown() is false.
    const std::filesystem::path& Folder() const { return folder_; }
    LineReader& Lines() { return lines_; }
    bool KindKnown() const { return kindKnown_; }
    void SetKind(int kind);

private:
    std::istream* input_;
    std::filesystem::path folder_;
    LineReader lines_;
    long size_ = 0;
    int kind_ = kEnd;
    bool kindKnown_ = false;
    std::string paragraph_;
};
