#pragma once
// The find and replace data that the find and replace dialogs share between all chart views:
// the flags of the last request, the text to find and its replacement. The main frame owns
// the one instance and hands it to the active view's find commands.

#include <string>

struct FindReplaceData {
    // The request flags, as the dialogs set them.
    static constexpr int kFindNext = 0x0008;
    static constexpr int kReplace = 0x0010;
    static constexpr int kReplaceAll = 0x0020;
    static constexpr int kDialogTerm = 0x0040;
    static constexpr int kWholeWord = 0x0002;
    static constexpr int kMatchCase = 0x0004;

    int flags = 0;
    std::string findText;
    std::string replaceText;

    bool Has(int flag) const { return (flags & flag) != 0; }
};
