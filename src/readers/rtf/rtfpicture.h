#pragma once
// RTFPicture: a picture read from an embedded picture item of a texter. The receiver owns the
// bytes and turns them into a raw item: a DIB into kind 4, a metafile into kind 5 (with picw
// and pich as its width and height), a JPEG into kind 6.

#include <string>
#include <vector>

struct RTFPicture {
    static constexpr int kNone = 0;
    static constexpr int kDib = 1;      // data = packed DIB
    static constexpr int kMetafile = 2; // data = Windows metafile
    static constexpr int kJpeg = 3;     // data = JPEG file bytes

    int kind = kNone;
    std::vector<unsigned char> data;
    int size = 0;       // byte size of a metafile or JPEG
    std::string format; // "JPG" for a JPEG
    int picw = 0;       // the picture's \picw and \pich (metafiles)
    int pich = 0;
};
