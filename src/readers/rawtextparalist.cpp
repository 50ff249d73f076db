/*
 * Appends, merges and flattens paragraphs while keeping their order.
 */
#include "readers/rawtextparalist.h"

#include <iterator>

void RawTextParaList::Add(std::string text, int kind)
{
    paras_.push_back(RawTextPara{std::move(text), kind});
}

void RawTextParaList::TakeAll(RawTextParaList& other)
{
    // Without this, a self-merge would insert from the very vector being grown and then clear it.
    if (&other == this)
        return;
    paras_.insert(paras_.end(), std::make_move_iterator(other.paras_.begin()),
                  std::make_move_iterator(other.paras_.end()));
    // The moved-from paragraphs would still count otherwise.
    other.paras_.clear();
}

void RawTextParaList::JoinText(std::string& out) const
{
    for (std::size_t i = 0; i < paras_.size(); ++i) {
        if (i > 0)
            out += ' ';
        out += paras_[i].text;
    }
}
