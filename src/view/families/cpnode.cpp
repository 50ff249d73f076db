/*
 * Finds the family of a number through its parent links, merges two families and picks the number
 * that stands for one. A merge must keep the cluster pointer at the root of each parent chain
 * current, since GetCluster reads no other.
 */
#include "view/families/cpnode.h"

#include <algorithm>
#include <cstddef>

bool CPNode::SameNumber(const CPNode& other) const
{
    return valid && other.valid && country == other.country && year == other.year && number == other.number;
}

CPCluster* CPNode::GetCluster() const
{
    const CPNode* node = this;
    while (node->parent)
        node = node->parent;
    return node->cluster;
}

void CPCluster::TakeNodes(CPCluster& other)
{
    // Without this the loop below would append to the very list it walks.
    if (&other == this)
        return;
    for (CPNode* node : other.members) {
        node->cluster = this;
        members.push_back(node);
    }
    other.members.clear();
}

void CPCluster::ChooseRepresentative()
{
    for (CPNode* node : members)
        node->counter = 0;
    // A node is counted once for each time it is listed: members A, B, A give A 2 and B 1, so A is
    // chosen.
    for (CPNode* node : members)
        ++node->counter;
    int highest = 0;
    for (const CPNode* node : members)
        highest = std::max(highest, node->counter);
    const CPNode* chosen = nullptr;
    for (const CPNode* node : members) {
        if (node->counter == highest && (!chosen || node->text.size() < chosen->text.size()))
            chosen = node;
    }
    representative = chosen ? chosen->text : std::string();
}
