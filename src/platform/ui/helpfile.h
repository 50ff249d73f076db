#pragma once
// The help commands and every dialog's Help button: the identity's help file is opened with
// the desktop's viewer when it is installed in the program directory; otherwise a message
// says that no help file is installed. There is no other help system.

#include <string>

class QWidget;

// The help file of the application object (program directory + the identity's help file
// name), or an empty string when no application object exists.
std::string InstalledHelpFilePath();

// Opens the help file for the topic context (a dialog's resource id; the desktop viewer opens
// the file at its start, since it takes no topic), or shows the no-help message owned by
// parent. Returns true when the file was handed to the desktop.
bool ShowHelpFile(QWidget* parent, int context);
