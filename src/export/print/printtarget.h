#pragma once
// Where a print loop sends its pages: a printer, a PDF file, an image, or a recorder in tests.
// One target serves every document pass of one print command (one pass per copy).

#include <QSize>

#include <string>

class QPainter;

class PrintTarget {
public:
    virtual ~PrintTarget() = default;
    // Starts one document (one copy) named docName; false when the device refuses it.
    virtual bool StartDoc(const std::string& docName) = 0;
    // Starts the next page of the document; false when the device refuses it.
    virtual bool StartPage() = 0;
    virtual bool EndPage() = 0;
    // Ends the document started last; false when it could not be finished.
    virtual bool EndDoc() = 0;
    // Drops the document started last (after an abort or an error).
    virtual void AbortDoc() = 0;
    // Called once after the last pass, whatever happened; the output is complete afterwards.
    virtual void Finish() {}

    // The painter on the current page; valid between StartDoc and EndDoc.
    virtual QPainter* Painter() = 0;
    // The printable page in device pixels and the device's resolution.
    virtual QSize PageSize() const = 0;
    virtual int DpiX() const = 0;
    virtual int DpiY() const = 0;
};
