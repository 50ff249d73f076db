#pragma once
// The chart view's dialog seams answered by the tests: the Sort Rows dialog played by a script,
// and find and replace dialogs that are never shown.

#include "view/find/findseam.h"
#include "view/sort/sortdialogseam.h"
#include "view/sort/sortorder.h"

#include <functional>
#include <utility>

// The user at the Sort Rows dialog, played by a script; the answer is "&Sort" or Cancel.
class ScriptedSortDialog : public SortDialogSeam {
public:
    explicit ScriptedSortDialog(std::function<void(SortOrder&)> script, bool sort = true)
        : script_(std::move(script)), sort_(sort)
    {
    }
    bool RunSortDialog(SortOrder& order) override
    {
        ++runs;
        script_(order);
        return sort_;
    }
    int runs = 0;

private:
    std::function<void(SortOrder&)> script_;
    bool sort_;
};

// Find and replace run without their dialogs on screen.
class SilentFindSeam : public FindSeam {
public:
    void OpenFindDialog(bool) override {}
    UiWindow* DialogWindow() override { return nullptr; }
    void ShowMatch(int, int, std::size_t, std::size_t, bool) override {}
};
