/*
 * Supplies default answers for the optional reader operations and keeps the identification values.
 * Set and Get share AttributeSlot, which turns a code into an array index.
 */
#include "readers/reader.h"

Reader::~Reader() = default;

void Reader::DeleteRecordInfo(std::unique_ptr<RecordInfo>) {}

bool Reader::HasColumn(const char*)
{
    return false;
}

bool Reader::SetTexter(Texter*)
{
    return false;
}

void Reader::SetOption(const char*) {}

int Reader::AttributeSlot(int code)
{
    // Codes 2 to 4 have no slot, so the indexes shift: kRecordUrlFormat is 5 but lands in slot 2.
    switch (code) {
    case kSystem: return 0;
    case kDatabase: return 1;
    case kRecordUrlFormat: return 2;
    case kImageUrlFormat: return 3;
    case kVersionMin: return 4;
    case kVersionRec: return 5;
    case kVersionUrl: return 6;
    case kVersionText: return 7;
    default: return -1;
    }
}

void Reader::Set(int code, const char* value)
{
    // Handled before the null test because this code counts even without a value.
    if (code == kFindStart) {
        findStart = true;
        return;
    }
    if (!value)
        return;
    if (code == kOpt) {
        SetOption(value);
        return;
    }
    const int slot = AttributeSlot(code);
    if (slot >= 0)
        identAttributes[static_cast<std::size_t>(slot)] = value;
}

const char* Reader::Get(int code) const
{
    const int slot = AttributeSlot(code);
    if (slot < 0 || identAttributes[static_cast<std::size_t>(slot)].empty())
        return nullptr;
    return identAttributes[static_cast<std::size_t>(slot)].c_str();
}
