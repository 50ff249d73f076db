#include "analysis/claims/claimsstnsteps.h"

#include "analysis/claims/claimspriority.h"
#include "analysis/claims/claimstext.h"
#include "analysis/generic/collapsewhitespace.h"
#include "analysis/generic/steptext.h"
#include "analysis/normalizers/applicationnormalizer.h"
#include "analysis/normalizers/patentnormalizer.h"
#include "platform/text.h"
#include "records/dates/datetime.h"
#include "records/document/tagdoc.h"
#include "records/document/tagitem.h"
#include "records/document/tagitemtext.h"
#include "records/text/stringeditor.h"
#include "records/text/stringtokenizer.h"
#include "records/text/textblocks.h"

#include <memory>

namespace {

using claimstext::kMaxNumberText;

// The field's first line and, when more follows the first line feed, the rest (the PCT text).
struct FirstLine {
    std::string line;
    std::string rest;
};

FirstLine SplitFirstLine(const std::string& text)
{
    const std::size_t lf = text.find('\n');
    if (lf == std::string::npos)
        return {text, {}};
    FirstLine split{text.substr(0, lf), text.substr(lf + 1)};
    if (!split.line.empty() && split.line.back() == '\r')
        split.line.pop_back();
    return split;
}

// A publication's kind code: a letter, or a letter and a digit ("A", "B1", "E").
bool IsKindCode(const std::string& word)
{
    return (word.size() == 1 || (word.size() == 2 && IsAsciiDigit(word[1]))) &&
           IsAsciiAlpha(word[0]);
}

struct NumberAndDate {
    std::string number;
    std::string kind;
    std::string date;
};

// The words of line: the first ones form the number until the normaliser accepts it, the
// others the date. With readKind, a kind code right after the number is the
// publication's kind code ("US 6123456 B1 20001219"), which the host prints between number
// and date.
template <typename Normalize>
NumberAndDate ReadNumberAndDate(const std::string& line, Normalize normalize, bool readKind = false)
{
    NumberAndDate read;
    bool complete = false;
    StringTokenizer words(line, " ");
    for (words.First(); words.HasToken(); words.Next()) {
        const std::string& word = words.Token();
        if (word.empty())
            continue;
        if (readKind && complete && read.kind.empty() && read.date.empty() && IsKindCode(word)) {
            read.kind = word;
            continue;
        }
        std::string& target = complete ? read.date : read.number;
        if (!target.empty())
            target += ' ';
        target += word;
        if (!complete && read.number.size() <= kMaxNumberText && normalize(read.number))
            complete = true;
    }
    return read;
}

void AddPlainItem(TagDoc* record, const char* tag, const std::string& value)
{
    steptext::AddItemIfNotEmpty(record, tag, value);
}

// A claim begins with an optional blank, digits, one character and a blank ("12. "); the
// one character may be the last of two or more digits ("12 ").
bool BeginsClaim(const std::string& line)
{
    std::size_t pos = line.compare(0, 1, " ") == 0 ? 1 : 0;
    const std::size_t digits = pos;
    while (pos < line.size() && IsAsciiDigit(line[pos]))
        ++pos;
    if (pos == digits)
        return false;
    if (pos + 1 < line.size() && line[pos + 1] == ' ')
        return true;
    return pos - digits >= 2 && pos < line.size() && line[pos] == ' ';
}

std::string JoinedTerms(const std::string& block)
{
    return steptext::JoinLines(steptext::Entries(block, ";"));
}

} // namespace

bool ClaimsPiStep(TagDoc* record, const std::string& /*tag*/, std::string& text, const char* /*arg*/)
{
    FirstLine split = SplitFirstLine(text);
    // STN pads the number and date into columns; one blank between them is the PCT line.
    std::string pct = split.rest;
    CollapseWhitespace(pct);
    const std::size_t open = split.line.find('(');
    if (open != std::string::npos)
        split.line.erase(open);
    NumberAndDate read = ReadNumberAndDate(split.line, NormalizePatentNumber, true);
    if (!read.date.empty()) {
        read.date = steptext::IsoDateOrText(read.date);
        AddPlainItem(record, "PDATE", read.date);
    }
    // The PCT line is written even under an empty first line: it is the record's only copy.
    if (!pct.empty() && record) {
        if (TagItem* item = record->FindItem("PCT")) {
            const std::string old = item->GetString() ? item->GetString() : "";
            item->SetString((pct + '\n' + old).c_str());
        } else {
            AddPlainItem(record, "PCT", pct);
        }
    }
    if (read.number.empty())
        return true;
    AddPlainItem(record, "USPN", read.number);
    text = read.number;
    AddPlainItem(record, "PI", read.number + '\t' + (read.kind.empty() ? " " : read.kind) + '\t' +
                                   (read.date.empty() ? " " : read.date));
    return false;
}

bool ClaimsAiStep(TagDoc* record, const std::string& /*tag*/, std::string& text, const char* /*arg*/)
{
    FirstLine split = SplitFirstLine(text);
    CollapseWhitespace(split.rest);
    NumberAndDate read = ReadNumberAndDate(split.line, NormalizeApplicationNumber);
    if (!read.date.empty())
        AddPlainItem(record, "ADATE", steptext::IsoDateOrText(read.date));
    // As for the publication, the PCT line is kept under an empty first line too.
    steptext::AppendToItem(record, "PCT", split.rest);
    if (read.number.empty())
        return true;
    text = read.number;
    return false;
}

bool StnIfiRliStep(TagDoc* /*record*/, const std::string& /*tag*/, std::string& text,
                   const char* /*arg*/)
{
    std::string lines;
    for (const std::string& line : steptext::Lines(text)) {
        const std::vector<std::string> words = steptext::Entries(line, " ");
        if (words.empty())
            continue;
        std::size_t next = 1;
        std::string number = words[0];
        bool normalized = number.size() <= kMaxNumberText && NormalizeApplicationNumber(number);
        if (!normalized && next < words.size()) {
            number += ' ' + words[next++];
            normalized = number.size() <= kMaxNumberText && NormalizeApplicationNumber(number);
        }
        std::string date;
        if (normalized && next < words.size())
            date = words[next++];
        std::string label;
        for (; next < words.size(); ++next) {
            std::string word = words[next];
            StringEditor(word).ReplaceAll("-", " ");
            if (!label.empty())
                label += ' ';
            label += word;
        }
        if (!number.empty() && !date.empty())
            steptext::AppendLine(lines, number + '\t' + steptext::IsoDateOrText(date) + '\t' +
                                            (label.empty() ? " " : label));
    }
    text = lines;
    return false;
}

bool ClaimsXpdStep(TagDoc* /*record*/, const std::string& /*tag*/, std::string& text,
                   const char* /*arg*/)
{
    DateTime date = DateTime::Undated();
    if (date.ParseDayMonthNameYear(text))
        text = steptext::IsoDate(date);
    return false;
}

bool IfiDateStep(TagDoc* /*record*/, const std::string& /*tag*/, std::string& text,
                 const char* /*arg*/)
{
    text = steptext::IsoDateOrText(text);
    return false;
}

bool ClaimsPaStep(TagDoc* record, const std::string& /*tag*/, std::string& text, const char* /*arg*/)
{
    if (text.empty())
        return false;
    std::string names;
    std::string codes;
    for (const std::string& entry : steptext::Entries(text, ";")) {
        const std::size_t open = entry.find('(');
        const std::size_t close = entry.find(')');
        std::string name = entry;
        std::string code;
        // "Name (code)", or a code cut off at the line's end; an entry without a code is a
        // name alone and stays one.
        if (open != std::string::npos &&
            ((close != std::string::npos && close > open) || (close == std::string::npos && open > 0))) {
            const std::size_t codeEnd = close == std::string::npos ? entry.size() : close;
            code = entry.substr(open + 1, codeEnd - open - 1);
            name = entry.substr(0, open) + (close == std::string::npos ? "" : entry.substr(close + 1));
        }
        CollapseWhitespace(name);
        CollapseWhitespace(code);
        if (!name.empty())
            steptext::AppendLine(names, name);
        if (!code.empty())
            steptext::AppendLine(codes, code);
    }
    text = names;
    AddPlainItem(record, "PAX", codes);
    return false;
}

bool ClaimsPraiStep(TagDoc* record, const std::string& /*tag*/, std::string& text,
                    const char* /*arg*/)
{
    ReadClaimsPriorities(record, text, ClaimsPriorityMode::Stn);
    return false;
}

bool ClaimsClmStep(TagDoc* record, const std::string& tag, std::string& text, const char* /*arg*/)
{
    auto paras = std::make_unique<TagItemText>();
    std::string paragraph;
    bool any = false;
    for (const std::string& line : steptext::Lines(text)) {
        if (any && BeginsClaim(line)) {
            paras->AddText(paragraph);
            paragraph.clear();
        } else if (any) {
            paragraph += ' ';
        }
        paragraph += line;
        any = true;
    }
    if (any)
        paras->AddText(paragraph);
    if (any && record)
        record->AddItem(std::make_unique<TagItem>(tag.c_str(), std::move(paras)));
    return true;
}

bool ClaimsCtStep(TagDoc* record, const std::string& /*tag*/, std::string& text, const char* /*arg*/)
{
    // Listed in the reverse order of their appearance in the field.
    std::vector<BlockInfo> blocks(3);
    blocks[0].heading = "Compound Terms: ";
    blocks[1].heading = "Fragment Terms: ";
    blocks[2].heading = "General Terms: ";
    SplitTextBlocks(text, blocks);
    // A field without any of the headings is kept as it came rather than lost.
    if (blocks[0].position < 0 && blocks[1].position < 0 && blocks[2].position < 0)
        return text.empty();
    AddPlainItem(record, "GTERM", JoinedTerms(blocks[2].text));
    AddPlainItem(record, "FTERM", JoinedTerms(blocks[1].text));
    text = JoinedTerms(blocks[0].text);
    return text.empty();
}

bool StnIfiRepStep(TagDoc* record, const std::string& /*tag*/, std::string& text,
                   const char* /*arg*/)
{
    std::string lines;
    int cited = 0;
    int citedUs = 0;
    for (std::string line : steptext::Lines(text)) {
        std::string columns[4];
        steptext::SplitPushedColumns(line,
            {{&columns[0], 15}, {&columns[1], 12}, {&columns[2], 13}, {&columns[3], -1}});
        if (columns[0].empty() || columns[1].empty())
            continue;
        steptext::AppendLine(lines, columns[0] + '\t' + columns[1] + '\t' +
                                        (columns[2].empty() ? " " : columns[2]) + '\t' +
                                        (columns[3].empty() ? " " : columns[3]));
        ++cited;
        if (columns[0].size() > 2 && columns[0].compare(0, 2, "US") == 0)
            ++citedUs;
    }
    text = lines;
    WriteCitationCounts(record, cited, citedUs);
    return false;
}

bool StnIfiRenStep(TagDoc* /*record*/, const std::string& /*tag*/, std::string& text,
                   const char* /*arg*/)
{
    std::string joined;
    for (const std::string& line : steptext::Lines(text)) {
        if (!joined.empty())
            joined += joined.back() == '.' ? '\n' : ' ';
        joined += line;
    }
    text = joined;
    return false;
}

void WriteCitationCounts(TagDoc* record, int cited, int citedUs)
{
    if (cited > 0)
        AddPlainItem(record, "NREP", std::to_string(cited));
    if (citedUs > 0)
        AddPlainItem(record, "NREPU", std::to_string(citedUs));
}
