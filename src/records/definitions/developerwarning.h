#pragma once
// How a processing step reports an argument it cannot use: a message box captioned
// "DEVELOPER WARNING" with an OK button, no icon and no owner window, naming the step and
// the problem. The step then leaves its field or item unchanged and analysis goes on.

#include <string>

void ShowDeveloperWarning(const std::string& text);
