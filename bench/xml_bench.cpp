// The XML reader over a generated PatBase export of 10,000 families: recognise, scan and
// extract every record, against `xmllint --stream --noout` (libxml2's streaming parser) over
// the same file in the same run, when xmllint is installed. Prints each one's throughput and
// the ratio of their times. Aim: within 2 times xmllint's.

#include "readers/xml/xmlreader.h"
#include "readers/xmlrecognizers/registerrecognizers.h"

#include "benchsupport.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {

using benchsupport::Measure;
using benchsupport::SecondsSince;

// Serves both as the number of families written and as the number RunXmlReader requires back, so a
// reader that loses families fails instead of appearing fast.
constexpr int kFamilies = 10'000;

// One family as PatBase exports it: pretty-printed, with entities, a CDATA abstract and
// several members, priorities and classifications.
void WriteFamily(std::ofstream& out, int n, std::mt19937& random)
{
    // One draw per family, giving 1 to 6 members (0 to 5 from the remainder, plus 1). No other
    // value here is random, so everything else in a family follows from n.
    const int members = 1 + static_cast<int>(random() % 6);
    // The sums bind tighter than the stream operator, so n = 5 prints number 20000005. The umlaut
    // is written as a character reference, which keeps the bytes ASCII whatever encoding the XML
    // declaration names.
    out << "  <Family number=\"" << 20000000 + n << "\">\n"
        << "    <Title>Hinge assembly &amp; damper for furniture doors, variant " << n
        << " ; </Title>\n    <PatentApplicants>\n"
        << "      <PatentApplicant>HETTICH PAUL GMBH &amp; CO KG</PatentApplicant>\n"
        << "      <PatentApplicant>BLUM GMBH JULIUS</PatentApplicant>\n    </PatentApplicants>\n"
        << "    <Inventors>\n      <Inventor>M&#252;LLER HANS</Inventor>\n"
        << "      <Inventor>KROPF ANDREAS</Inventor>\n    </Inventors>\n"
        << "    <IPC8s><IPC8>E05F 3/20</IPC8><IPC8>E05D 11/10</IPC8></IPC8s>\n"
        << "    <EPCs><EPC>E05F3/20B</EPC></EPCs>\n    <Priorities>\n";
    // For n = 12 and p = 0 this writes DE20032000120U dated 20010413. The month runs from 01 to 09
    // and the day from 10 to 18, so each date is a real one of eight digits.
    for (int p = 0; p < 2; ++p)
        out << "      <Priority><PR>DE20032000" << n % 10000 << p << "U</PR><PRD>200" << p + 1
            << "0" << 1 + n % 9 << "1" << n % 9 << "</PRD></Priority>\n";
    out << "    </Priorities>\n    <FamilyInformation>\n";
    // Even members are EP with A1, odd ones US with B2: n = 3, m = 1 gives US 1500022 B2. Base
    // numbers of neighbouring families lie 7 apart and a family has at most 6 members, so no two
    // members share a number.
    for (int m = 0; m < members; ++m)
        out << "      <FamilyMember>\n        <PN>" << (m % 2 ? "US " : "EP") << 1500000 + n * 7 + m
            << (m % 2 ? " B2" : " A1") << "</PN>\n        <PD>2005" << "0" << 1 + m % 9
            << "24</PD>\n        <AP>EP2004000" << n << m << "</AP>\n        <APD>20040116</APD>\n"
            << "      </FamilyMember>\n";
    // Inside the CDATA section the bare angle brackets and ampersand are plain text. The image
    // address lies outside one and so has to escape its ampersands.
    out << "    </FamilyInformation>\n    <DesignatedStates><DesignatedState>AT</DesignatedState>"
        << "<DesignatedState>DE</DesignatedState></DesignatedStates>\n"
        << "    <Abstract><![CDATA[A hinge for furniture doors has a damper <10> that slows the "
           "door over its last 20 degrees & closes it gently; the damper is a linear piston "
           "damper held in the hinge cup.]]></Abstract>\n"
        << "    <Claims><Claim num=\"1\">Hinge comprising a damper.</Claim></Claims>\n"
        << "    <Image><src>https://www.patbase.com/getimg/ftimage.asp?id=" << n
        << "&amp;file=EP" << n << ".gif&amp;size=s</src></Image>\n  </Family>\n";
}

void WriteExport(const fs::path& path)
{
    std::ofstream out(path, std::ios::binary);
    // The fixed seed makes the member counts, and with them the file, the same on each run, so
    // that throughputs can be compared between runs.
    std::mt19937 random(2008);
    out << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
        << "<PatBase xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n";
    for (int n = 0; n < kFamilies; ++n)
        WriteFamily(out, n, random);
    out << "</PatBase>\n";
    if (!out)
        throw std::runtime_error("cannot write the benchmark export");
}

// Times one whole import per iteration and hands it to the measure, which main reads after the run
// for its own summary.
void RunXmlReader(benchmark::State& state, const fs::path& path, Measure& measure)
{
    // Taken before the loop, so that asking for the size is not part of the timed work.
    const auto bytes = static_cast<std::int64_t>(fs::file_size(path));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::size_t items = 0;
        const long records = benchsupport::ImportOnce<XMLReader>(path, items);
        // Keeps the compiler from treating the item count as unused and dropping work that leads
        // to it.
        benchmark::DoNotOptimize(items);
        // A short count would make the timing meaningless. The return leaves before Take, so a
        // failed import never enters the measure.
        if (records != kFamilies) {
            state.SkipWithError("the reader did not find every family");
            return;
        }
        measure.Take(SecondsSince(start), records, items);
    }
    // The file is read once per iteration, so the total is iterations times its size; the library
    // divides that by the elapsed time to get its rate.
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["records"] = static_cast<double>(measure.count);
}

} // namespace

int main(int argc, char** argv)
{
    // Comes before the first import, since recognition is part of what ImportOnce runs.
    RegisterRecognizers();
    benchsupport::TempFolder folder;
    const fs::path path = folder.path() / "patbase.xml";
    WriteExport(path);
    const bool xmllint = benchsupport::ToolInstalled("xmllint");

    // The registered lambdas hold these by reference, so they have to outlive
    // RunSpecifiedBenchmarks and still be there for the summary.
    Measure ours;
    Measure lint;
    benchmark::RegisterBenchmark("XmlReader/PatBaseScanAndExtract",
                                 [&](benchmark::State& s) { RunXmlReader(s, path, ours); })
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    if (xmllint)
        benchmark::RegisterBenchmark("XmllintStream",
                                     [&](benchmark::State& s) {
                                         benchsupport::RunTimedTool(s, "xmllint --stream --noout",
                                                                    "xmllint", path, lint);
                                     })
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    // Initialize takes the library's own flags out of argv, so whatever remains is unknown and
    // ends the program.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double mb = static_cast<double>(fs::file_size(path)) / 1e6;
    std::printf("\nXML reader over %d PatBase families, %.1f MB (best run each):\n", kFamilies, mb);
    // A benchmark left out by a filter, or one that failed, may have no time to divide by, so its
    // line is printed only for a finite best time.
    if (std::isfinite(ours.bestSeconds))
        std::printf("  scan + extract %7.1f MB/s, %ld records, %zu items\n", mb / ours.bestSeconds,
                    ours.count, ours.items);
    // The ratio divides seconds, not speeds: 0.3 s against 0.2 s prints 1.50, and a larger number
    // means a slower reader.
    if (!xmllint)
        std::printf("  xmllint is not installed (Debian libxml2-utils): no comparison\n");
    else if (std::isfinite(ours.bestSeconds) && std::isfinite(lint.bestSeconds))
        std::printf("  xmllint --stream --noout %7.1f MB/s  ratio (ours / xmllint) %.2f\n",
                    mb / lint.bestSeconds, ours.bestSeconds / lint.bestSeconds);
    return 0;
}
