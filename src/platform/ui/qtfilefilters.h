#pragma once
// The program's file-dialog filters in Qt's terms. The program writes a filter as pairs of
// description and patterns, each followed by "|" ("HTML Files (*.htm;*.html)|*.htm;*.html|
// All files (*.*)|*.*|"); Qt's dialog takes name filters ("HTML Files (*.htm *.html)"). The
// pattern "*.*", which the program's "All files" entries write, becomes "*": on this desktop a
// file name need not have an extension, and a capture file named without one must be shown.

#include <QStringList>

#include <string>

QStringList QtNameFilters(const std::string& filter);
