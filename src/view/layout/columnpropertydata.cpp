#include "view/layout/columnpropertydata.h"

#include "chart/columns/column.h"
#include "view/layout/sorttypechoices.h"

#include <cstdlib>

int SortTypeChoiceIndex(int sortType)
{
    const int kind = sortType < 0 ? -sortType : sortType;
    for (std::size_t i = 0; i < kSortTypeChoices.size(); ++i) {
        if (kSortTypeChoices[i].code == kind)
            return static_cast<int>(i);
    }
    return 0;
}

ColumnPropertyData ColumnPropertyData::FromColumn(const Column& column)
{
    ColumnPropertyData data;
    data.width = column.GetWidth();
    data.sortType = column.GetSortType();
    data.extraWord = column.GetExtraWord();
    data.linkFullText = column.GetLinkFullText() ? 1 : 0;
    data.title = column.GetTitle() ? column.GetTitle() : "";
    data.oldWidth = data.width;
    data.oldSortType = data.sortType;
    data.oldLink = column.GetLinkFullText();
    data.oldTitle = data.title;
    return data;
}

void ColumnPropertyData::Confirm(const std::string& titleText, const std::string& widthText, int chosenSortCode,
                                 bool linkChecked)
{
    title = titleText == oldTitle ? std::string() : titleText;
    const long entered = std::atol(widthText.c_str());
    width = entered < 1 || entered == oldWidth ? -1 : static_cast<std::int32_t>(entered);
    // A descending column shows the entry of its kind: choosing that entry again keeps the
    // direction instead of turning the column ascending.
    const int oldKind = oldSortType < 0 ? -oldSortType : oldSortType;
    sortType = chosenSortCode < 0 || chosenSortCode == oldKind ? -1 : chosenSortCode;
    // The link is reported only when it changed, so that OK without any change is no edit.
    linkFullText = linkChecked == oldLink ? -1 : (linkChecked ? 1 : 0);
    // The dialog does not show the extra word: it is never changed here.
    extraWord = -1;
}

ColumnPropertyChange ColumnPropertyData::ToChange() const
{
    ColumnPropertyChange change;
    change.width = width;
    change.sortType = sortType;
    change.extraWord = extraWord;
    change.title = title;
    change.linkFullText = linkFullText < 0 ? ColumnPropertyChange::kKeepLink : static_cast<std::int8_t>(linkFullText);
    return change;
}
