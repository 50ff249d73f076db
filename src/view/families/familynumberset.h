#pragma once
// The numbers of a common-family run and the families they make. Every line of a row's family
// cell that reads as a patent number becomes a node (one per distinct number); two rows that
// share a number, directly or through a chain of other rows, end in one cluster. The set owns
// its nodes and clusters.

#include "view/families/cpnode.h"

#include <deque>
#include <list>
#include <string>
#include <unordered_map>

class FamilyNumberSet {
public:
    FamilyNumberSet() = default;
    FamilyNumberSet(const FamilyNumberSet&) = delete;
    FamilyNumberSet& operator=(const FamilyNumberSet&) = delete;

    // Every line of text (lines end at carriage returns and line feeds, a run of them being
    // one break) is added for the row.
    void AddCellText(const std::string& text, CPRowEntry& entry);
    // One line of a row's family cell; a line that is empty or no patent number is ignored.
    void AddNumber(const std::string& line, CPRowEntry& entry);

    // The families in the order they were found.
    std::list<CPCluster>& Clusters() { return clusters_; }
    const std::list<CPCluster>& Clusters() const { return clusters_; }
    int NodeCount() const { return static_cast<int>(nodes_.size()); }

private:
    // The node standing for parsed's number, appended when the number is new; found tells
    // which it was.
    CPNode* Intern(CPNode parsed, bool& found);
    void RemoveCluster(CPCluster* cluster);

    // A deque keeps the nodes where they are as it grows, so the links between them hold.
    std::deque<CPNode> nodes_;
    // Country, year and number: the parts SameNumber compares, to find a node at once.
    std::unordered_map<std::string, CPNode*> index_;
    std::list<CPCluster> clusters_;
};
