/*
 * Passes the records of a chart walk that fall in the chosen range to one RtfRecordWriter, opening
 * the document only with the first record written, so that a range without records leaves the
 * stream untouched.
 */
#include "export/rtf/rtfchartvisitor.h"

#include "records/definitions/dbinformation.h"
#include "records/document/tagdoc.h"

RTFChartVisitor::RTFChartVisitor(std::ostream& out, int first, int last, ImageRefList* images)
    : out_(out), first_(first), last_(last), writer_(images)
{
}

void RTFChartVisitor::BeginRecords(int count)
{
    recordCount_ = count;
    recordNumber_ = 0;
    written_ = 0;
}

void RTFChartVisitor::VisitRecord(TagDoc* record, DBInformation* database)
{
    // Counted before the tests, so that skipped records keep their numbers: with a range of 2 to 3
    // and record 2 null, record 3 opens the document and is still numbered 3.
    const int number = ++recordNumber_;
    if (!record || !database || number < first_ || number > last_)
        return;
    if (written_ == 0)
        writer_.BeginDocument(out_);
    else
        writer_.WriteRecordSeparator(out_, newPagePerRecord_);
    if (numberRecords_)
        writer_.WriteRecordNumber(out_, number, recordCount_);
    writer_.WriteRecord(out_, *record, *database, true, 0);
    writer_.WriteCopyright(out_, *record, *database);
    ++written_;
}

void RTFChartVisitor::EndRecords()
{
    if (written_ > 0)
        writer_.EndDocument(out_);
}
