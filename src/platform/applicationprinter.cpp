/*
 * Defines the virtual destructor out of line, in one source file.
 */
#include "platform/applicationprinter.h"

ApplicationPrinter::~ApplicationPrinter() = default;
