#pragma once
// The "nothing of an answer is lost" check of the end-to-end tests: every word of every line
// of a transcript's answers, its field label taken off, is found again in the analysed
// records (their accession numbers, copyright texts, record numbers and item values), unless
// the test names it as one that the definition deliberately drops or rewrites (a date written
// out, a label that is no field). Words are compared without the punctuation around them.

#include "endtoendrun.h"

#include <cctype>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace endtoend {

// How the host marks a field's label at the start of a line.
enum class LabelForm {
    StnTag,      // "TI   text": a tag at the margin, continuation lines indented
    DialogTag,   // "TI- text"
    QuestelDash, // "TI  - text", further values "    - text"
};

inline std::string WithoutLabel(const std::string& line, LabelForm form)
{
    switch (form) {
    case LabelForm::StnTag:
        if (!line.empty() && line[0] != ' ') {
            const std::size_t blank = line.find(' ');
            return blank == std::string::npos ? std::string() : line.substr(blank);
        }
        return line;
    case LabelForm::DialogTag:
        if (line.size() >= 3 && line[0] != ' ' && line.find("- ") != std::string::npos &&
            line.find("- ") <= 3)
            return line.substr(line.find("- ") + 2);
        return line;
    case LabelForm::QuestelDash: {
        const std::size_t dash = line.find(" - ");
        if (dash != std::string::npos && dash <= 6)
            return line.substr(dash + 3);
        return line;
    }
    }
    return line;
}

inline std::vector<std::string> AnswerWords(const std::string& text)
{
    std::vector<std::string> words;
    std::string word;
    auto flush = [&] {
        const std::size_t first = word.find_first_not_of(".,;:()[]|<>\"'");
        const std::size_t last = word.find_last_not_of(".,;:()[]|<>\"'");
        if (first != std::string::npos)
            words.push_back(word.substr(first, last - first + 1));
        word.clear();
    };
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '(' || c == ')')
            flush();
        else
            word += c;
    }
    flush();
    return words;
}

// Whether word stands in haystack as a whole word: neither a letter nor a digit (nor a byte
// of 0x80 or above) right before or right after it.
inline bool ContainsWholeWord(const std::string& haystack, const std::string& word)
{
    const auto isWordByte = [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x80 || std::isalnum(byte) != 0;
    };
    if (word.empty())
        return true;
    for (std::size_t at = haystack.find(word); at != std::string::npos;
         at = haystack.find(word, at + 1)) {
        const bool before = at > 0 && isWordByte(haystack[at - 1]) && isWordByte(word.front());
        const std::size_t end = at + word.size();
        const bool after = end < haystack.size() && isWordByte(haystack[end]) &&
                           isWordByte(word.back());
        if (!before && !after)
            return true;
    }
    return false;
}

// The words of the answer lines of the fixture that no record holds. An answer runs from a
// line for which isHeader is true to the next blank line; the header itself is checked too.
template <typename IsHeader>
std::vector<std::string> LostAnswerWords(const std::filesystem::path& fixture,
                                         const std::vector<Record>& records, LabelForm form,
                                         IsHeader isHeader, const std::set<std::string>& dropped)
{
    std::string haystack;
    for (const Record& record : records) {
        haystack += record.accession + "\n" + record.copyright + "\n" + record.recordNumber + "\n" +
                    record.database + "\n";
        for (const std::string& item : record.items) {
            // A text item's paragraphs, "P:" before each, are put on lines of their own.
            std::string value = item;
            if (value.find("|1|P:") != std::string::npos)
                for (std::size_t at; (at = value.find("P:")) != std::string::npos;)
                    value.replace(at, 2, "\n");
            haystack += value + "\n";
        }
    }
    std::ifstream in(fixture, std::ios::binary);
    std::string line;
    std::vector<std::string> lost;
    bool inAnswer = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (isHeader(line))
            inAnswer = true;
        else if (line.find_first_not_of(' ') == std::string::npos)
            inAnswer = false;
        if (!inAnswer)
            continue;
        for (const std::string& word : AnswerWords(WithoutLabel(line, form)))
            if (!dropped.count(word) && !ContainsWholeWord(haystack, word))
                lost.push_back(word + "  (" + line + ")");
    }
    return lost;
}

} // namespace endtoend
