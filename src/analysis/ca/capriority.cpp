/*
 * Splits priority lines into number, kind and date and rebuilds them as tab-separated lines.
 * CaPraiStep reads the INI setting once per field, passes each token of the text through
 * SplitCaPriorityLine and remembers the earliest date that parses. The rebuilt lines replace the
 * field's text, while that date goes straight into the record.
 */
#include "analysis/ca/capriority.h"

#include "platform/gxapp.h"
#include "platform/profile.h"
#include "records/text/chartokenizer.h"
#include "records/dates/datetime.h"
#include "records/text/stringeditor.h"
#include "records/document/tagdoc.h"
#include "records/text/wordscanner.h"

#include <optional>
#include <vector>

namespace {

// The split uses four words at most: two for the number, then the kind and the date.
constexpr std::size_t kMaxPriorityWords = 5;

void StripBlanks(std::string& text)
{
    StringEditor editor(text);
    editor.TrimLeft(" ");
    editor.TrimRight(" ");
}

std::vector<std::string> LeadingWords(const std::string& line, std::size_t most)
{
    std::vector<std::string> words;
    WordScanner scanner(line);
    while (words.size() < most && scanner.HasWord())
        words.push_back(scanner.TakeWord());
    return words;
}

} // namespace

void SplitCaPriorityLine(const std::string& line, std::string& number, std::string& kind,
                         std::string& date)
{
    // The caller reuses the same strings for each line, so values of the previous line must not
    // survive.
    number.clear();
    kind.clear();
    date.clear();
    const std::vector<std::string> words = LeadingWords(line, kMaxPriorityWords);
    std::size_t next = 0;
    if (next < words.size()) {
        number = words[next++];
        // In "DE 2002-10248123 A 20021016" the first word has 2 characters, so the number becomes
        // "DE 2002-10248123" and the kind's place is the third word.
        if (number.size() < 3 && next < words.size())
            number += ' ' + words[next++];
    }
    // The word after the number is the kind's place, the one after that the date's.
    const std::size_t kindAt = next;
    if (kindAt < words.size() && words[kindAt].size() < 6)
        kind = words[kindAt];
    const std::size_t dateAt = kindAt + 1;
    if (dateAt < words.size() && words[dateAt].size() > 5)
        date = words[dateAt];
    // Older records write no kind: the kind's place then holds the date.
    DateTime parsed = DateTime::Undated();
    // For "US 1996-712345 19960913" the third word is too long for a kind and no fourth word
    // exists. It is taken as the date only because it also parses as one.
    if (date.empty() && kind.empty() && kindAt < words.size() && words[kindAt].size() > 5 &&
        parsed.ParseDateText(words[kindAt]))
        date = words[kindAt];
}

int CAPraiKind()
{
    const gxApp* app = gxApp::Instance();
    if (!app)
        return 0;
    return GetPrivateProfileInt("PatentsPrefs", "CAPraiKind", 0, app->IniPath());
}

bool CaPraiStep(TagDoc* record, const std::string&, std::string& text, const char*)
{
    if (text.empty())
        return false;
    const bool withKind = CAPraiKind() != 0;

    std::string lines;
    std::optional<DateTime> earliest;
    std::string number;
    std::string kind;
    std::string date;
    CharTokenizer tokenizer(text, 1);
    for (tokenizer.First(); tokenizer.HasToken(); tokenizer.Next()) {
        SplitCaPriorityLine(tokenizer.Token(), number, kind, date);
        std::string value = number;
        if (withKind && !kind.empty()) {
            if (!value.empty())
                value += ' ';
            value += kind;
        }
        StripBlanks(value);
        StripBlanks(date);
        // A line that yields neither part is dropped without leaving an empty line in the result.
        if (value.empty() && date.empty())
            continue;
        if (!lines.empty())
            lines += '\n';
        lines += value + '\t' + date;

        DateTime parsed = DateTime::Undated();
        // A date that does not parse still stays in its line but takes no part in the comparison.
        // On equal dates the first one is kept.
        if (!date.empty() && parsed.ParseDateText(date) && (!earliest || *earliest > parsed))
            earliest = parsed;
    }

    if (earliest && record) {
        std::string iso;
        earliest->FormatIsoDate(iso);
        record->AddItem(std::make_unique<TagItem>("PRD", iso.c_str()));
    }
    text = std::move(lines);
    return false;
}
