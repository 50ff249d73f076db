#pragma once
// A small line-per-record reader for the registry and progress tests. It recognises a file by
// its first line (a word it accepts, or an identification comment), makes one locator per
// non-empty line and extracts the line as a field "LINE". Every Recognize call is logged with
// the reader's name, so tests see the order in which the registry tried the readers.

#include "readers/asciitexter.h"
#include "readers/identcomment.h"
#include "readers/reader.h"
#include "readers/readerprogress.h"
#include "readers/readerregistry.h"

#include <istream>
#include <memory>
#include <string>
#include <vector>

using TrialLog = std::vector<std::string>;

struct FakeBehaviour {
    std::string name;
    std::string acceptWord;      // accepts a first line starting with it (when not empty)
    bool readsComment = false;   // a first line "<!--..." goes to ParseIdentComment
    bool alwaysDecline = false;  // declines whatever the file holds
};

class FakeReader : public Reader {
public:
    FakeReader(std::istream* in, FakeBehaviour behaviour, std::shared_ptr<TrialLog> log)
        : in_(in), behaviour_(std::move(behaviour)), log_(std::move(log))
    {
    }

    const char* GetName() const override { return behaviour_.name.c_str(); }

    bool Recognize() override
    {
        if (log_)
            log_->push_back(behaviour_.name);
        std::string first;
        if (!in_ || !std::getline(*in_, first))
            return false;
        if (behaviour_.readsComment && first.starts_with("<!--")) {
            const int result = ParseIdentComment(registry, first.c_str(), this, false);
            return result == kIdentMine && !behaviour_.alwaysDecline;
        }
        return !behaviour_.alwaysDecline && !behaviour_.acceptWord.empty() &&
               first.starts_with(behaviour_.acceptWord);
    }

    int Scan(RecordInfoList& list, StatusDialog* status) override
    {
        AsciiTexter texter(in_);
        ReaderProgress progress(status, texter.Size());
        for (; texter.Kind() != Texter::kEnd; texter.Next()) {
            if (texter.Kind() != Texter::kText || texter.Text().empty())
                continue;
            auto info = std::make_unique<RecordInfo>();
            info->offset = texter.ItemStart();
            info->length = texter.ItemEnd() - texter.ItemStart();
            info->accessionNumber = texter.Text();
            list.push_back(std::move(info));
            if (progress.Step(texter.ItemEnd()))
                return -1;
        }
        return static_cast<int>(list.size());
    }

    std::unique_ptr<RawRecord> Extract(std::unique_ptr<RecordInfo> info) override
    {
        if (!info)
            return nullptr;
        AsciiTexter texter(in_);
        texter.Seek(info->offset);
        auto record = std::make_unique<RawRecord>();
        record->accessionNumber = info->accessionNumber;
        record->AddTextItem("LINE", texter.ReadParagraph().c_str());
        return record;
    }

    void CleanText(std::string&, bool) override {}
    void SetOption(const char* option) override { options.emplace_back(option); }

    std::vector<std::string> options;

private:
    std::istream* in_;
    FakeBehaviour behaviour_;
    std::shared_ptr<TrialLog> log_;
};

// A registration of a FakeReader; flags default to offered.
inline ReaderRegistration FakeRegistration(FakeBehaviour behaviour, std::shared_ptr<TrialLog> log,
                                           unsigned flags = ReaderRegistration::kOffered)
{
    ReaderRegistration registration;
    registration.description = behaviour.name + " files";
    registration.filter = behaviour.name + " (*." + behaviour.name + ")|*." + behaviour.name + "|";
    registration.name = behaviour.name;
    registration.flags = flags;
    registration.factory = [behaviour, log](std::istream* in, const char*) {
        return std::make_unique<FakeReader>(in, behaviour, log);
    };
    return registration;
}
