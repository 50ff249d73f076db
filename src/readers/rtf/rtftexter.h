#pragma once
// RTFTexter: the texter of a host transcript saved as RTF by the searcher's terminal software.
// It tokenizes the RTF itself, reads the document's info group (author, title, operator,
// comment) for the RTF host reader's choice of reader, and presents the body as text runs,
// paragraph ends, embedded pictures, image-file fields and hyperlink fields with the stream
// offsets of each, so that the STN, Questel-Orbit and Dialog TAG readers read it exactly like
// a plain transcript. The stream is read through a small buffer; the file is never loaded
// whole.
//
// The tokenizer's steps live in their own files: control words and text (rtftextertokens),
// groups, the header and the info group (rtftextergroups), fields (rtftexterfields) and
// pictures (rtftexterpictures).
//
// Input is bytes in the Windows code page. The line ends of the RTF source (CR LF, LF or CR)
// carry no text, as in RTF; a backslash before a line end is a paragraph break. A no-break
// space (byte 0xA0, raw or written \'a0 or \u160) reads as a blank, as the transcript readers
// expect of RTF. \uN characters become their code-page byte when there is one.

#include "readers/rtf/rtfinputbuffer.h"
#include "readers/rtf/rtfpicturedata.h"
#include "readers/rtf/rtfpicturetrace.h"
#include "readers/rtf/rtftoken.h"
#include "readers/texter.h"

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

class RTFTexter : public Texter {
public:
    // Which of Word's two forms of one picture the current picture is.
    static constexpr int kShapePicture = 0;    // inside \shppict
    static constexpr int kNonShapePicture = 1; // inside \nonshppict, the older form
    static constexpr int kPlainPicture = 2;

    // in is not owned and may be null (an empty input). Reading starts at offset 0 with
    // fromStart, else at the stream's position. folder is the transcript's folder, against
    // which image-file fields are resolved (none: no image file is ever named).
    RTFTexter(std::istream* in, bool fromStart, std::filesystem::path folder = {});
    ~RTFTexter() override;
    RTFTexter(const RTFTexter&) = delete;
    RTFTexter& operator=(const RTFTexter&) = delete;

    // Reads the header and the info group and makes the first body item current; false for
    // input that does not begin "{\rtf1" with "\ansi" among the words that follow it, and for
    // input that ends within the header.
    bool ReadHeader();
    // The font table names "panose" fonts: the file was saved by Microsoft Word.
    bool IsWordSaved() const { return wordSaved_; }
    // The info group's fields; true when not empty.
    bool GetAuthor(std::string& out) const { return Copy(author_, out); }
    bool GetTitle(std::string& out) const { return Copy(title_, out); }
    bool GetOperator(std::string& out) const { return Copy(operator_, out); }
    bool GetComment(std::string& out) const { return Copy(comment_, out); }

    long Size() override { return size_; }
    long ItemStart() override { return itemStart_; }
    long ItemEnd() override { return itemEnd_; }
    // Offsets before the first body item (0 included) mean the first body item: readers that
    // go back to the start of their input must not land in the RTF header.
    void Seek(long offset) override;
    int Kind() override { return kind_; }
    void Next() override;
    bool GetText(std::string& out) override;
    std::string& Text() override { return text_; }
    // Joins the texts and hyperlink texts up to the next paragraph end and moves past it.
    std::string& ReadParagraph() override;
    // An image-file field's file, inside the transcript's folder; false for a name that would
    // lead elsewhere (absolute, "..", a drive or network path) and for other items.
    bool GetImageReference(std::string& path) override;
    void GetHyperlink(std::string& url, std::string& text) override;
    bool ReadPict(RTFPicture& out) override;
    const char* Name() override { return "RTFTexter"; }

    // Which form the current picture item is (kShapePicture and so on).
    int PictureAlternative() const { return alternative_; }
    // The last field read: its name ("HYPERLINK"), argument and result text.
    const std::string& FieldName() const { return fieldName_; }
    const std::string& FieldArgument() const { return fieldArgument_; }
    const std::string& FieldResult() const { return fieldResult_; }

private:
    static bool Copy(const std::string& value, std::string& out);

    // --- tokens (rtftextertokens.cpp)
    // Reads the next token into token_ (the pending one first); false at the end of input.
    // Without keepText the characters of text tokens are passed over, not kept. Binary data
    // (\binN) is passed over unless keepBinary is set (a picture reads it).
    bool ReadToken(bool keepText, bool keepBinary = false);
    void ReadEscape(bool keepBinary);
    void ReadControlWord(bool keepBinary);
    void ReadTextRun(bool keepText);
    void ReadSpaceRun();
    // Applies \uN, \ucN and the symbol words; true when the word became text.
    bool TranslateControlWord();
    // Drops the fallback characters after a \uN from token_; true when nothing is left.
    bool DropUnicodeFallback();
    // Puts the reader back at offset, forgetting the pending token.
    void Reposition(long offset);
    // The value of a hex digit (\'hh escapes, picture data); -1 for any other byte.
    static int HexValue(int c);

    // --- groups (rtftextergroups.cpp)
    // Reads to the "}" that closes the group depth levels up; false at the end of input.
    bool SkipGroup(int depth = 1);
    void ReadInfoGroup();
    void ScanFontTable();
    // Whether a group starting with this control word belongs to the document's header.
    static bool IsHeaderDestination(const RTFToken& token);
    // The text and space tokens of the current group and its sub-groups (pictures and
    // ignorable destinations left out), up to its closing "}".
    void ReadGroupText(std::string& out);

    // --- fields (rtftexterfields.cpp)
    void ReadField();
    void SplitInstruction(const std::string& instruction);

    // --- pictures (rtftexterpictures.cpp)
    void SkipPicture();
    // Reads one \pict group from its parameters on; the group is consumed.
    bool ReadPictureGroup(RTFPicture& out);
    // The control words before the data; binary data (\binN) is read into data, and
    // complete tells whether all of it was there.
    void ReadPictureParameters(RTFPictParameters& parameters, std::vector<unsigned char>& data,
                               bool& binary, bool& complete);
    // The hex data up to the group's end, kept only when keep is set; false when the input
    // ended first.
    bool ReadHexData(std::vector<unsigned char>& data, bool keep);
    // After a picture: "{\nonshppict" next? Consumes those two tokens when true.
    bool NextIsNonShapeGroup();

    std::filesystem::path folder_;
    long size_ = 0;
    RTFInputBuffer buffer_;

    // The current item.
    int kind_ = kEnd;
    std::string text_;
    long itemStart_ = 0;
    long itemEnd_ = 0;
    long bodyStart_ = 0; // start of the first body item, once the header is read
    bool pictureRead_ = false;
    int alternative_ = kPlainPicture;

    bool wordSaved_ = false;
    std::string author_;
    std::string title_;
    std::string operator_;
    std::string comment_;

    RTFToken token_;
    bool pending_ = false; // token_ ended the previous item and is to be read again
    int unicodeSkip_ = 1;  // \ucN: fallback characters after each \uN
    int fallbackLeft_ = 0; // fallback characters still to drop

    std::string fieldName_;
    std::string fieldArgument_;
    std::string fieldResult_;

    std::string paragraph_;
    RTFPictureTrace trace_;
};
