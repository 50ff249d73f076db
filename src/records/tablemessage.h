#pragma once
// The message box of the document and chart-file errors: the caller names a string resource,
// and the message table (resources/tables/messages.txt) decides the buttons and the icon.

#include "platform/uiservices.h"
#include "records/messageformat.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class XGrallixException;

struct MessageTableRow {
    int stringId = 0;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
};

class MessageTable {
public:
    // Reads rows "string id, buttons, icon" (blanks or tabs between them) in order, up to a
    // row whose string id is 0. Lines that are empty or begin with "#" are comments; a row
    // that does not hold three numbers, or names a button set or icon that does not exist,
    // is left out.
    static MessageTable Parse(std::string_view text);
    // The program's table, read once from the embedded resource.
    static const MessageTable& Program();

    // The first row for stringId, or null when the table has none.
    const MessageTableRow* Find(int stringId) const;
    const std::vector<MessageTableRow>& Rows() const { return rows_; }

private:
    std::vector<MessageTableRow> rows_;
};

// The text shown for an id that the table does not hold.
constexpr int kUnhandledErrorMessage = 31514;

// Shows string resource stringId, filled with args when there are any (as the text is
// otherwise shown unchanged), with the table row's buttons and icon, and returns the button
// chosen as its classic number. An id not in the table shows string 31514 with OK and the
// information icon; a string that does not exist beeps with the stop sound and gives 0. The
// owner may be null (no owner window).
int ShowTableMessage(UiWindow* owner, int stringId, const char* caption,
                     const std::vector<MessageArg>& args = {});

// ShowTableMessage owned by the application's main window, with no values to fill in.
int ShowAppTableMessage(int stringId, const char* caption);

// The text of an error report: string resource messageId filled with the two texts when either
// is not empty; nothing when the string does not exist. The program's exception is turned into
// its message text with this. (The whole string is used: a cut at a fixed buffer length could
// end the text inside a conversion.)
std::optional<std::string> ReportMessageText(int messageId, const std::string& first,
                                             const std::string& second);

// out becomes the message text of the program's exception (its string resource filled with its
// two texts); out is left unchanged when the string does not exist.
void GetExceptionMessageText(const XGrallixException& exception, std::string& out);
