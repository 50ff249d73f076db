#pragma once
// The chart file's section writers and readers: which object of a chart goes into which
// table of the chart file, under which index, in which order (docs/chartfile.md). They work
// on any open chart file (ChartDocHeader) and on the model's lists directly, so that the
// chart document, the chart builders, the combining of charts and the full save all call the
// same functions. Each writer writes only what is modified unless told to write all, clears
// the flags of what it wrote, and leaves the output stream at the end of the file; none
// flushes: the caller ends its change with ChartDocHeader::FlushChart.
//
// Files: documentsection.h (table 0), recordsection.h (1), columnsection.h (2),
// rowsection.h (3), fontsection.h (4), databasesection.h (5), imagesection.h (7); this file
// holds what they share: the entry word and reading an entry.

#include "chart/file/chartdocheader.h"

#include <cstdint>

// Every stored object of tables 1 to 5 and 7 follows a 16-bit word: its entry index plus one.
void WriteEntryWord(opstream& os, int index);

// Positions the input stream at the object of that entry, past its entry word, which is
// returned in word when asked for; null when the entry holds no object or the stream cannot
// be had.
ipstream* OpenStoredEntry(ChartDocHeader& header, int table, int index, int* word = nullptr);

// Tells the container how far the object of that entry reached, now that the stream stands
// after it, so that a longer rewrite never runs over what follows.
void NoteEntryRead(ChartDocHeader& header, int table, int index, ipstream& is);

// Makes the table when it is absent, or grows it to count entries when it is smaller; the
// table, or null when it cannot be made.
StreamTable* TableOfAtLeast(ChartDocHeader& header, int table, int count);
