/*
 * Frames a run of answers with a welcome text and host prompts, choosing one of four answer
 * layouts from the answer's number. The layouts mix fixed field lines with filler text, and the
 * filler and the varying numbers are drawn from one random engine held by the object. The order of
 * the draws is therefore part of the output: a draw added, dropped or moved alters the text after
 * it. Accession numbers depend on the answer's number alone, so a caller can work them out without
 * reading the transcript.
 */
#pragma once
// Writes large STN transcripts for the benchmark and the tests: a session of host prompts and
// one answer set whose answers mix CAPLUS patents and journal articles in tag form, MEDLINE
// records in label form with an abstract under its own label, and WPIDS records, each with
// continuation lines. The same count and seed give the same bytes.

#include <cstdio>
#include <ostream>
#include <random>
#include <string>
#include <string_view>

namespace stntest {

// The engine runs on from one Write() to the next, so a second transcript from the same object
// starts where the first left off. Construct a new object with the same seed to get the same text
// again.
class StnTranscriptGenerator {
public:
    explicit StnTranscriptGenerator(unsigned seed = 1) : rng_(seed) {}

    // The accession number the generator gives answer number n (1-based).
    static std::string AccessionNumber(int n)
    {
        // The number is padded to six digits, so 42 gives "2004:000042"; from 1000000 on it grows
        // wider instead of being cut, and the buffer has room for that.
        char text[32];
        std::snprintf(text, sizeof text, "2004:%06d", n);
        return text;
    }

    void Write(std::ostream& out, int answers)
    {
        out << "Welcome to STN International!  Enter x:x\n\n"
            << "=> file caplus medline wpids\n\n"
            << "=> d l1 1-" << answers << " all\n\n";
        for (int n = 1; n <= answers; ++n) {
            // Answers 1 to 4 are a CAPLUS patent, a CAPLUS article, a WPIDS record and a MEDLINE
            // record, then the cycle repeats. A transcript needs at least four answers to hold all
            // the layouts.
            switch (n % 4) {
            case 0: WriteMedline(out, n, answers); break;
            case 1: WriteCaplus(out, n, answers, true); break;
            case 2: WriteCaplus(out, n, answers, false); break;
            default: WriteWpids(out, n, answers); break;
            }
            out << '\n';
        }
        // This prompt closes the last answer, as no further answer line follows it.
        out << "=> log y\nSTN INTERNATIONAL LOGOFF AT 17:02:11 ON 12 MAY 2004\n";
    }

private:
    static std::string AnswerLine(int n, int answers, std::string_view database,
                                  std::string_view copyright)
    {
        return "L1   ANSWER " + std::to_string(n) + " OF " + std::to_string(answers) + "  " +
               std::string(database) + "  " + std::string(copyright) + "\n";
    }

    // Words in lines of at most width characters, the first after first and the others after
    // indent.
    void WriteText(std::ostream& out, std::string_view first, std::string_view indent,
                   int words, std::size_t width = 74)
    {
        // The words are lower case and have no colon, so a continuation line does not look like a
        // tag or label. The longest has 14 letters and fits on a fresh line after either indent in
        // use.
        static const char* const kWords[] = {
            "compound", "formula", "kinase", "inhibitor", "treatment", "of", "the", "and",
            "pharmaceutical", "composition", "comprising", "wherein", "alkyl", "aryl",
            "substituted", "pyrazole", "tablet", "aspirin", "patients", "dose", "randomized",
            "trial", "were", "with", "a", "significant", "reduction", "in", "risk", "method"};
        // The upper bound is inclusive, hence the size less one.
        std::uniform_int_distribution<std::size_t> pick(0, std::size(kWords) - 1);
        std::string line(first);
        for (int i = 0; i < words; ++i) {
            const char* word = kWords[pick(rng_)];
            // The 1 stands for the blank before the word. With width 74, a line of 70 characters
            // still takes "the" (74) but not "dose" (75), which opens the next line.
            if (line.size() + 1 + std::char_traits<char>::length(word) > width) {
                out << line << '\n';
                line = indent;
            } else if (line.size() > indent.size()) {
                // No blank is added while the line holds just its indent. This relies on first and
                // indent having the same length, as in "TI   " and five blanks; a longer first
                // would get an extra blank before its first word.
                line += ' ';
            }
            line += word;
        }
        out << line << '\n';
    }

    // Both ends can be drawn, and low must not exceed high. Each call advances the shared engine.
    int Count(int low, int high)
    {
        return std::uniform_int_distribution<int>(low, high)(rng_);
    }

    // Articles and patents share the opening and closing fields; patent selects just the block
    // between them. Continuation lines begin with at least five blanks, the width of the tag
    // column.
    void WriteCaplus(std::ostream& out, int n, int answers, bool patent)
    {
        out << AnswerLine(n, answers, "CAPLUS", "COPYRIGHT 2004 ACS on STN")
            << "AN   " << AccessionNumber(n) << "  CAPLUS\n"
            << "DN   140:" << 100000 + n << '\n';
        WriteText(out, "TI   ", "     ", Count(8, 24));
        out << "IN   Mueller, Hans; Rossi, Marco; Keller, Anna\n"
            << "PA   Nordpharm AG, Germany\n";
        if (patent) {
            out << "SO   PCT Int. Appl., " << Count(10, 90) << " pp.\n     CODEN: PIXXD2\n"
                << "DT   Patent\nLA   English\n"
                << "IC   ICM C07D231-12\n     ICS A61K031-415; A61P029-00\n"
                << "CC   28-7 (Heterocyclic Compounds (More Than One Hetero Atom))\n"
                << "PI   WO 2004" << 100000 + n << "  A1  20040429\n"
                << "         W: AE, AG, AL, AM, AT, AU, AZ, BA, BB, BG, BR, BY, BZ, CA, CH\n"
                << "PRAI DE 2002-10248123  A  20021016\n";
        } else {
            // The two ranges do not overlap, so the last page is always above the first.
            out << "SO   Journal of Medicinal Chemistry (2004), 47(" << Count(1, 26) << "), "
                << Count(100, 4000) << "-" << Count(4001, 8000) << "\n     CODEN: JMCMAR\n"
                << "DT   Journal\nLA   English\n";
        }
        WriteText(out, "AB   ", "     ", Count(120, 260));
        WriteText(out, "ST   ", "     ", Count(10, 30));
        WriteText(out, "IT   ", "     ", Count(30, 80));
    }

    void WriteMedline(std::ostream& out, int n, int answers)
    {
        // Values start after 25 characters, so the labels handed to WriteText() are padded to that
        // same width.
        const std::string pad(25, ' ');
        out << AnswerLine(n, answers, "MEDLINE", "on STN")
            << "ACCESSION NUMBER:        " << AccessionNumber(n) << "    MEDLINE\n"
            << "DOCUMENT NUMBER:         PubMed ID: " << 15000000 + n << '\n';
        WriteText(out, "TITLE:                   ", pad, Count(8, 24));
        out << "AUTHOR:                  Smith J; Jones M; Brown K\n"
            << "SOURCE:                  Lancet, (2004 Feb 7) 363 (9407) 441-9.\n"
            << "DOCUMENT TYPE:           Journal; Article; (JOURNAL ARTICLE)\n"
            << "LANGUAGE:                English\n"
            << "ABSTRACT:\n";
        // The abstract has its label alone on the line above, so its text starts with the bare
        // indent, five blanks instead of 25.
        WriteText(out, "     ", "     ", Count(150, 300));
        WriteText(out, "CONTROLLED TERM:         ", pad, Count(20, 50));
    }

    // Tags of two to four letters are padded to the same five columns, so "DNC" gets two blanks
    // where "AN" gets three.
    void WriteWpids(std::ostream& out, int n, int answers)
    {
        out << AnswerLine(n, answers, "WPIDS", "COPYRIGHT 2004  THE THOMSON CORP on STN")
            << "AN   " << AccessionNumber(n) << " [27]   WPIDS\n"
            << "DNC  C2004-" << 100000 + n << '\n';
        WriteText(out, "TI   ", "     ", Count(8, 24));
        out << "DC   B03 C02\nIN   MUELLER H; ROSSI M\nPA   (NORD-N) NORDPHARM AG\n"
            << "CYC  104\nPI   WO 2004" << 100000 + n << " A1 20040429 (200427)* DE   62p\n"
            << "PRAI DE 2002-10248123     20021016\n";
        WriteText(out, "AB   ", "     ", Count(150, 300));
    }

    std::mt19937 rng_;
};

} // namespace stntest
