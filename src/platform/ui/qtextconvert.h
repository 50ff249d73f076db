#pragma once
// Texts of the model (Windows-1252 bytes) as Qt strings, for the windows of this folder.

#include <QString>

#include <string_view>

QString QStringFromWindows1252(std::string_view text);
