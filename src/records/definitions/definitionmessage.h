#pragma once
// How the definition loaders and the rule parser report a bad line: a message box without
// owner window and with an OK button; loading goes on after it.

#include "platform/uiservices.h"

#include <string>

void ShowDefinitionMessage(const std::string& text, const std::string& caption, MessageIcon icon);
