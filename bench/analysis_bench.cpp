// The analysis over generated transcripts of 10,000 answers each: an STN transcript of CAplus
// patents and journal articles, MEDLINE and WPIDS; a mixed STN transcript of the bibliographic
// files (BIOSIS, EMBASE, SCISEARCH, CABA, COMPENDEX, RAPRA); a Questel-Orbit transcript of
// the patent family files (PLUSPAT, FAMPAT); and a mixed STN transcript of IFI CLAIMS
// (IFIPAT, IFIUDB) and US full-text (USPATFULL, USPAT2) answers. Each: the whole road of an import without a
// chart (reader chosen by the registry, scan, definition lookup, extraction, analysis with the
// definitions that come with the program) against scan and extraction alone, in the same run.
// Prints the records per second of each and the ratio of their times. Aim: the analysis adds
// at most the time that reading takes (ratio at most 2).

#include "analysis/importrun.h"
#include "analysis/registeranalysissteps.h"
#include "readers/reader.h"
#include "readers/readerregistry.h"
#include "readers/registerreaders.h"
#include "records/definitions/dbdefinitionmap.h"
#include "records/document/tagdoc.h"

#include "../tests/readers/stntranscriptgenerator.h"
#include "benchsupport.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

using benchsupport::Measure;
using benchsupport::SecondsSince;

constexpr int kAnswers = 10'000;

// The definitions of the source tree, beside this benchmark's folder.
fs::path ShippedDefinitions()
{
    return fs::path(__FILE__).parent_path().parent_path() / "resources" / "definitions";
}

// The reader the registry chooses, its scan and the extraction of every record; the raw
// records are dropped. The raw records' item count, or -1 when the file was not read.
long ReadOnce(const fs::path& path, std::size_t& items)
{
    std::ifstream in(path, std::ios::binary);
    const std::string name = path.string();
    std::unique_ptr<Reader> reader =
        ReaderRegistry::Instance().CreateReaderForFile(&in, name.c_str(), 0);
    if (!reader)
        return -1;
    RecordInfoList list;
    if (reader->Scan(list, nullptr) < 0)
        return -1;
    long records = 0;
    for (auto& info : list)
        if (auto raw = reader->Extract(std::move(info))) {
            ++records;
            items += raw->Items().size();
        }
    return records;
}

// The same road through the analysis; the analysed records are dropped.
long AnalyseOnce(const fs::path& path, const DBDefinitionMap& index, std::size_t& items)
{
    ImportRun run(index);
    if (run.Open(path) != ImportRun::OpenResult::Opened)
        return -1;
    const bool done = run.Analyze([&items](std::unique_ptr<TagDoc> record, const ImportGroup&) {
        items += record->Items().size();
    });
    return done ? run.Analyzed() : -1;
}

// The answers of a transcript written for the end-to-end tests, each from a line for which
// isHeader holds to the next blank line, with their line ends.
template <typename IsHeader>
std::vector<std::vector<std::string>> AnswerBlocks(const fs::path& fixture, IsHeader isHeader)
{
    std::ifstream in(fixture, std::ios::binary);
    std::vector<std::vector<std::string>> blocks;
    std::string line;
    bool inAnswer = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (isHeader(line)) {
            blocks.emplace_back();
            inAnswer = true;
            continue;
        }
        if (line.empty())
            inAnswer = false;
        if (inAnswer)
            blocks.back().push_back(line);
    }
    if (blocks.empty())
        throw std::runtime_error("no answers in " + fixture.string());
    return blocks;
}

fs::path FamilyFixture(const char* name)
{
    return fs::path(__FILE__).parent_path().parent_path() / "tests" / "fixtures" / "endtoend" / name;
}

// kAnswers answers of the STN bibliographic files, their answer lines numbered anew.
void WriteBibliographicTranscript(std::ostream& out)
{
    const auto blocks = AnswerBlocks(FamilyFixture("stn_bibliographic.txt"), [](const std::string& l) {
        return l.rfind("L5   ANSWER", 0) == 0;
    });
    static const char* const files[] = {"BIOSIS  COPYRIGHT (c) 2004 The Thomson Corporation on STN",
                                        "EMBASE  COPYRIGHT (c) 2004 Elsevier B.V. on STN",
                                        "SCISEARCH  COPYRIGHT (c) 2004 The Thomson Corporation on STN",
                                        "CABA  COPYRIGHT 2004 CABI on STN",
                                        "COMPENDEX  COPYRIGHT 2004 EEI on STN",
                                        "RAPRA  COPYRIGHT 2004 RAPRA on STN"};
    out << "=> d l5 1-" << kAnswers << " all\r\n\r\n";
    for (int i = 0; i < kAnswers; ++i) {
        const std::size_t b = static_cast<std::size_t>(i) % blocks.size();
        out << "L5   ANSWER " << i + 1 << " OF " << kAnswers << "  " << files[b % 6] << "\r\n";
        for (const std::string& line : blocks[b])
            out << line << "\r\n";
        out << "\r\n";
    }
    out << "=> log y\r\n";
}

// kAnswers records of PLUSPAT and FAMPAT, their headers numbered anew.
void WriteQuestelFamilyTranscript(std::ostream& out)
{
    const auto blocks = AnswerBlocks(FamilyFixture("questel_families.txt"), [](const std::string& l) {
        return l.find("QUESTEL-ORBIT") != std::string::npos &&
               (l.find("PLUSPAT") != std::string::npos || l.find("FAMPAT") != std::string::npos);
    });
    out << "Questel\xB7OrbitTM\r\n";
    for (int i = 0; i < kAnswers; ++i) {
        const std::size_t b = static_cast<std::size_t>(i) % blocks.size();
        const bool family = !blocks[b].empty() && blocks[b].front().find("FAN") != std::string::npos;
        if (family)
            out << " " << i + 1 << " / " << kAnswers << " FAMPAT (1/1) - \xA9QUESTEL-ORBIT\r\n";
        else
            out << " " << i + 1 << "/" << kAnswers << " PLUSPAT - \xA9QUESTEL-ORBIT\r\n";
        for (const std::string& line : blocks[b])
            out << line << "\r\n";
        out << "\r\n";
    }
}

// kAnswers answers of STN's IFI CLAIMS and US full-text files in turn, their answer lines
// numbered anew.
void WriteClaimsTranscript(std::ostream& out)
{
    const auto claims = AnswerBlocks(FamilyFixture("claims/stn_ifipat.txt"), [](const std::string& l) {
        return l.rfind("L3   ANSWER", 0) == 0;
    });
    const auto usfull = AnswerBlocks(FamilyFixture("usfull/stn_uspatfull.txt"), [](const std::string& l) {
        return l.rfind("L7   ANSWER", 0) == 0;
    });
    static const char* const files[] = {"IFIPAT  COPYRIGHT 2004 IFI on STN", "USPATFULL on STN",
                                        "IFIUDB  COPYRIGHT 2004 IFI on STN", "USPAT2 on STN"};
    out << "=> d l3 1-" << kAnswers << " all\r\n\r\n";
    for (int i = 0; i < kAnswers; ++i) {
        const std::size_t f = static_cast<std::size_t>(i) % 4;
        const auto& blocks = f % 2 == 0 ? claims : usfull;
        const std::size_t b = static_cast<std::size_t>(i / 4) % blocks.size();
        out << "L3   ANSWER " << i + 1 << " OF " << kAnswers << "  " << files[f] << "\r\n";
        for (const std::string& line : blocks[b])
            out << line << "\r\n";
        out << "\r\n";
    }
    out << "=> log y\r\n";
}

// kAnswers STN answers of JAPIO, PCTFULL and REGISTRY in turn, their answer lines numbered
// anew.
void WriteStnPatentTranscript(std::ostream& out)
{
    const auto isAnswer = [](const std::string& l) {
        return l.rfind("L", 0) == 0 && l.find(" ANSWER ") != std::string::npos;
    };
    const struct {
        const char* fixture;
        const char* file;
    } sources[] = {{"jppct/stn_japio.txt", "JAPIO  (C) 2006 JPO on STN"},
                   {"jppct/stn_pctfull.txt", "PCTFULL  COPYRIGHT 2006 Univentio on STN"},
                   {"registry/stn_registry.txt", "REGISTRY  COPYRIGHT 2006 ACS on STN"}};
    std::vector<std::pair<const char*, std::vector<std::string>>> blocks;
    for (const auto& source : sources)
        for (auto& block : AnswerBlocks(FamilyFixture(source.fixture), isAnswer))
            blocks.emplace_back(source.file, std::move(block));
    out << "=> d l9 1-" << kAnswers << " all\r\n\r\n";
    for (int i = 0; i < kAnswers; ++i) {
        const auto& [file, lines] = blocks[static_cast<std::size_t>(i) % blocks.size()];
        out << "L9   ANSWER " << i + 1 << " OF " << kAnswers << "  " << file << "\r\n";
        for (const std::string& line : lines)
            out << line << "\r\n";
        out << "\r\n";
    }
    out << "=> log y\r\n";
}

// One transcript measured both ways.
struct Transcript {
    const char* title;
    fs::path path;
    Measure read;
    Measure analysed;
};

template <typename Once>
void Run(benchmark::State& state, Measure& measure, Once once)
{
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::size_t items = 0;
        const long records = once(items);
        benchmark::DoNotOptimize(items);
        if (records != kAnswers) {
            state.SkipWithError("not every answer was read");
            return;
        }
        measure.Take(SecondsSince(start), records, items);
    }
    state.counters["records/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kAnswers,
                           benchmark::Counter::kIsRate);
}

template <typename Write>
fs::path WriteTranscript(const fs::path& path, Write write)
{
    std::ofstream out(path, std::ios::binary);
    write(out);
    if (!out)
        throw std::runtime_error("cannot write the benchmark transcript " + path.string());
    return path;
}

// Prints one transcript's figures; false when a run did not complete.
bool Report(const Transcript& t)
{
    const double mb = static_cast<double>(fs::file_size(t.path)) / 1e6;
    std::printf("\n%s of %d answers, %.1f MB (best run each):\n", t.title, kAnswers, mb);
    if (!std::isfinite(t.read.bestSeconds) || !std::isfinite(t.analysed.bestSeconds)) {
        std::printf("  no complete run to compare\n");
        return false;
    }
    std::printf("  scan + extract            %9.0f records/s  (%zu raw items)\n",
                kAnswers / t.read.bestSeconds, t.read.items);
    std::printf("  scan + extract + analyse  %9.0f records/s  (%zu analysed items)\n",
                kAnswers / t.analysed.bestSeconds, t.analysed.items);
    std::printf("  ratio %.2f (aim: at most 2)\n", t.analysed.bestSeconds / t.read.bestSeconds);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    benchsupport::TempFolder folder;
    std::vector<Transcript> transcripts;
    transcripts.push_back({"STN transcript", WriteTranscript(folder.path() / "transcript.txt", [](std::ostream& out) {
                               stntest::StnTranscriptGenerator(2004).Write(out, kAnswers);
                           }), {}, {}});
    transcripts.push_back({"STN transcript of the bibliographic files",
                           WriteTranscript(folder.path() / "bibliographic.txt", WriteBibliographicTranscript), {}, {}});
    transcripts.push_back({"Questel-Orbit transcript of PLUSPAT and FAMPAT",
                           WriteTranscript(folder.path() / "questel.txt", WriteQuestelFamilyTranscript), {}, {}});
    transcripts.push_back({"STN transcript of IFI CLAIMS and US full text",
                           WriteTranscript(folder.path() / "claims.txt", WriteClaimsTranscript), {}, {}});
    transcripts.push_back({"STN transcript of JAPIO, PCTFULL and REGISTRY",
                           WriteTranscript(folder.path() / "stnpatents.txt", WriteStnPatentTranscript), {}, {}});
    RegisterReaders();
    RegisterAnalysisSteps();
    const DBDefinitionMap index(ShippedDefinitions());
    if (index.Databases().empty()) {
        std::fprintf(stderr, "no definitions in %s\n", ShippedDefinitions().string().c_str());
        return 1;
    }

    const char* const names[] = {"", "Bibliographic", "QuestelFamilies", "ClaimsAndUsFull", "StnPatents"};
    for (std::size_t i = 0; i < transcripts.size(); ++i) {
        Transcript& t = transcripts[i];
        benchmark::RegisterBenchmark((std::string("ScanAndExtract") + names[i]).c_str(),
                                     [&t](benchmark::State& s) {
                                         Run(s, t.read, [&t](std::size_t& items) { return ReadOnce(t.path, items); });
                                     })
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("ScanExtractAndAnalyse") + names[i]).c_str(),
                                     [&t, &index](benchmark::State& s) {
                                         Run(s, t.analysed, [&t, &index](std::size_t& items) {
                                             return AnalyseOnce(t.path, index, items);
                                         });
                                     })
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    bool complete = true;
    for (const Transcript& t : transcripts)
        complete = Report(t) && complete;
    return complete ? 0 : 1;
}
