#pragma once
// The program's version as the build states it: the product version (the project version
// CMake builds) and the product date (the day the program was configured). Either can be
// missing in a build that does not state it.

#include <string>

class ProjectRCVersion {
public:
    ProjectRCVersion(); // the build's own values
    ProjectRCVersion(std::string productVersion, std::string productDate);
    virtual ~ProjectRCVersion() = default;

    // False when the build states no such value; out keeps its value then.
    bool GetProductVersion(std::string& out) const;
    bool GetProductDate(std::string& out) const;

    // "<version>  (<date>)", or what is known of it: the version alone, "Version unknown".
    std::string VersionText() const;

private:
    std::string productVersion_;
    std::string productDate_;
};
