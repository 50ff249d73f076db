#pragma once
// GeneITAlignData: the alignment values of the GenomeQuest hit being extracted, gathered from
// the hit's own properties and from its result record (alignment, query sequence, subject
// sequence), and written as the three-line alignment summary (QA).

#include <array>
#include <string>

class GeneITAlignData {
public:
    static constexpr int kAlignment = 0; // the alignment level, and the hit's own record
    static constexpr int kQuery = 1;     // inside the result record's query sequence
    static constexpr int kSubject = 2;   // inside its subject sequence

    void Reset();
    void SetRole(int role) { role_ = role; }
    // Keeps value when name is one of the role's properties; others are not kept.
    void Store(const std::string& name, const std::string& value);
    void SetQueryLength(const std::string& length) { s_[4] = length; }
    // The summary: alignment, query and subject lines joined by LF; an empty value leaves
    // its label and unit in place.
    std::string Format() const;

private:
    int role_ = kAlignment;
    std::array<std::string, 16> s_; // s1 to s16
};
