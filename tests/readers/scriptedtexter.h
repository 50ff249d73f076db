#pragma once
// ScriptedTexter: a texter over a list of items given by the test, the way an RTF texter
// hands a transcript to a reader: runs of text, paragraph ends, embedded pictures and image
// references, each with its own offsets. It tells tests how a reader handles items a plain
// text file never has.

#include "readers/rtfpicture.h"
#include "readers/texter.h"

#include <string>
#include <utility>
#include <vector>

class ScriptedTexter : public Texter {
public:
    struct Item {
        int kind = kText;
        std::string text;      // a text run, or an image reference's path
        RTFPicture picture;    // for a picture
        long start = 0;
        long end = 0;
    };

    // Each call appends an item of the given size after the previous one.
    ScriptedTexter& Text(std::string text)
    {
        const long size = static_cast<long>(text.size());
        return Add(kText, std::move(text), size);
    }
    ScriptedTexter& ParagraphEnd() { return Add(kParagraphEnd, {}, 5); }
    ScriptedTexter& Line(std::string text) { return Text(std::move(text)).ParagraphEnd(); }
    ScriptedTexter& Picture(RTFPicture picture)
    {
        Add(kPicture, {}, 100);
        items_.back().picture = std::move(picture);
        return *this;
    }
    ScriptedTexter& ImageReference(std::string path) { return Add(kImageReference, std::move(path), 40); }

    int pictureReads = 0;

    long Size() override { return items_.empty() ? 0 : items_.back().end; }
    long ItemStart() override { return AtEnd() ? -1 : items_[at_].start; }
    long ItemEnd() override { return AtEnd() ? -1 : items_[at_].end; }
    void Seek(long offset) override
    {
        at_ = 0;
        while (at_ < items_.size() && items_[at_].start < offset)
            ++at_;
    }
    int Kind() override { return AtEnd() ? kEnd : items_[at_].kind; }
    void Next() override
    {
        if (!AtEnd())
            ++at_;
    }
    bool GetText(std::string& out) override
    {
        if (Kind() != kText)
            return false;
        out = items_[at_].text;
        return true;
    }
    std::string& Text() override { return Kind() == kText ? items_[at_].text : empty_; }
    std::string& ReadParagraph() override
    {
        paragraph_.clear();
        while (Kind() != kParagraphEnd) {
            if (Kind() == kEnd)
                return paragraph_;
            if (Kind() == kText)
                paragraph_ += Text();
            Next();
        }
        Next();
        return paragraph_;
    }
    bool GetImageReference(std::string& path) override
    {
        if (Kind() != kImageReference)
            return false;
        path = items_[at_].text;
        return true;
    }
    void GetHyperlink(std::string&, std::string&) override {}
    bool ReadPict(RTFPicture& out) override
    {
        if (Kind() != kPicture)
            return false;
        ++pictureReads;
        out = items_[at_].picture;
        return out.kind != RTFPicture::kNone;
    }
    const char* Name() override { return "RTFTexter"; }

private:
    bool AtEnd() const { return at_ >= items_.size(); }
    ScriptedTexter& Add(int kind, std::string text, long size)
    {
        Item item;
        item.kind = kind;
        item.text = std::move(text);
        item.start = Size();
        item.end = item.start + size;
        items_.push_back(std::move(item));
        return *this;
    }

    std::vector<Item> items_;
    std::size_t at_ = 0;
    std::string paragraph_;
    std::string empty_;
};
