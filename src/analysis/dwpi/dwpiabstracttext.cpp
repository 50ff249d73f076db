/*
 * Splits abstract text into lines, gathers them into paragraphs and recognises fixed headings,
 * then reads those paragraphs back to build items for the sections and the example.
 * SplitAbstractText and SplitRunInHeadings write the paragraphs; the Extract functions look for
 * run-in headings among them and compare their text exactly, so headings have to be stored without
 * their separator. The kHeadings table serves both sides: its headings drive the splitting and its
 * codes name the items. The splitting works on views into the caller's text, which must stay
 * unchanged until it ends.
 */
#include "analysis/dwpi/dwpiabstracttext.h"

#include "analysis/dwpi/dwpitexthelpers.h"
#include "records/document/tagdoc.h"
#include "records/document/tagitemtext.h"
#include "records/text/stringeditor.h"

#include <array>
#include <memory>
#include <vector>

namespace dwpi {

namespace {

// The headings of DWPI abstracts in the order they are tried, so that a longer heading
// comes before the shorter one it begins with ("DESCRIPTION OF DRAWINGS", "DESCRIPTION").
// A row without code makes no item; "*" is the joint use and advantage section.
struct AbstractHeading {
    const char* code;
    std::string_view heading;
    // True where the section stands in for DESC, so the text before the first heading is not used
    // for it.
    bool suppressesDescription;
};

// A heading matches only with its separator behind it, so "USES -" does not match the row USE.
// kAdvantageRow and kUsesRow are positions in this table and must follow a change of its order.
constexpr std::array<AbstractHeading, 13> kHeadings{{
    {"ACT", "ACTIVITY", true},
    {"ADV", "ADVANTAGE", false},
    {"DRAW", "DESCRIPTION OF DRAWINGS", true},
    {"DRAW", "DESCRIPTION OF DRAWING(S)", true},
    {"DESC", "DETAILED DESCRIPTION", true},
    {"DESC", "DESCRIPTION", true},
    {nullptr, "EXAMPLE", true},
    {"MECH", "MECHANISM OF ACTION", true},
    {"NOV", "NOVELTY", true},
    {nullptr, "TECHNOLOGY FOCUS", true},
    {"USE", "USE", false},
    {"USE", "USES", false},
    {"*", "USE/ADVANTAGE", false},
}};
constexpr std::size_t kAdvantageRow = 1;
constexpr std::size_t kUsesRow = 11; // the last row whose code is USE

// A first line this long or longer is text, never the abstract's subheading.
constexpr std::size_t kSubheadingLimit = 36;

bool IsBlankChar(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::size_t SkipBlanks(std::string_view text, std::size_t pos)
{
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    return pos;
}

bool IsWhiteOnly(std::string_view line)
{
    for (char c : line)
        if (!IsBlankChar(c))
            return false;
    return true;
}

struct AbstractLine {
    std::string_view text;
    bool endsWithFormFeed = false;
};

// The lines of text, runs of line ends counted as one so no line is empty.
std::vector<AbstractLine> AbstractLines(std::string_view text, bool formFeeds)
{
    // Without formFeeds a form feed is an ordinary character of the line, so endsWithFormFeed
    // stays false.
    auto isEnd = [formFeeds](char c) { return c == '\r' || c == '\n' || (formFeeds && c == '\f'); };
    std::vector<AbstractLine> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = pos;
        while (end < text.size() && !isEnd(text[end]))
            ++end;
        AbstractLine line{text.substr(pos, end - pos), false};
        // The whole run of ends belongs to the line before it: with formFeeds, "A\r\n\fB" gives A,
        // flagged, and then B.
        while (end < text.size() && isEnd(text[end])) {
            line.endsWithFormFeed = line.endsWithFormFeed || text[end] == '\f';
            ++end;
        }
        if (!line.text.empty())
            lines.push_back(line);
        pos = end;
    }
    return lines;
}

// The paragraph being collected; added to the text when it ends, so the paragraphs keep the
// order of the abstract.
class PendingParagraph {
public:
    explicit PendingParagraph(TagItemText& out) : out_(out) {}
    void Append(std::string_view text)
    {
        if (text.empty())
            return;
        if (!text_.empty())
            text_ += ' ';
        text_.append(text);
    }
    void End()
    {
        out_.AddText(text_);
        text_.clear();
    }

private:
    TagItemText& out_;
    std::string text_;
};

bool BeginsDwg(std::string_view line)
{
    return StartsWithIgnoringCase(line, "Dwg.");
}

// The text of the plain paragraphs from it on, up to the first paragraph that is not plain
// or begins "Dwg.", joined by "\n"; it ends behind them.
template <typename Iterator>
std::string SectionText(Iterator& it, Iterator end)
{
    std::string value;
    // A flag, not value.empty(), decides on the separator, so an empty first paragraph still gets
    // its line feed.
    bool first = true;
    for (; it != end && it->kind == TagItemPara::kText && !BeginsDwg(it->text); ++it) {
        if (!first)
            value += '\n';
        value += it->text;
        first = false;
    }
    return value;
}

} // namespace

std::size_t MatchAbstractHeading(std::string_view heading, std::string_view text)
{
    const std::size_t length = heading.size();
    // A heading that fills the whole text is no match, which also keeps text[length] in range. For
    // "NOVELTY - New" length is 7, a blank and "-" follow, and the result is 9.
    if (length >= text.size() || text.substr(0, length) != heading)
        return 0;
    const char next = text[length];
    if (next == '\t')
        return length + 1;
    if (next == ' ' && length + 1 < text.size()) {
        if (text[length + 1] == '\t' || text[length + 1] == '-')
            return length + 2;
    }
    if (next == ':')
        return length + 1;
    return 0;
}

void SplitAbstractText(const std::string& text, TagItemText& out, const char* titleMark,
                       bool formFeeds)
{
    const std::vector<AbstractLine> lines = AbstractLines(text, formFeeds);
    PendingParagraph pending(out);
    bool afterFormFeed = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i].text;
        const bool previousFormFeed = afterFormFeed;
        // Set before any continue, so the line after a subheading still learns of the form feed.
        afterFormFeed = lines[i].endsWithFormFeed;
        if (i == 0 && line.size() < kSubheadingLimit &&
            (!titleMark || line.find(titleMark) != std::string_view::npos)) {
            out.AddSubheading(line);
            continue;
        }
        if (BeginsDwg(line)) {
            pending.End();
            out.AddText(line);
            continue;
        }
        if (IsWhiteOnly(line)) {
            pending.End();
            continue;
        }
        // Four leading blanks, or a form feed before the line, start a new paragraph; other lines
        // without a heading are joined to the pending one by a blank.
        if (line.starts_with("    ") || (formFeeds && previousFormFeed))
            pending.End();
        std::size_t pos = SkipBlanks(line, 0);
        for (const AbstractHeading& row : kHeadings) {
            const std::size_t taken = MatchAbstractHeading(row.heading, line.substr(pos));
            if (taken == 0)
                continue;
            pending.End();
            // The heading is stored without its separator. For "USE - Drug" taken is 5, and
            // skipping the blank puts pos at 6, on "Drug".
            out.AddRunInHeading(line.substr(pos, row.heading.size()));
            pos = SkipBlanks(line, pos + taken);
            break;
        }
        pending.Append(line.substr(pos));
    }
    pending.End();
}

void SplitRunInHeadings(const std::string& text, TagItemText& out, bool dashMode)
{
    const std::string_view separator = dashMode ? " - " : "\t";
    const std::string_view all(text);
    std::size_t start = 0;
    // The next separator and line feed are looked for again only once the segments pass
    // them, so a long text without line feeds is read once, not once per segment.
    std::size_t sep = all.find(separator);
    std::size_t lf = all.find('\n');
    // In dash mode "USE - Drug\nEXAMPLE - Mix" gives heading USE, text Drug, heading EXAMPLE, text
    // Mix: sep 3 comes before lf 10, then lf 10 before the next sep 18.
    while (start < all.size()) {
        if (all.size() - start <= 1)
            return;
        // Once npos is reached it is kept, since no separator can follow later either.
        if (sep != std::string_view::npos && sep < start)
            sep = all.find(separator, start);
        if (lf != std::string_view::npos && lf < start)
            lf = all.find('\n', start);
        if (sep == std::string_view::npos && lf == std::string_view::npos) {
            out.AddText(all.substr(start));
            return;
        }
        const bool bySeparator = sep != std::string_view::npos && (lf == std::string_view::npos || sep < lf);
        const std::size_t end = bySeparator ? sep : lf;
        const std::string_view segment = all.substr(start, end - start);
        if (segment.size() >= 2) {
            if (bySeparator)
                out.AddRunInHeading(segment);
            else
                out.AddText(segment);
        }
        start = end + (bySeparator ? separator.size() : 1);
    }
}

void ExtractAbstractSections(TagDoc& record, const TagItemText& abstract)
{
    // Rows without a code count as used from the start, so the search skips them and heading.code
    // is never null further down. A used row makes no second item when its heading comes again.
    std::array<bool, kHeadings.size()> used{};
    for (std::size_t i = 0; i < kHeadings.size(); ++i)
        used[i] = kHeadings[i].code == nullptr;
    bool description = true;
    std::string leadingText;
    bool headingSeen = false;

    const auto& paragraphs = abstract.Paragraphs();
    for (auto it = paragraphs.begin(); it != paragraphs.end();) {
        if (it->kind != TagItemPara::kRunInHeading) {
            // Any run-in heading, known or not, ends the leading text.
            if (!headingSeen && it->kind == TagItemPara::kText && !it->text.empty()) {
                if (!leadingText.empty())
                    leadingText += '\n';
                leadingText += it->text;
            }
            ++it;
            continue;
        }
        headingSeen = true;
        std::size_t row = 0;
        while (row < kHeadings.size() && (used[row] || kHeadings[row].heading != it->text))
            ++row;
        // Moves past the heading before any continue, or an unknown heading would loop forever.
        ++it;
        if (row == kHeadings.size())
            continue;
        const AbstractHeading& heading = kHeadings[row];
        const bool joint = std::string_view(heading.code) == "*";
        const std::string value = (joint ? "USE/ADV.: " : "") + SectionText(it, paragraphs.end());
        if (joint) {
            if (!used[kUsesRow])
                record.AddItem(std::make_unique<TagItem>("USE", value.c_str()));
            // Marking the rows keeps a later USES or ADVANTAGE section from adding another item.
            used[kUsesRow] = true;
            if (!used[kAdvantageRow])
                record.AddItem(std::make_unique<TagItem>("ADV", value.c_str()));
            used[kAdvantageRow] = true;
        } else {
            record.AddItem(std::make_unique<TagItem>(heading.code, value.c_str()));
            if (heading.suppressesDescription)
                description = false;
        }
        used[row] = true;
    }
    // NOVELTY, for example, clears the flag, while USE and ADVANTAGE leave it set, so an abstract
    // with only those still gets DESC from its leading text.
    if (description)
        AddItemIfNotEmpty(&record, "DESC", leadingText);
}

void ExtractExampleText(TagDoc& record, const TagItemText& abstract)
{
    const auto& paragraphs = abstract.Paragraphs();
    for (auto it = paragraphs.begin(); it != paragraphs.end(); ++it) {
        if (it->kind != TagItemPara::kRunInHeading || it->text != "EXAMPLE")
            continue;
        ++it;
        std::string value;
        // Unlike SectionText this does not stop at a "Dwg." paragraph. The return below ends the
        // search at the first example.
        for (; it != paragraphs.end() && it->kind == TagItemPara::kText; ++it) {
            if (!value.empty())
                value += '\n';
            value += it->text;
        }
        AddItemIfNotEmpty(&record, "EXPL", value);
        return;
    }
}

void CollapsePlainParagraphBlanks(TagItemText& text)
{
    // Headings are left alone; the plain paragraphs are edited in place.
    for (TagItemPara& paragraph : text.Paragraphs())
        if (paragraph.kind == TagItemPara::kText)
            StringEditor(paragraph.text).CollapseBlanks();
}

} // namespace dwpi
