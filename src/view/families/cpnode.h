#pragma once
// The pieces a common-family run is built from: one CPNode per distinct patent number read
// from the family cells, one CPRowEntry per visible row, and one CPCluster per family found.
// Nodes and clusters are owned by the FamilyNumberSet; the pointers between them are links
// only.

#include <cstdint>
#include <string>
#include <vector>

class CellEntry;
class Row;
struct CPCluster;
struct CPNode;

// One visible row of the chart, in row-list order.
struct CPRowEntry {
    Row* row = nullptr;
    int rowIndex = 0;                  // position in the chart's row list, hidden rows counted
    const CellEntry* familyEntry = nullptr; // the row's first entry in the family column
    CPNode* firstNode = nullptr;       // the node of the row's first readable number
    CPCluster* cluster = nullptr;      // the row's family, once the numbers are assigned
};

// One distinct patent number.
struct CPNode {
    std::string text; // the number as the parser took it from the line: the representative's text
    bool valid = false;
    std::string country; // upper case
    std::int32_t year = 0;
    std::string number; // leading '0' characters removed
    std::string kind;
    CPRowEntry* entry = nullptr; // the row in which the number was first read
    CPNode* parent = nullptr;    // that row's first node; null for a row's first number
    CPCluster* cluster = nullptr; // kept at the root of each parent chain, see GetCluster
    int counter = 0;

    // The same number: both valid with equal country, year and number. Kind and text do not
    // count, so 'US 5000000 A' and 'US 5000000 B1' are one number.
    bool SameNumber(const CPNode& other) const;
    // The family: the cluster of the node at the end of the parent links.
    CPCluster* GetCluster() const;
};

// One family: its members are the first nodes of its rows, a node standing once for every
// row whose first number it is.
struct CPCluster {
    std::string representative;
    std::vector<CPNode*> members;

    // Moves every member of other to the end of this cluster's members and makes this their
    // cluster; other is left empty.
    void TakeNodes(CPCluster& other);
    // The member that stands most often in the list; on a tie the shortest text, and on equal
    // length the earlier member. Its text becomes the representative.
    void ChooseRepresentative();
};
