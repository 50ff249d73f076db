#pragma once
// The program's input formats as the Import dialog lists them, in the order in which the
// registry tries them: the registration the readers must make, and a realistic table for the
// registry's own tests.

struct ProgramFormat {
    const char* description;
    const char* filter;
    const char* name;
    unsigned flags;
};

inline constexpr ProgramFormat kProgramFormats[] = {
    {"Rich Text Format (RTF) Files", "RTF Files (*.rtf)|*.rtf|", "RTF", 1},
    {"STN Classic", "STN Files (*.txt;*.trn)|*.txt;*.trn|", "STN", 1},
    {"SciFinder tagged export", "SciFinder tagged (*.txt)|*.txt|", "SciFinder", 1},
    {"Questel Orbit", "Questel Files (*.txt;*.trn)|*.txt;*.trn|", "Questel", 1},
    {"comma-separated values", "CSV Files (*.txt;*.csv)|*.txt;*.csv|", "CSV", 1},
    {"Dialog TAG", "Dialog TAG Files (*.ref;*.trn;*.txt)|*.txt;*.trn;*.ref|", "Dialog", 1},
    {"IDdb exports", "HTML Files (*.htm;*.html)|*.htm;*.html|", "HTMLTable", 1},
    {"CA CD-ROM", "Tagged Files (*.txt)|*.txt|", "Tagged", 0},
    {"XML data", "XML Files (*.xml)|*.xml|", "XML", 1},
};
