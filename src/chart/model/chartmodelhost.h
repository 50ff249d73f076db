#pragma once
// The chart model (fonts, page setup, cells and entries, rows, columns, colour scheme; Parts
// 4.106, 4.107, 4.120 to 4.124) and what it needs of the chart document that owns it.
//
// The chart document (ChartDoc) is built on top of the model; the model sees only
// ChartModelHost, which the chart document implements and tests fake. Every model class
// therefore builds and tests alone.

#include <memory>

class ImageReference;
class PgData;
class Row;
class TagDoc;

class ChartModelHost {
public:
    virtual ~ChartModelHost() = default;

    // ChartDoc::GetImage: the chart's image of that 1-based number, null when out of range.
    virtual ImageReference* GetImage(int number) = 0;
    // ChartDoc::GetRowRecord: the row's record read from the chart file (the caller owns it);
    // null for a row without record (key 0) or when it cannot be read.
    virtual std::unique_ptr<TagDoc> GetRowRecord(const Row& row) = 0;
    // The chart's page setup (the colour scheme's mode lives there); null when none.
    virtual PgData* GetPageSetup() = 0;
    // ChartDoc::WritePageSetup: store the page setup in the working copy.
    virtual void WritePageSetup() = 0;
    // Marks the document modified.
    virtual void SetDocumentModified() = 0;
};

// The model's failures (Overview, Conventions): a part that cannot be made in a constructor
// raises XGrallixException with kIdClassConstructorFailure (37730, platform/xconstructor.h); a
// row whose cell list cannot be made while it is read raises kIdProbableCorruption. Corrupt or
// cut stored bytes raise XStreamError from the persistent stream. The chart load catches them.
inline constexpr int kIdProbableCorruption = 37728; // "There is a probable corruption in the data stream."

// Registers the model's persistent classes ("CellEntry", "CellImage", "ChartCell", "Row",
// "Column", "PgData") with the stream registry; part of the chart's registration.
void RegisterChartModelStreamables();
