#pragma once
// The build's names: built-in defaults, each replaced by its string resource when that exists
// and is not empty.

#include <array>
#include <functional>
#include <optional>
#include <string>

class Identity {
public:
    Identity(); // fills every string from the defaults and the string resources

    // Fills every string from the defaults and the texts loadString gives by resource id;
    // the program's string table is one such source, tests pass others.
    explicit Identity(const std::function<std::optional<std::string>(int)>& loadString);

    // An identity whose strings are exactly the texts given by resource id, empty where none
    // is given: a build that lacks a name, whose "Build Error" reports must show.
    static Identity Exactly(const std::function<std::optional<std::string>(int)>& texts);

    const std::string& ApplicationTitle() const;     // resource 31630
    const std::string& HelpFileName() const;         // 31631
    const std::string& IniFileName() const;          // 31632
    const std::string& ProductName() const;          // 31634
    const std::string& MessageAppName() const;       // 31635
    const std::string& ChartFileExtension() const;   // 31636
    const std::string& TempFilePrefix() const;       // 31637
    const std::string& DefinitionsSubfolder() const; // 31638

private:
    struct Entry {
        int id;
        std::string* text;
    };
    // Every string with its resource id, in the order of the resources.
    std::array<Entry, 8> Entries();

    std::string applicationTitle_ = "Vorlin Grallix";
    std::string helpFileName_ = "gx.hlp";
    std::string iniFileName_ = "grallix.ini";
    std::string productName_ = "Vorlin Grallix";
    std::string messageAppName_ = "Vorlin Grallix";
    std::string chartFileExtension_ = "CHT";
    std::string tempFilePrefix_ = "GXT";
    std::string definitionsSubfolder_;
};
