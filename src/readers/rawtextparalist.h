#pragma once
// RawTextParaList: the paragraphs of one raw paragraph item, in reading order.

#include "readers/rawtextpara.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class RawTextParaList {
public:
    void AddText(std::string text) { Add(std::move(text), RawTextPara::kText); }
    void AddHeading(std::string text) { Add(std::move(text), RawTextPara::kHeading); }
    void AddSubheading(std::string text) { Add(std::move(text), RawTextPara::kSubheading); }
    void Add(std::string text, int kind);

    // Moves every paragraph of other to the end of this list; other is left empty.
    void TakeAll(RawTextParaList& other);

    // Appends every paragraph's text to out, one blank between two paragraphs.
    void JoinText(std::string& out) const;

    std::size_t Count() const { return paras_.size(); }
    bool IsEmpty() const { return paras_.empty(); }
    const RawTextPara& operator[](std::size_t index) const { return paras_[index]; }
    std::vector<RawTextPara>::const_iterator begin() const { return paras_.begin(); }
    std::vector<RawTextPara>::const_iterator end() const { return paras_.end(); }

private:
    std::vector<RawTextPara> paras_;
};
