#pragma once
// What the Column Properties dialog shows and gives back. Made from a column; after OK each
// member holds the new value, or "unchanged" (-1, an empty title) where the user left the
// value as it was, so that HasChanges tells whether OK changed anything and the change can be
// applied as one undo step.

#include <cstdint>
#include <string>

#include "view/layout/columnpropertychange.h"

class Column;

struct ColumnPropertyData {
    std::int32_t width = -1;
    std::int32_t sortType = -1;
    std::int32_t extraWord = -1;
    // 1 or 0 when the user changed the link setting; -1 before OK and when it was left alone.
    std::int32_t linkFullText = -1;
    std::string title;

    // The values the dialog opened with.
    std::int32_t oldWidth = 0;
    std::int32_t oldSortType = 0;
    bool oldLink = false;
    std::string oldTitle;

    static ColumnPropertyData FromColumn(const Column& column);

    // Turns what the dialog shows at OK into the record: the title text, the width text (read
    // as atol reads it), the code of the chosen sort type (-1: none chosen) and the check box.
    void Confirm(const std::string& titleText, const std::string& widthText, int chosenSortCode, bool linkChecked);

    bool HasChanges() const { return !title.empty() || width != -1 || sortType != -1 || extraWord != -1 || linkFullText != -1; }
    ColumnPropertyChange ToChange() const;
};
