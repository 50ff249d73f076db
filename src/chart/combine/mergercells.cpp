// One cell of a combined row: the versions of the record are walked newest first; the newest
// version's cell is taken, an older one only to fill what the newer ones left empty (as the
// options allow); the user's own columns collect the texts of all versions.
#include "chart/combine/merger.h"

#include "chart/fonts/font.h"
#include "records/text/uniquestringlist.h"

#include <optional>

namespace {

// A cell without entries, or with a null text, yields an empty string.
std::string FirstText(const ChartCell& cell)
{
    const CellEntry* first = cell.GetEntry(0);
    return first && first->GetText() ? first->GetText() : "";
}

} // namespace

// Translates a font index of one source chart into the combined list. With the map {4, 0, 7} index
// 2 gives 7. A chart with an empty map keeps its index unchanged.
int Merger::MapFont(int chart, int index) const
{
    const std::vector<int>& map = fontMaps_[static_cast<std::size_t>(chart)];
    if (map.empty())
        return index;
    if (index >= 0 && index < static_cast<int>(map.size()))
        return map[static_cast<std::size_t>(index)];
    // An index that names no font of its chart stood for that chart's normal default font.
    const int fallback = map.size() > FontList::kNormalDefault ? FontList::kNormalDefault : 0;
    return map[static_cast<std::size_t>(fallback)];
}

// Overwrites the source indices in place, so it may run just once per cell; a second run would
// take combined numbers for source numbers and map them again.
void Merger::RemapCellContent(int chart, ChartCell& cell)
{
    // Every entry, not only the first: each names a font of its own chart's list.
    CellEntryList* entries = cell.GetEntryList();
    for (int e = 0; e < entries->Count(); ++e)
        entries->GetEntry(e)->SetFont(MapFont(chart, entries->GetEntry(e)->GetFont()));
    if (cell.IsImageCell())
        cell.SetImageNumber(MappedImageOrNone(chart, cell.GetImageNumber()));
}

void Merger::TakeCell(int chart, ChartCell& cell, const ChartCell* base)
{
    RemapCellContent(chart, cell);
    // A kept mark is left as it is. Otherwise the cell is marked changed if it comes from a later
    // chart and differs from the base chart's cell; without a base cell it gets no mark.
    if (cell.GetChangeMark() != kMarkKept)
        cell.SetChangeMark(chart != 0 && base && !cell.SameContent(base) ? kMarkChanged : kMarkNone);
}

// Adds exactly one cell to the row on each call, even if it is empty, because a cell's position in
// the row is its combined column id. Returns true if the texts of the user's column were joined
// into the cell.
bool Merger::MakeCell(MergeRowBucket& bucket, int c, bool noDates, Row& row)
{
    Column* column = columns_.GetColumn(c);
    const std::size_t place = static_cast<std::size_t>(c);
    const ChartCell* base = nullptr;
    // The base cell is looked up before the walk, since the walk may move it out of the bucket.
    // The bare pointer is still used after that move.
    for (const MergeRowEntry& version : bucket.entries) {
        if (version.chart == 0) {
            base = version.cells[place].get();
            break;
        }
    }
    const bool userColumn = column->GetTag() && column->GetTag()[0] == '^';
    // The list exists just for user columns whose texts are to be appended, and its presence
    // serves as the switch for that mode below.
    std::optional<UniqueStringList> texts;
    if (userColumn && options_.appendUserCells)
        texts.emplace(false);

    ChartCell* taken = nullptr;
    ChartCell* userCell = nullptr;
    bool userFromBase = false;
    // These serve the mode without dates: kept is the cell that went into the row, lastCandidate
    // the last filled cell met so far.
    ChartCell* kept = nullptr;
    ChartCell* lastCandidate = nullptr;
    int lastCandidateChart = 0;
    bool finished = false;
    for (std::size_t n = 0; n < bucket.entries.size() && !finished; ++n) {
        MergeRowEntry& version = bucket.entries[n];
        ChartCell* cell = version.cells[place].get();
        if (!cell || !cell->HasContent())
            continue;
        // The newest version's filled cell is taken outright. If it was empty, the first older
        // filled cell that the options allow steps in: an older text needs textOverwriteEmpty, an
        // older picture imageOverwriteEmpty, while user columns and undated records need neither.
        const bool take = n == 0 ||
                          (!taken && (userColumn || noDates ||
                                      (options_.imageOverwriteEmpty && cell->IsImageCell()) ||
                                      (options_.textOverwriteEmpty && !cell->IsImageCell())));
        if (!take) {
            if (texts && userCell)
                texts->Add(FirstText(*cell));
            if (noDates && taken) {
                lastCandidate = cell;
                lastCandidateChart = version.chart;
            }
            continue;
        }
        TakeCell(version.chart, *cell, base);
        row.AddCell(std::move(version.cells[place]));
        column->IncrementOccurrences();
        taken = cell;
        if (texts) {
            texts->Add(FirstText(*cell));
            userCell = cell;
            userFromBase = version.chart == 0;
        }
        if (noDates) {
            kept = cell;
            lastCandidate = cell;
            lastCandidateChart = version.chart;
        }
        // When texts are collected or dates are missing, the older versions still have to be seen,
        // so the walk goes on.
        if (!texts && !noDates)
            finished = true;
    }

    bool appended = false;
    if (!finished && texts && userCell) {
        // A single text that came from the base chart needs no change. Two texts are joined, and a
        // single text from a later chart is also marked as user data.
        if (texts->Count() > 1 || (texts->Count() == 1 && !userFromBase)) {
            std::string joined;
            texts->Join(joined, kAlsoSeparator);
            userCell->GetEntry(0)->SetText(joined.c_str());
            userCell->SetChangeMark(kMarkUserData);
            appended = true;
        }
        finished = true;
    }
    if (!finished && noDates && kept) {
        // The last filled cell counts as the latest here. If it differs from the base, the row
        // becomes updated, whatever status was decided before.
        if (base && base->HasContent() && !lastCandidate->SameContent(base)) {
            kept->SetChangeMark(kMarkChanged);
            row.SetStatus(kStatusUpdated);
        }
        if (kept != lastCandidate) {
            // The candidate was not taken: its fonts and picture still name its own chart's.
            RemapCellContent(lastCandidateChart, *lastCandidate);
            kept->CopyContentFrom(lastCandidate);
            if (lastCandidate->IsImageCell())
                kept->SetImageNumber(lastCandidate->GetImageNumber());
        }
        finished = true;
    }
    if (!finished) {
        const MergeRowEntry& newest = bucket.Newest();
        const char* text = "";
        // Nothing was taken, so an empty text holds the place. In a combine of two or more
        // databases the name column gets the newest version's database name instead; a user row
        // has database -1 and stays empty.
        if (databaseCount_ >= 2 && c == dbNameColumn_ && newest.database >= 0) {
            const DBInformation* database = databases_.GetAt(newest.database);
            text = database && database->GetDBName() ? database->GetDBName() : "";
            column->IncrementOccurrences();
        }
        row.AddTextCell(text);
    }
    return appended;
}
