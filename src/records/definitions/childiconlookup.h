#pragma once
// The icons of chart and record windows and the publisher logos of the record printout, by
// database code. One lookup serves the whole process; every answer comes from the program's
// own resources, whatever the code.

#include <memory>
#include <string_view>

// A resource of the program, handed to the caller, who owns it.
struct ResourceRef {
    int id = 0;
};

class ChildIconLookup {
public:
    static constexpr int kChartViewIcon = 1003;  // a chart whose rows come from one database
    static constexpr int kRecordViewIcon = 1004;

    // The process-wide lookup, made on first use; FreeInstance deletes it at shut-down (the
    // next Instance makes it again).
    static ChildIconLookup& Instance();
    static void FreeInstance();
    // Whether the lookup has been made and not freed since.
    static bool Exists();

    // The code is not consulted: every database shares the same icons.
    std::unique_ptr<ResourceRef> GetChartViewIcon(std::string_view databaseCode) const;
    std::unique_ptr<ResourceRef> GetRecordViewIcon(std::string_view databaseCode) const;
    // Null for every code: no publisher logo is shipped, so the printout prints none.
    std::unique_ptr<ResourceRef> GetPublisherBitmap(std::string_view databaseCode) const;

private:
    ChildIconLookup() = default;
};
