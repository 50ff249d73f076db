#pragma once
// A texter that plays a list of items, as an RTF transcript's texter would hand them to a
// transcript reader: text runs and paragraph ends with offsets of their own, embedded
// pictures, image references and hyperlinks. Tests build the list with the Text, Line, Runs,
// Picture, ImageReference and Hyperlink functions; each item takes the next `width` offsets.

#include "readers/rtf/rtfpicture.h"
#include "readers/texter.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// A picture as the RTF texter reads one: kind, bytes and their count, "JPG" for a JPEG, and
// the picture's picw and pich (a metafile's item keeps them).
inline RTFPicture ScriptedPicture(int kind, std::vector<unsigned char> data, int picw = 2540,
                                  int pich = 1270)
{
    RTFPicture picture;
    picture.kind = kind;
    picture.size = static_cast<int>(data.size());
    picture.data = std::move(data);
    if (kind == RTFPicture::kJpeg)
        picture.format = "JPG";
    picture.picw = picw;
    picture.pich = pich;
    return picture;
}

class ScriptedTexter : public Texter {
public:
    struct Item {
        int kind = kText;
        std::string text;      // text; the image path of an image reference
        long start = 0;
        long end = 0;
        RTFPicture picture;    // of a picture item; kind kNone makes ReadPict fail
        std::string url;       // of a hyperlink
        std::string shown;     // its display text
    };

    ScriptedTexter& Text(std::string text, long width = 10)
    {
        Item item;
        item.kind = kText;
        item.text = std::move(text);
        return Add(std::move(item), width);
    }
    ScriptedTexter& ParagraphEnd(long width = 2)
    {
        Item item;
        item.kind = kParagraphEnd;
        return Add(std::move(item), width);
    }
    // A line: one text run and a paragraph end.
    ScriptedTexter& Line(std::string text) { return Text(std::move(text)).ParagraphEnd(); }
    // A line in several text runs, as RTF splits one at every change of format.
    ScriptedTexter& Runs(std::vector<std::string> runs)
    {
        for (std::string& run : runs)
            Text(std::move(run));
        return ParagraphEnd();
    }
    ScriptedTexter& Picture(RTFPicture picture, long width = 100)
    {
        Item item;
        item.kind = kPicture;
        item.picture = std::move(picture);
        return Add(std::move(item), width);
    }
    ScriptedTexter& ImageReference(std::string path, long width = 20)
    {
        Item item;
        item.kind = kImageReference;
        item.text = std::move(path);
        return Add(std::move(item), width);
    }
    ScriptedTexter& Hyperlink(std::string url, std::string shown, long width = 30)
    {
        Item item;
        item.kind = kHyperlink;
        item.url = std::move(url);
        item.shown = std::move(shown);
        return Add(std::move(item), width);
    }

    const std::vector<Item>& Items() const { return items_; }
    int PictureReads() const { return pictureReads_; }

    long Size() override { return next_; }
    long ItemStart() override { return AtEnd() ? next_ : items_[current_].start; }
    long ItemEnd() override { return AtEnd() ? next_ : items_[current_].end; }
    void Seek(long offset) override
    {
        current_ = 0;
        while (current_ < items_.size() && items_[current_].start < offset)
            ++current_;
    }
    int Kind() override { return AtEnd() ? kEnd : items_[current_].kind; }
    void Next() override
    {
        if (!AtEnd())
            ++current_;
    }
    bool GetText(std::string& out) override
    {
        if (Kind() != kText)
            return false;
        out = items_[current_].text;
        return true;
    }
    std::string& Text() override { return Kind() == kText ? items_[current_].text : empty_; }
    std::string& ReadParagraph() override
    {
        paragraph_.clear();
        while (Kind() != kParagraphEnd && Kind() != kEnd) {
            if (Kind() == kText)
                paragraph_ += items_[current_].text;
            Next();
        }
        Next();
        return paragraph_;
    }
    bool GetImageReference(std::string& path) override
    {
        if (Kind() != kImageReference)
            return false;
        path = items_[current_].text;
        return true;
    }
    void GetHyperlink(std::string& url, std::string& text) override
    {
        if (Kind() != kHyperlink)
            return;
        url = items_[current_].url;
        text = items_[current_].shown;
    }
    bool ReadPict(RTFPicture& out) override
    {
        if (Kind() != kPicture)
            return false;
        ++pictureReads_;
        out = items_[current_].picture;
        return out.kind != RTFPicture::kNone;
    }
    const char* Name() override { return "RTFTexter"; }

private:
    bool AtEnd() const { return current_ >= items_.size(); }
    ScriptedTexter& Add(Item item, long width)
    {
        item.start = next_;
        item.end = next_ + width;
        next_ = item.end;
        items_.push_back(std::move(item));
        return *this;
    }

    std::vector<Item> items_;
    std::size_t current_ = 0;
    long next_ = 0;
    int pictureReads_ = 0;
    std::string paragraph_;
    std::string empty_;
};
