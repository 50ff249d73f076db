/*
 * Writes and reads the chart's document table, whose entries each hold a different kind of value.
 * WriteDocumentSection fills a new table, partly through the single writers, which can also
 * rewrite one entry of an existing table later. The writers hand PlaceEntry a function that
 * produces the bytes; the readers seek to the entry and read the value from its first byte.
 */
#include "chart/sections/documentsection.h"

#include "chart/page/pgdata.h"
#include "chart/sections/sectionentries.h"
#include "records/dates/datetime.h"
#include "records/text/streamstring.h"

namespace {

using Placement = ChartDocHeader::Placement;

// A DateTime's stored size does not depend on its value: three of them always fit their room.
void WriteDate(opstream& os, const DateTime* date)
{
    // A missing date is filled in rather than skipped, since the dates lie back to back and a gap
    // would shift the ones after it.
    if (date) {
        os << *date;
    } else {
        const DateTime now;
        os << now;
    }
}

ipstream* OpenDocumentEntry(ChartDocHeader& header, int entry)
{
    // OpenStoredEntry would not do here: it takes two bytes as an entry word, which would eat the
    // start of the value.
    if (!header.SeekInputEntry(kDocumentTable, entry))
        return nullptr;
    return header.GetInputStream(ChartFileInput::kSeekCurrent);
}

std::optional<std::string> ReadStringEntry(ChartDocHeader& header, int entry)
{
    ipstream* is = OpenDocumentEntry(header, entry);
    if (!is)
        return std::nullopt;
    std::optional<std::string> text = ReadStreamStringOpt(*is);
    if (is->fail())
        return std::nullopt;
    NoteEntryRead(header, kDocumentTable, entry, *is);
    return text;
}

} // namespace

bool WriteDocumentSection(ChartDocHeader& header, const DocumentSection& section)
{
    if (!header.NewTable(kDocumentTable, kDocumentEntries))
        return false;
    bool ok = header.PlaceEntry(kDocumentTable, kFirstStringEntry,
                                [&](opstream& os) { WriteStreamString(os, section.firstString); }, true)
        != Placement::Failed;
    // The write stands left of && ok so that it runs even when an earlier one failed; the same
    // holds for the steps below.
    ok = header.PlaceEntry(kDocumentTable, kTitleEntry,
                           [&](opstream& os) { WriteStreamString(os, section.title); }, true)
            != Placement::Failed
        && ok;
    ok = WriteUserColumnCounter(header, section.userColumnCounter) && ok;
    if (section.pageSetup) {
        section.pageSetup->growth = 1; // a new entry
        // WritePageSetup returns whether it appended; growth is positive here, so false means a
        // failed write.
        ok = WritePageSetup(header, *section.pageSetup) && ok;
    }
    ok = WriteChartDates(header, section.created, section.saved, section.third) && ok;
    // Made only when absent, so a record table that is already there is kept with its entries.
    if (section.recordCount > 0 && !header.Table(kRecordTable))
        ok = header.NewTable(kRecordTable, section.recordCount) != nullptr && ok;
    return ok;
}

bool WriteChartTitle(ChartDocHeader& header, const char* title, bool grew)
{
    return header.PlaceEntry(kDocumentTable, kTitleEntry, [&](opstream& os) { WriteStreamString(os, title); },
                             grew)
        == Placement::Appended;
}

bool WriteUserColumnCounter(ChartDocHeader& header, int counter)
{
    // Only the low 16 bits are stored: 70000 would come back as 4464. The 2 is the byte length of
    // that value.
    return header.PlaceEntry(kDocumentTable, kUserColumnCounterEntry,
                             [&](opstream& os) { os.writeU16(static_cast<std::uint16_t>(counter)); }, false, 2)
        != Placement::Failed;
}

bool WritePageSetup(ChartDocHeader& header, PgData& pageSetup)
{
    const StreamTable* t = header.Table(kDocumentTable);
    const bool append = !t || t->Get(kPageSetupEntry) == 0 || pageSetup.growth > 0;
    const Placement placed =
        header.PlaceEntry(kDocumentTable, kPageSetupEntry, [&](opstream& os) { os << pageSetup; }, append);
    // A failed write leaves the counter as it was, so a positive one makes the next call ask for
    // an append again.
    if (placed == Placement::Appended)
        pageSetup.growth = 0;
    return placed == Placement::Appended;
}

bool WriteChartDates(ChartDocHeader& header, const DateTime* created, const DateTime* saved,
                     const DateTime* third)
{
    return header.PlaceEntry(kDocumentTable, kDatesEntry, [&](opstream& os) {
               WriteDate(os, created);
               WriteDate(os, saved);
               WriteDate(os, third);
           }, false) != Placement::Failed;
}

std::optional<std::string> ReadFirstString(ChartDocHeader& header)
{
    return ReadStringEntry(header, kFirstStringEntry);
}

std::optional<std::string> ReadChartTitle(ChartDocHeader& header)
{
    return ReadStringEntry(header, kTitleEntry);
}

std::optional<int> ReadUserColumnCounter(ChartDocHeader& header)
{
    ipstream* is = OpenDocumentEntry(header, kUserColumnCounterEntry);
    if (!is)
        return std::nullopt;
    const std::uint16_t counter = is->readU16();
    if (is->fail())
        return std::nullopt;
    return counter;
}

std::unique_ptr<PgData> ReadPageSetup(ChartDocHeader& header)
{
    ipstream* is = OpenDocumentEntry(header, kPageSetupEntry);
    if (!is)
        return nullptr;
    auto page = std::make_unique<PgData>();
    try {
        *is >> *page;
    } catch (const XStreamError&) {
        // A half-read page setup is dropped, unlike the dates below, where those read before the
        // failure are kept.
        return nullptr;
    }
    NoteEntryRead(header, kDocumentTable, kPageSetupEntry, *is);
    return page;
}

ChartDates ReadChartDates(ChartDocHeader& header)
{
    ChartDates dates;
    ipstream* is = OpenDocumentEntry(header, kDatesEntry);
    if (!is)
        return dates;
    for (std::unique_ptr<DateTime>* slot : {&dates.created, &dates.saved, &dates.third}) {
        auto date = std::make_unique<DateTime>();
        try {
            *is >> *date;
        } catch (const XStreamError&) {
            // The next date starts where this one ends, so after a failure its place is unknown.
            // If the second date fails, created is set while saved and third stay null.
            break;
        }
        *slot = std::move(date);
    }
    NoteEntryRead(header, kDocumentTable, kDatesEntry, *is);
    return dates;
}

std::unique_ptr<DateTime> ReadCreationDate(ChartDocHeader& header)
{
    return std::move(ReadChartDates(header).created);
}
