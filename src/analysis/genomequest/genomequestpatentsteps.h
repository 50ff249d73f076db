#pragma once
// The GenomeQuest steps on a sequence record's patent data: "GENE:PC" takes the IPC, US and
// European classifications (items IPC, USC, ECLA) out of one labelled text and consumes it,
// "GENE:PN" copies the patent number into PI and keeps the field, "GENE:PRAI" turns the
// priorities ("2001-05-03 US 2001123456; ...") into PRAI lines number, TAB, date and the
// earliest priority date PRD and consumes the field.

#include <string>

class TagDoc;

bool GenePcStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
bool GenePnStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
bool GenePraiStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
