/*
 * Hands the document's columns, rows, fonts, page setup and pictures to the free section writers,
 * with the open working copy as their target. Without a working copy these calls write nothing.
 * FlushChart then reports whether the changes reached the file; a failure marks the chart as
 * changed, and the next quick save sees the lost writes and turns into a full one.
 */
#include "chart/document/chartdoc.h"

#include "chart/sections/columnsection.h"
#include "chart/sections/documentsection.h"
#include "chart/sections/fontsection.h"
#include "chart/sections/imagesection.h"
#include "chart/sections/rowsection.h"
#include "platform/stringtable.h"
#include "platform/uiservices.h"

// The section writers on the document's own objects and working copy. None flushes: the
// caller ends its change with FlushChart.

void ChartDoc::WriteColumns(bool all)
{
    // The leading :: is needed because the member of the same name hides the free function.
    if (header_)
        ::WriteColumns(*header_, columns_, all);
}

void ChartDoc::WriteColumn(Column* column, int index)
{
    if (header_ && column)
        ::WriteColumn(*header_, *column, index);
}

void ChartDoc::WriteRows(bool all)
{
    if (header_)
        ::WriteRows(*header_, rows_, all);
}

void ChartDoc::WriteRowHeaders(bool all)
{
    if (header_)
        ::WriteRows(*header_, rows_, all, true);
}

void ChartDoc::WriteRowAt(int index)
{
    // WriteRow drops a null row, so the result of GetRow needs no check here.
    WriteRow(rows_.GetRow(index), index);
}

void ChartDoc::WriteRow(Row* row, int index)
{
    if (header_ && row)
        ::WriteRow(*header_, *row, index);
}

void ChartDoc::WriteRowHeader(Row* row, int index)
{
    if (header_ && row)
        ::WriteRowHeader(*header_, *row, index);
}

void ChartDoc::WriteFonts()
{
    if (header_ && fonts_ && fonts_->IsModified()) {
        // The list stays marked while a font did not reach the file.
        if (::WriteFonts(*header_, *fonts_, false))
            fonts_->ClearModified();
    }
}

void ChartDoc::WritePageSetup()
{
    colors_->DeriveMode();
    if (header_)
        ::WritePageSetup(*header_, page_);
}

void ChartDoc::WriteImages()
{
    if (header_)
        ::WriteImages(*header_, &images_);
}

// Shows one message per run of failures: of three failed flushes in a row only the first opens a
// box, and a flush that succeeds arms it again. Without a working copy it returns false but
// neither marks the chart nor shows anything.
bool ChartDoc::FlushChart()
{
    if (!header_)
        return false;
    if (header_->FlushChart(true)) {
        writeFailureShown_ = false;
        return true;
    }
    // The model keeps the change; the chart is changed and the next save writes it whole.
    dirty_ = true;
    if (!writeFailureShown_) {
        writeFailureShown_ = true;
        ReportWriteFailure();
    }
    return false;
}

void ChartDoc::ReportWriteFailure() const
{
    MessageBoxRequest box;
    box.owner = UserInterface().MainWindow();
    box.caption = title_.empty() ? std::string("Chart") : title_;
    // The resource text may be missing, so a fixed sentence stands ready.
    const std::optional<std::string> text = LoadResourceString(kIdWriteError);
    box.text = (text ? *text : std::string("Chart file write error.")) + "\n\nThe change could not be written to the working copy\n"
        + (header_ ? header_->Path() : std::string()) + "\n(" + (header_ ? header_->WriteErrorText() : std::string())
        + ").\n\nThe chart keeps the change: saving the chart writes it whole again.";
    box.icon = MessageIcon::Exclamation;
    UserInterface().ShowMessageBox(box);
}
