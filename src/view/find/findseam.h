#pragma once
// What the chart view's find commands ask of the window: to open the shared find or replace
// dialog, and to show a match (the grid goes to the cell and, when asked, opens its editor with
// the match selected). Messages go through the user-interface services, owned by the open
// dialog (DialogWindow) when there is one. Tests answer with a recording seam.

#include <cstddef>

class UiWindow;

class FindSeam {
public:
    virtual ~FindSeam() = default;
    // Opens the modeless find (replace false) or replace dialog, or brings the open one up.
    virtual void OpenFindDialog(bool replace) = 0;
    // The open find or replace dialog as the owner of messages; null when none is open.
    virtual UiWindow* DialogWindow() = 0;
    // Shows the match in shown row and column; select: with the editor open on the match.
    virtual void ShowMatch(int row, int column, std::size_t start, std::size_t length, bool select) = 0;
};
