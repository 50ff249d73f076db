/*
 * Turns the lines of family cells into nodes, one per distinct number, and keeps the clusters they
 * form. A row's first readable number ties the row to a cluster. A later number hangs from that
 * first node when it is new, and can merge two clusters when it is already known.
 */
#include "view/families/familynumberset.h"

#include "records/patents/patentnumberparts.h"

#include <utility>

namespace {

std::string NumberKey(const CPNode& node)
{
    // The separators keep the parts apart: without them year 1 with number 23 and year 12 with
    // number 3 would both read 123.
    return node.country + '\x1f' + std::to_string(node.year) + '\x1f' + node.number;
}

std::string TrimmedLeft(const std::string& line)
{
    const std::size_t start = line.find_first_not_of(" \t");
    return start == std::string::npos ? std::string() : line.substr(start);
}

} // namespace

void FamilyNumberSet::AddCellText(const std::string& text, CPRowEntry& entry)
{
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", at);
        const std::size_t stop = end == std::string::npos ? text.size() : end;
        if (stop > at)
            AddNumber(text.substr(at, stop - at), entry);
        at = text.find_first_not_of("\r\n", stop);
        if (at == std::string::npos)
            break;
    }
}

void FamilyNumberSet::AddNumber(const std::string& line, CPRowEntry& entry)
{
    const std::string trimmed = TrimmedLeft(line);
    if (trimmed.empty())
        return;
    PatentNumberParts parts;
    if (!ParsePatentNumber(trimmed, parts))
        return;
    CPNode parsed;
    parsed.text = parts.text;
    parsed.valid = true;
    parsed.country = parts.country;
    parsed.year = parts.year;
    // For a number of zeros alone the search gives npos, which min turns into the size, so the
    // result is an empty string and substr does not throw.
    parsed.number = parts.number.substr(std::min(parts.number.find_first_not_of('0'), parts.number.size()));
    parsed.kind = parts.kind;
    parsed.entry = &entry;
    parsed.parent = entry.firstNode;

    bool found = false;
    CPNode* node = Intern(std::move(parsed), found);
    if (!entry.firstNode) {
        entry.firstNode = node;
        CPCluster* cluster = node->GetCluster();
        // Null only for a node just made: a known node leads through its parents to a root that
        // got its cluster when it was first read.
        if (!cluster) {
            cluster = &clusters_.emplace_back();
            node->cluster = cluster;
        }
        cluster->members.push_back(node);
        return;
    }
    if (!found)
        return; // its family follows from its parent, the row's first node
    CPCluster* rowFamily = entry.firstNode->GetCluster();
    CPCluster* numberFamily = node->GetCluster();
    if (rowFamily && numberFamily && rowFamily != numberFamily) {
        // With one row listing A and the next B and A, B starts a second family, then A is found
        // in the first, which takes B over. The move must precede the removal, or B would point to
        // a destroyed cluster.
        numberFamily->TakeNodes(*rowFamily);
        RemoveCluster(rowFamily);
    }
}

CPNode* FamilyNumberSet::Intern(CPNode parsed, bool& found)
{
    const std::string key = NumberKey(parsed);
    if (const auto it = index_.find(key); it != index_.end()) {
        found = true;
        return it->second;
    }
    found = false;
    CPNode* node = &nodes_.emplace_back(std::move(parsed));
    index_.emplace(key, node);
    return node;
}

void FamilyNumberSet::RemoveCluster(CPCluster* cluster)
{
    clusters_.remove_if([cluster](const CPCluster& c) { return &c == cluster; });
}
