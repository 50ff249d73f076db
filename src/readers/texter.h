#pragma once
// Texter: the input of the transcript readers (STN, Questel-Orbit, Dialog TAG) as a stream of
// items: runs of text, paragraph ends, pictures, image references and hyperlinks, each with
// the stream offsets where it begins and ends. The same reader code thus reads a plain
// transcript (AsciiTexter) and one wrapped in RTF (the RTF texter). Record offsets found while
// scanning are item offsets; extraction seeks back to them.
//
// A texter belongs to whoever made it: a reader deletes the texter it made itself and never
// one it was handed with Reader::SetTexter.

#include <string>

struct RTFPicture;

class Texter {
public:
    // Item kinds, the values of Kind(). 3 is not used.
    static constexpr int kEnd = 0;            // end of input: no current item
    static constexpr int kText = 1;           // a line (plain text), a run of text (RTF)
    static constexpr int kParagraphEnd = 2;   // after each line; RTF \par and \line
    static constexpr int kPicture = 4;        // an embedded picture: ReadPict
    static constexpr int kImageReference = 5; // an image file: GetImageReference
    static constexpr int kHyperlink = 6;      // a link: GetHyperlink

    virtual ~Texter();

    // The input stream's length in bytes; readers scale their progress with it.
    virtual long Size() = 0;
    // Stream offset where the current item begins, and just past it.
    virtual long ItemStart() = 0;
    virtual long ItemEnd() = 0;
    // Repositions the input at offset and makes the item found there current.
    virtual void Seek(long offset) = 0;
    virtual int Kind() = 0;
    virtual void Next() = 0;
    // Copies the current text into out; false when there is none.
    virtual bool GetText(std::string& out) = 0;
    virtual std::string& Text() = 0;
    // The texts of the items up to the next paragraph end joined, with the texter moved past
    // that paragraph end; valid until the next call.
    virtual std::string& ReadParagraph() = 0;
    // For an image reference: the image file's path.
    virtual bool GetImageReference(std::string& path) = 0;
    // For a hyperlink: the link target and its display text.
    virtual void GetHyperlink(std::string& url, std::string& text) = 0;
    // For an embedded picture: reads its data; true when out holds a picture.
    virtual bool ReadPict(RTFPicture& out) = 0;
    // "AsciiTexter" or "RTFTexter"; the Dialog TAG reader tells plain text from RTF by it.
    virtual const char* Name() = 0;

    // Moves past the items before the next text: paragraph ends, and the pictures, links and
    // image references an RTF body may open with. False at the end of input.
    bool SkipToText();
    // Whether the input, read as plain text, is an RTF file ("{\rtf" at its start): its text
    // is RTF control words, for the RTF host reader and no plain-text reader. The input is
    // left at its start.
    bool StartsAsRtf();
    // For a hyperlink: the text the transcript shows for it (a patent number shown as a link
    // is text of its field).
    std::string LinkText();
};
