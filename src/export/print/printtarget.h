#pragma once
// Where a print loop sends its pages: a printer, a PDF file, an image, or a recorder in tests.
// One target serves every document pass of one printout (one pass per copy); a target that
// writes a file may also take the printouts after it in the same print command, so that the
// chart and its records end up in one file.

#include "export/print/printsetupdata.h"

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
    // The next printout of the same print command goes on in this target, on pages of the
    // setup's orientation and paper; called before the printout lays out for the device.
    // False when the target cannot go on (the next printout then gets a target of its own).
    virtual bool ContinueWith(const PrintSetupData&) { return false; }

    // The painter on the current page; valid between StartDoc and EndDoc.
    virtual QPainter* Painter() = 0;
    // The printable page in device pixels and the device's resolution.
    virtual QSize PageSize() const = 0;
    virtual int DpiX() const = 0;
    virtual int DpiY() const = 0;
};
