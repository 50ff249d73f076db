#pragma once
// The "nothing lost" check of the end-to-end tests: every word of every line of every answer
// of a transcript ends up in some item of its analysed record, in the record's header values,
// in the field's own label, or in a field that the database's definition drops on purpose
// (named by the test, as the definition's comment gives the reason). A field the reader
// mis-reads or a step loses then fails a test instead of vanishing from the chart.
//
// Words are compared as their letters and digits only, upper case, and only as whole words: a
// transcript's word is found when a run of whole words of one of the record's values, run
// together, spells it. A date written "20040429" in the transcript is found in "2004-04-29", a
// number "WO 2004035123" in "WO2004035123", but "AB" is not found in "ABC" nor "2004" in
// "20040429".

#include "endtoendrun.h"

#include "readers/rawrecord.h"
#include "readers/rawrecorditem.h"
#include "readers/reader.h"
#include "readers/questel/questelreader.h"
#include "readers/readerregistry.h"
#include "readers/stn/stnreader.h"
#include "readers/dialog/dialogtagreader.h"
#include "readers/recordinfo.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace endtoend {

// The letters and digits of text, upper case; bytes 0x80 and above count as letters.
inline std::string WordKey(const std::string& text)
{
    std::string key;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 || std::isalnum(byte))
            key += static_cast<char>(byte < 0x80 ? std::toupper(byte) : byte);
    }
    return key;
}

inline std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n' || c == '\f') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            lines.push_back(std::move(line));
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(std::move(line));
    return lines;
}

// The words of a line, split also where letters and digits meet ("DW200512" is the week
// 200512 with the host's "DW" before it), numbers without leading zeros (a step may write the
// number 0016234567 as 16234567).
inline std::vector<std::string> Words(const std::string& line)
{
    std::vector<std::string> words;
    std::string word;
    const auto finish = [&] {
        if (word.empty())
            return;
        std::string key = WordKey(word);
        const std::size_t digits = key.find_first_not_of('0');
        if (key.find_first_not_of("0123456789") == std::string::npos)
            key = digits == std::string::npos ? "0" : key.substr(digits);
        words.push_back(std::move(key));
        word.clear();
    };
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 || std::isalnum(byte)) {
            if (!word.empty() && (std::isdigit(byte) != 0) !=
                                     (std::isdigit(static_cast<unsigned char>(word.back())) != 0))
                finish();
            word += c;
        } else {
            finish();
        }
    }
    finish();
    return words;
}

// One answer as the reader located and extracted it.
struct ReadAnswer {
    std::string recordNumber;
    std::string accession;
    std::vector<std::string> lines; // the answer's lines as the transcript holds them
    std::unique_ptr<RawRecord> raw;
};

// The lines that frame an answer and give the record's header values (its number, database
// and copyright): STN's answer line, Questel-Orbit's header and copyright lines, Dialog's
// copyright line.
inline bool IsHeaderLine(const std::string& line)
{
    return STNReader::ParseAnswerLine(line) || QuestelReader::ParseRecordHeader(line) ||
           QuestelReader::IsCopyrightLine(line) || DialogTAGReader::ParseCopyright(line);
}

inline std::vector<ReadAnswer> ReadAnswers(const std::filesystem::path& path)
{
    RegisterOnce();
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    in.clear();
    in.seekg(0);
    const bool rtf = bytes.starts_with("{\\rtf");
    std::vector<ReadAnswer> answers;
    std::unique_ptr<Reader> reader =
        ReaderRegistry::Instance().CreateReaderForFile(&in, path.string().c_str(), 0);
    if (!reader)
        return answers;
    RecordInfoList list;
    reader->Scan(list, nullptr);
    for (auto& info : list) {
        ReadAnswer answer;
        answer.recordNumber = info->recordNumber;
        answer.accession = info->accessionNumber;
        if (!rtf && info->offset >= 0 && static_cast<std::size_t>(info->offset) < bytes.size())
            for (std::string& line : SplitLines(bytes.substr(
                     static_cast<std::size_t>(info->offset), static_cast<std::size_t>(info->length))))
                if (!IsHeaderLine(line))
                    answer.lines.push_back(std::move(line));
        answer.raw = reader->Extract(std::move(info));
        // An RTF answer's bytes are RTF: its lines are the fields the reader gave.
        if (rtf && answer.raw)
            for (const auto& item : answer.raw->Items()) {
                if (IsHeaderLine(item->name + "   " + item->text) ||
                    IsHeaderLine(item->name + "- " + item->text) || IsHeaderLine(item->text))
                    continue;
                answer.lines.push_back(item->name);
                for (std::string& line : SplitLines(item->text))
                    answer.lines.push_back(std::move(line));
            }
        answers.push_back(std::move(answer));
    }
    return answers;
}

// "record number: line [word]" for every word of the transcript's answers that is found
// nowhere in its analysed record; dropped names the raw fields the definitions drop on
// purpose. Answers of databases without a definition (not analysed) are not looked at.
// What a definition drops on purpose, as its comment says: whole raw fields by their names,
// and the labels a host prints inside a field's value ("<Number of Claims>") where the
// definition's rule says what the field is.
struct Dropped {
    std::set<std::string> fields;
    std::vector<std::string> inValueLabels;
    // Words a definition still loses, each awaiting its fix: tolerated, and each must still be
    // lost, so that the list shrinks with every fix instead of hiding one.
    std::set<std::string> stillLost;
};

// The line without the labels, each taken off only where it stands as whole words (as Words
// tells them: letters and digits meeting are a word's end): a label is not taken out of a
// longer word ("NCLM:" stays in "INCLM:", "DW" goes from "DW200512").
inline std::string WithoutLabels(std::string line, const std::vector<std::string>& labels)
{
    const auto joined = [](char a, char b) {
        const auto x = static_cast<unsigned char>(a);
        const auto y = static_cast<unsigned char>(b);
        const bool xWord = x >= 0x80 || std::isalnum(x) != 0;
        const bool yWord = y >= 0x80 || std::isalnum(y) != 0;
        return xWord && yWord && (std::isdigit(x) != 0) == (std::isdigit(y) != 0);
    };
    for (const std::string& label : labels) {
        if (label.empty())
            continue;
        for (std::size_t at = line.find(label); at != std::string::npos;
             at = line.find(label, at)) {
            const std::size_t end = at + label.size();
            const bool joinedBefore = at > 0 && joined(line[at - 1], label.front());
            const bool joinedAfter = end < line.size() && joined(label.back(), line[end]);
            if (joinedBefore || joinedAfter) {
                ++at;
                continue;
            }
            line.replace(at, label.size(), " ");
            ++at;
        }
    }
    return line;
}

// The whole words of a record's values, line by line, as Words splits them but with their
// leading zeros kept: the run-together form of a run of them is what a transcript's word is
// compared with.
class WordIndex {
public:
    void AddLine(const std::string& line)
    {
        std::vector<std::string> tokens;
        std::string token;
        const auto finish = [&] {
            if (!token.empty())
                tokens.push_back(WordKey(token));
            token.clear();
        };
        for (const char c : line) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte >= 0x80 || std::isalnum(byte)) {
                if (!token.empty() &&
                    (std::isdigit(byte) != 0) !=
                        (std::isdigit(static_cast<unsigned char>(token.back())) != 0))
                    finish();
                token += c;
            } else {
                finish();
            }
        }
        finish();
        if (!tokens.empty())
            lines_.push_back(std::move(tokens));
    }

    // Whether a run of whole words of one line spells word (Words' form: a number without its
    // leading zeros, which the run's first word may have).
    bool Contains(const std::string& word) const
    {
        for (const std::vector<std::string>& tokens : lines_)
            for (std::size_t first = 0; first < tokens.size(); ++first)
                for (const std::string& start : Starts(tokens[first])) {
                    std::string run = start;
                    for (std::size_t next = first + 1;; ++next) {
                        if (run == word)
                            return true;
                        if (run.size() >= word.size() || word.compare(0, run.size(), run) != 0 ||
                            next == tokens.size())
                            break;
                        run += tokens[next];
                    }
                }
        return false;
    }

private:
    static std::vector<std::string> Starts(const std::string& token)
    {
        std::vector<std::string> starts{token};
        if (token.find_first_not_of("0123456789") == std::string::npos) {
            const std::size_t digits = token.find_first_not_of('0');
            std::string stripped = digits == std::string::npos ? "0" : token.substr(digits);
            if (stripped != token)
                starts.push_back(std::move(stripped));
        }
        return starts;
    }

    std::vector<std::vector<std::string>> lines_;
};

inline std::vector<std::string> LostWords(const std::filesystem::path& path,
                                          const Outcome& outcome, const Dropped& dropped = {})
{
    std::vector<std::string> lost;
    for (const ReadAnswer& answer : ReadAnswers(path)) {
        const Record* record = nullptr;
        const std::string* text = nullptr;
        for (std::size_t i = 0; i < outcome.records.size(); ++i)
            if (outcome.records[i].recordNumber == answer.recordNumber &&
                (answer.accession.empty() || outcome.records[i].accession == answer.accession)) {
                record = &outcome.records[i];
                text = i < outcome.recordTexts.size() ? &outcome.recordTexts[i] : nullptr;
            }
        if (!record)
            continue;
        WordIndex index;
        index.AddLine(record->accession);
        index.AddLine(record->copyright);
        index.AddLine(record->recordNumber);
        index.AddLine(record->database);
        if (text)
            for (const std::string& line : SplitLines(*text))
                index.AddLine(line);
        if (answer.raw)
            for (const auto& item : answer.raw->Items()) {
                index.AddLine(item->name);
                if (dropped.fields.count(item->name))
                    for (const std::string& line : SplitLines(item->text))
                        index.AddLine(line);
            }
        for (const std::string& line : answer.lines)
            for (const std::string& word : Words(WithoutLabels(line, dropped.inValueLabels)))
                if (!index.Contains(word))
                    lost.push_back(answer.recordNumber + ": " + line + " [" + word + "]");
    }
    return lost;
}

// LostWords without the words still known to be lost, followed by a line for each of those
// that is found after all ("found again: WORD").
inline std::vector<std::string> UnexpectedLosses(const std::filesystem::path& path,
                                                 const Outcome& outcome, const Dropped& dropped)
{
    std::vector<std::string> unexpected;
    std::set<std::string> seen;
    for (std::string& line : LostWords(path, outcome, dropped)) {
        const std::size_t open = line.rfind(" [");
        const std::string word = line.substr(open + 2, line.size() - open - 3);
        if (dropped.stillLost.count(word))
            seen.insert(word);
        else
            unexpected.push_back(std::move(line));
    }
    for (const std::string& word : dropped.stillLost)
        if (!seen.count(word))
            unexpected.push_back("found again: " + word);
    return unexpected;
}

} // namespace endtoend
