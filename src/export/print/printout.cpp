#include "export/print/printout.h"

#include <utility>

Printout::Printout(std::string title) : title_(std::move(title)) {}

Printout::~Printout() = default;

void Printout::SetPrintParams(const PrintParams& params) { params_ = params; }

PrintDialogInfo Printout::GetDialogInfo() { return {}; }

void Printout::BeginPrinting() {}

void Printout::BeginDocument(int, int, int) {}

// Without a page count of its own a printout has only its first page.
bool Printout::HasPage(int page) { return page == 1; }

void Printout::EndDocument() {}

void Printout::EndPrinting() {}

const std::string& Printout::Title() const { return title_; }

void Printout::SetBanding(bool banding) { banding_ = banding; }

bool Printout::WantsBanding() const { return banding_; }
