#pragma once
// MergeOptions: how a combine treats the versions of one record, read from the [Merger]
// section of the program's INI file when the combine dialog is made. Every value is read as
// an integer and is true when it is not 0.

#include <string>

struct MergeOptions {
    // A row whose newest version has no picture takes that of the first older version that has one.
    bool takeAnyRowImage = true;
    // An image cell of an older version fills a column the newer versions left empty.
    bool imageOverwriteEmpty = true;
    // A text cell of an older version fills a column the newer versions left empty.
    bool textOverwriteEmpty = false;
    // Records of which no version has a date: the first version's cell gets the content of the
    // last version that has content.
    bool detectUpdatesNoDates = false;
    // The different texts of all versions in a user column are joined.
    bool appendUserCells = true;
    // Rows whose newest version comes from the first chart keep their status.
    bool keepKeyChangeTypes = false;
    // Every row keeps the status of its newest version's row.
    bool keepAllChangeTypes = false;
    // A record found only in the first chart gets status 6 "Not in Added Results".
    bool markNotInResults = false;

    // The values of the INI file at iniPath, each key's default where it is missing.
    static MergeOptions FromProfile(const std::string& iniPath);
};
