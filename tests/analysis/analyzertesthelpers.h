#pragma once
// Test helpers for the record analysis: a reader whose cleaning is visible, rule sets written
// as definition lines, raw records built field by field, and a record's items as text.

#include "readers/rawrecord.h"
#include "readers/reader.h"
#include "records/definitions/analysisruleset.h"
#include "records/definitions/parseanalysisrule.h"
#include "records/document/tagdoc.h"
#include "records/document/tagitemtext.h"

#include <cctype>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// Cleans by turning tabs and line feeds into blanks, unless white space is to be kept, and
// fails on a text holding "<fail>", so that tests see where the engine cleans and with which
// option.
class CleaningReader : public Reader {
public:
    const char* GetName() const override { return "CLEANING"; }
    bool Recognize() override { return false; }
    int Scan(RecordInfoList&, StatusDialog*) override { return 0; }
    std::unique_ptr<RawRecord> Extract(std::unique_ptr<RecordInfo>) override { return nullptr; }
    void CleanText(std::string& text, bool keepWhiteSpace) override
    {
        ++cleanings;
        if (text.find("<fail>") != std::string::npos)
            throw std::runtime_error("cleaning failed");
        if (keepWhiteSpace)
            return;
        for (char& c : text)
            if (c == '\t' || c == '\n')
                c = ' ';
    }
    int cleanings = 0;
};

// A rule set from definition lines such as "EDIT TI->TITLE ^PROC=Upper()".
inline std::unique_ptr<AnalysisRuleSet> MakeRules(std::initializer_list<std::string> lines)
{
    auto rules = std::make_unique<AnalysisRuleSet>();
    for (const std::string& line : lines) {
        const std::size_t blank = line.find(' ');
        const std::string keyword = line.substr(0, blank);
        std::string rest = blank == std::string::npos ? std::string() : line.substr(blank + 1);
        ParseAnalysisRule(*rules, keyword.c_str(), rest);
    }
    return rules;
}

// A raw record of plain text fields, name and text in order.
inline std::unique_ptr<RawRecord> MakeRaw(
    std::initializer_list<std::pair<const char*, const char*>> fields)
{
    auto raw = std::make_unique<RawRecord>();
    for (const auto& [name, text] : fields)
        raw->AddTextItem(name, text);
    return raw;
}

// One item as "tag=value": the string of a string item, "[...]" around the paragraphs of a
// paragraph item (each as kind:text, joined by "|"), "#n" for an integer item.
inline std::string DescribeItem(const TagItem& item)
{
    std::string out = item.GetTag() ? item.GetTag() : "(null)";
    out += '=';
    switch (item.GetType()) {
    case TagItem::kTypeString:
        out += item.GetString() ? item.GetString() : "";
        break;
    case TagItem::kTypeText: {
        out += '[';
        bool first = true;
        if (item.GetText())
            for (const auto& para : item.GetText()->Paragraphs()) {
                if (!first)
                    out += '|';
                first = false;
                out += std::to_string(para.kind) + (para.bold ? "b" : "") + ":" + para.text;
            }
        out += ']';
        break;
    }
    default:
        out += '#' + std::to_string(item.GetInt());
        break;
    }
    return out;
}

inline std::vector<std::string> DescribeItems(const TagDoc& record)
{
    std::vector<std::string> out;
    for (const auto& item : record.Items())
        out.push_back(DescribeItem(*item));
    return out;
}
