/*
 * Shows message boxes whose text comes from a string resource and whose buttons and icon come from
 * a table parsed out of an embedded text. ShowTableMessage looks the id up in the table first, and
 * that result decides which string is loaded. The error report functions below use the string
 * resources alone, without the table, and return text instead of showing it.
 */
#include "records/tablemessage.h"

#include "platform/embeddedresources.h"
#include "platform/stringtable.h"
#include "platform/xgrallixexception.h"

#include <charconv>
#include <optional>

namespace {

// An unknown number gives nothing, which makes Parse drop the row.
std::optional<MessageButtons> ButtonsFromWord(int word)
{
    switch (word) {
    case 0: return MessageButtons::Ok;
    case 3: return MessageButtons::YesNoCancel;
    case 4: return MessageButtons::YesNo;
    default: return std::nullopt;
    }
}

std::optional<MessageIcon> IconFromWord(int word)
{
    switch (word) {
    case 16: return MessageIcon::Stop;
    case 32: return MessageIcon::Question;
    case 48: return MessageIcon::Exclamation;
    case 64: return MessageIcon::Information;
    default: return std::nullopt;
    }
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// Reads the numbers of one line; false when it holds anything else.
bool ReadNumbers(std::string_view line, std::vector<int>& numbers)
{
    std::size_t i = 0;
    while (i < line.size()) {
        if (IsBlank(line[i])) {
            ++i;
            continue;
        }
        int n = 0;
        auto [end, ec] = std::from_chars(line.data() + i, line.data() + line.size(), n);
        // A number must be followed by a blank or the end of the line, so "12x" rejects the whole
        // line, as does a value too large for int.
        if (ec != std::errc{} || (end != line.data() + line.size() && !IsBlank(*end)))
            return false;
        numbers.push_back(n);
        i = end - line.data();
    }
    return true;
}

} // namespace

MessageTable MessageTable::Parse(std::string_view text)
{
    MessageTable table;
    while (!text.empty()) {
        std::size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        // A last line without a newline leaves the rest empty, which ends the loop.
        text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
        if (line.empty() || line.front() == '#')
            continue;
        std::vector<int> numbers;
        if (!ReadNumbers(line, numbers) || numbers.size() != 3)
            continue;
        // Tested after the count, so "0 0 0" ends the table while a lone "0" is skipped like other
        // incomplete rows.
        if (numbers[0] == 0)
            break;
        auto buttons = ButtonsFromWord(numbers[1]);
        auto icon = IconFromWord(numbers[2]);
        if (buttons && icon)
            table.rows_.push_back({numbers[0], *buttons, *icon});
    }
    return table;
}

const MessageTable& MessageTable::Program()
{
    // Built on the first call and kept until the program ends, so row pointers from Find stay
    // valid.
    static const MessageTable table = Parse(EmbeddedResource("tables/messages.txt"));
    return table;
}

const MessageTableRow* MessageTable::Find(int stringId) const
{
    for (const MessageTableRow& row : rows_)
        if (row.stringId == stringId)
            return &row;
    return nullptr;
}

int ShowTableMessage(UiWindow* owner, int stringId, const char* caption,
                     const std::vector<MessageArg>& args)
{
    const MessageTableRow* row = MessageTable::Program().Find(stringId);
    // An id without a row shows the fallback text even if a string with that id exists.
    std::optional<std::string> text = LoadResourceString(row ? stringId : kUnhandledErrorMessage);
    if (!text) {
        UserInterface().Beep(MessageIcon::Stop);
        return 0;
    }
    MessageBoxRequest request;
    request.owner = owner;
    request.caption = caption ? caption : "";
    // Without arguments the text bypasses formatting, so a percent sign in it is shown as written.
    request.text = args.empty() ? *text : FormatMessageText(*text, args);
    request.buttons = row ? row->buttons : MessageButtons::Ok;
    request.icon = row ? row->icon : MessageIcon::Information;
    UserInterface().Beep(request.icon);
    return static_cast<int>(UserInterface().ShowMessageBox(request));
}

int ShowAppTableMessage(int stringId, const char* caption)
{
    return ShowTableMessage(UserInterface().MainWindow(), stringId, caption);
}

std::optional<std::string> ReportMessageText(int messageId, const std::string& first,
                                             const std::string& second)
{
    std::optional<std::string> text = LoadResourceString(messageId);
    if (!text)
        return std::nullopt;
    // One non-empty text is enough to format, and the other is then filled in as an empty string.
    if (first.empty() && second.empty())
        return text;
    return FormatMessageText(*text, {first, second});
}

void GetExceptionMessageText(const XGrallixException& exception, std::string& out)
{
    if (auto text = ReportMessageText(exception.MessageId(), exception.Place(), exception.Detail()))
        out = std::move(*text);
}
