#pragma once
// "GENE:CT": GenomeQuest's claims, lines separated by backslash-n, a line that begins with a
// claim number starting a claim. The claims become the paragraph item CL, the first claim
// that was not cancelled the item CLM; the field is consumed.

#include <string>

class TagDoc;

bool GeneCtStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
