#pragma once
// ReaderTexter: the texter a transcript reader reads from. A reader made over an open
// transcript makes a texter for it and owns it; the RTF host reader hands a reader its own
// texter instead (Reader::SetTexter), which the reader reads from but never deletes, and which
// replaces the reader's own (that one is deleted).

#include "readers/texter.h"

#include <memory>
#include <utility>

class ReaderTexter {
public:
    ReaderTexter() = default;
    explicit ReaderTexter(std::unique_ptr<Texter> own) : own_(std::move(own)), texter_(own_.get())
    {
    }

    // Reads from texter (not owned) from now on; false, and nothing changed, for none.
    bool Hand(Texter* texter)
    {
        if (!texter)
            return false;
        own_.reset();
        texter_ = texter;
        return true;
    }

    // The texter read from is the reader's own (its items come in offset order).
    bool Owned() const { return own_ != nullptr; }

    explicit operator bool() const { return texter_ != nullptr; }
    Texter* operator->() const { return texter_; }
    Texter& operator*() const { return *texter_; }

private:
    std::unique_ptr<Texter> own_;
    Texter* texter_ = nullptr;
};
