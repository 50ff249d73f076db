#pragma once
// A fixed trial operation for patent-family charts, offered only when [Debug] EnableScripts is
// on: every visible row whose family column ("PI") lists a US B1 patent of 2002 gets "Y" in
// the user column titled "Select". No undo is recorded; the rows it changes are written to the
// chart's working copy so that a save keeps them.

#include <string>

class ChartDoc;

class SelectColumnScript {
public:
    explicit SelectColumnScript(ChartDoc& document) : document_(document) {}

    // Finds both columns (a missing one is reported on the main window and nothing changes),
    // then marks the rows. Returns the number of cells set.
    int Run();

    // Whether a family cell's text holds a US B1 patent of 2002: the first line beginning with
    // "US" decides, split at Tabs into number, kind and date.
    static bool MatchesRule(const char* text);

private:
    struct ColumnRef {
        std::string title;
        int columnId = -1;
    };

    bool FindColumn(const char* which, ColumnRef& column);
    int MarkRows();

    ChartDoc& document_;
    ColumnRef source_;
    ColumnRef target_;
};
