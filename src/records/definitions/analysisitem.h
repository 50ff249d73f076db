#pragma once
// One edit rule of a host section: which raw field it matches, under which tag its items go,
// how the field is treated and which named steps run on it.

#include <string>
#include <vector>

class AnalysisItem {
public:
    // One "^PROC=name(argument)" clause. The name is kept exactly as written and looked up
    // in the step registry only when the rule is applied.
    struct proc_step {
        std::string name;
        std::string argument; // the text between the parentheses, possibly empty
        bool operator==(const proc_step&) const = default;
    };

    std::string tag;      // field name the rule matches; empty in an IGNORE rule
    std::string rawLabel; // raw field label the rule also matches; empty when none is given
    std::string target;   // tag of the items made; tag unless "->" renames it
    bool keepWhitespace = false; // "^KEEPWS": the reader keeps the field's white space
    bool ignore = false;         // an IGNORE rule: matching fields are dropped
    bool pubDate = false;        // "^PUBDATE": the field gives the record's date
    bool dbKey = false;          // "^DBKEY": the field gives the record's accession number
    std::vector<proc_step> steps; // in the order written
};
