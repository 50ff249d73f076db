/*
 * Turns one rule line of a host section into entries of an AnalysisRuleSet. ParseAnalysisRule
 * picks the handler by keyword; EDIT and POST share ParseEditOrPost, which reads the tag word,
 * then an optional quoted label, and leaves the "^" items to ParseItems. Rules are appended in the
 * order in which the lines are handed in, IGNORE rules to the same list as EDIT rules, while steps
 * given for the tag "*" collect in the set's default steps. No result is returned to the caller:
 * malformed parts are reported in a message box.
 */
#include "records/definitions/parseanalysisrule.h"

#include "platform/text.h"
#include "records/definitions/definitionmessage.h"
#include "records/text/safecompare.h"

#include <memory>
#include <string_view>

namespace {

constexpr char kMalformedIgnoreLabel[] = "Malformed raw label in IGNORE";
constexpr char kMalformedEditLabel[] = "Malformed raw label in edit";
constexpr char kMalformedStep[] = "Malformed processing step in edit";
constexpr char kDefinitionError[] = "EDIT Definition error";
constexpr char kKeepWsInDefault[] = "Can't KEEPWS in a default rule";

// An item runs up to the next "^" and so carries the blanks before it. The end > 0 test stops the
// loop at the start of an all-blank text, which gives an empty string.
std::string TrimRight(std::string_view text)
{
    std::size_t end = text.size();
    while (end > 0 && IsWhiteSpace(text[end - 1]))
        --end;
    return std::string(text.substr(0, end));
}

// A quoted raw label starting at open (the opening quote): the label runs from the first
// character after it that is not a quote to the next quote. Returns the position of the
// closing quote, or npos when there is none.
std::size_t ReadQuotedLabel(const std::string& rest, std::size_t open, std::string& label)
{
    std::size_t start = open + 1;
    // A run of quotes counts as one opening quote, so a label that is found is never empty, and a
    // bare pair of quotes is malformed.
    while (start < rest.size() && rest[start] == '"')
        ++start;
    if (start >= rest.size())
        return std::string::npos;
    std::size_t close = rest.find('"', start);
    if (close == std::string::npos)
        return close;
    label = rest.substr(start, close - start);
    return close;
}

// "^PROC=Name(argument)": the argument ends at the item's last ")", so it may itself hold
// parentheses.
bool ParseProcStep(const std::string& item, AnalysisItem::proc_step& step)
{
    // For "^PROC=Cut(a(1))" open is 9 and close is 14, which gives the name "Cut" and the argument
    // "a(1)". The step is filled only when both parentheses are found in order.
    constexpr std::string_view kProc = "^PROC=";
    std::size_t open = item.find('(', kProc.size());
    std::size_t close = item.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open)
        return false;
    step.name = item.substr(kProc.size(), open - kProc.size());
    step.argument = item.substr(open + 1, close - open - 1);
    return true;
}

// Applies the items that follow from; rule is null for the default rule "*".
void ParseItems(AnalysisRuleSet& rules, AnalysisItem* rule, const std::string& rest,
                std::size_t from)
{
    std::size_t caret = rest.find('^', from);
    while (caret != std::string::npos && caret + 1 < rest.size()) {
        std::size_t next = rest.find('^', caret + 1);
        // "^KEEPWS ^PROC=Cut(x)" gives the items "^KEEPWS" and "^PROC=Cut(x)"; without the trim
        // the first would keep its blank and fail the exact comparison below. As each "^" starts a
        // new item, an argument cannot contain one.
        std::string item = TrimRight(
            std::string_view(rest).substr(caret, next == std::string::npos ? std::string::npos
                                                                            : next - caret));
        caret = next;
        if (item == "^KEEPWS") {
            if (rule)
                rule->keepWhitespace = true;
            else
                ShowDefinitionMessage(kKeepWsInDefault, kDefinitionError, MessageIcon::None);
        } else if (item.starts_with("^PROC=")) {
            AnalysisItem::proc_step step;
            if (!ParseProcStep(item, step))
                ShowDefinitionMessage(item, kMalformedStep, MessageIcon::Information);
            else if (rule)
                rule->steps.push_back(std::move(step));
            else
                rules.defaultSteps.push_back(std::move(step));
        } else if (item.starts_with("^PUBDATE")) {
            // Matched by prefix, unlike ^KEEPWS. The default rule has no such flag, so the item is
            // dropped there without a message.
            if (rule)
                rule->pubDate = true;
        } else if (item.starts_with("^DBKEY")) {
            if (rule)
                rule->dbKey = true;
        }
    }
}

void ParseEditOrPost(AnalysisRuleSet& rules, const std::string& rest, bool post)
{
    std::size_t wordStart = rest.find_first_not_of(' ');
    if (wordStart == std::string::npos)
        return;
    std::size_t wordEnd = rest.find(' ', wordStart);
    if (wordEnd == std::string::npos)
        wordEnd = rest.size();
    const std::string word = rest.substr(wordStart, wordEnd - wordStart);

    if (word == "*") {
        ParseItems(rules, nullptr, rest, wordEnd);
        return;
    }

    auto rule = std::make_unique<AnalysisItem>();
    // "100->200" gives the tag "100" and the target "200"; a word without an arrow serves as both.
    if (std::size_t arrow = word.find("->"); arrow != std::string::npos) {
        rule->tag = word.substr(0, arrow);
        rule->target = word.substr(arrow + 2);
    } else {
        rule->tag = word;
        rule->target = word;
    }

    std::size_t itemsFrom = wordEnd;
    std::size_t labelStart = rest.find_first_not_of(' ', wordEnd);
    bool itemsWanted = true;
    if (labelStart != std::string::npos && rest[labelStart] == '"') {
        std::size_t close = ReadQuotedLabel(rest, labelStart, rule->rawLabel);
        // The end of the label is unknown here, so no items are read, but the rule is still added
        // below with its tag and target.
        if (close == std::string::npos) {
            ShowDefinitionMessage(rest, kMalformedEditLabel, MessageIcon::Information);
            rule->rawLabel.clear();
            itemsWanted = false;
        } else {
            // Searching from the closing quote keeps a "^" inside the label from being taken for
            // an item.
            itemsFrom = close;
        }
    }
    if (itemsWanted)
        ParseItems(rules, rule.get(), rest, itemsFrom);
    (post ? rules.postRules : rules.editRules).push_back(std::move(rule));
}

void ParseIgnore(AnalysisRuleSet& rules, const std::string& rest)
{
    // Text that does not start with a quote adds no rule and gives no message.
    if (rest.empty() || rest[0] != '"')
        return;
    std::string label;
    if (ReadQuotedLabel(rest, 0, label) == std::string::npos) {
        ShowDefinitionMessage(rest, kMalformedIgnoreLabel, MessageIcon::Information);
        return;
    }
    auto rule = std::make_unique<AnalysisItem>();
    rule->ignore = true;
    rule->rawLabel = std::move(label);
    rules.editRules.push_back(std::move(rule));
}

} // namespace

void ParseAnalysisRule(AnalysisRuleSet& rules, const char* keyword, const std::string& rest)
{
    if (SafeStricmp(keyword, "OPTION") == 0) {
        if (SafeStricmp(rest.c_str(), "IGNORE_IF_NO_EDIT") == 0)
            rules.ignoreIfNoEdit = true;
    } else if (SafeStricmp(keyword, "IGNORE") == 0) {
        ParseIgnore(rules, rest);
    } else if (SafeStricmp(keyword, "EDIT") == 0) {
        ParseEditOrPost(rules, rest, false);
    } else if (SafeStricmp(keyword, "POST") == 0) {
        ParseEditOrPost(rules, rest, true);
    }
}
