#pragma once
// Reader: the interface of one input format. The registry makes a reader over the open input
// and asks Recognize whether it can read the file; the chosen reader's Scan makes one
// RecordInfo per record, and Extract turns each back into a RawRecord on demand.
//
// The operations below stand in the order every reader supplies them. The pure ones each
// reader must give; the others have the defaults noted.

#include "readers/rawrecord.h"
#include "readers/recordinfo.h"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>

class ReaderRegistry;
class StatusDialog;
class Texter;

class Reader {
public:
    // Codes of Set and Get: the identification comment's keys. 2 is not used.
    static constexpr int kSystem = 0;
    static constexpr int kDatabase = 1;
    static constexpr int kFindStart = 3;
    static constexpr int kOpt = 4;
    static constexpr int kRecordUrlFormat = 5;
    static constexpr int kImageUrlFormat = 6;
    static constexpr int kVersionMin = 7;
    static constexpr int kVersionRec = 8;
    static constexpr int kVersionUrl = 9;
    static constexpr int kVersionText = 10;

    Reader() = default;
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    // A reader deletes a texter it made itself, never one given with SetTexter.
    virtual ~Reader() = 0;

    // The reader's short name, such as "STN": used in messages and as the host name of the
    // database look-ups. May differ from the name it is registered under.
    virtual const char* GetName() const = 0;
    // Inspects the input from its start and says whether this reader can read it. May set
    // options, the registry's expected reader (identification comment) and a notice.
    virtual bool Recognize() = 0;
    // Appends one locator per record to list; the list's count, or -1 when the user stopped
    // the scan in the progress dialog (the locators made so far stay in the list). status
    // may be null. ReaderProgress does the shared progress and stop handling.
    virtual int Scan(RecordInfoList& list, StatusDialog* status) = 0;
    // Disposes of a locator this reader made; readers whose locators hold more than their
    // members override it.
    virtual void DeleteRecordInfo(std::unique_ptr<RecordInfo> info);
    // True when the records carry no database and the import driver must find it from the
    // key columns (the tabular readers).
    virtual bool NeedsDatabaseMatch() { return false; }
    // Whether the input has a column of that name (the key-column test of that match).
    virtual bool HasColumn(const char* name);
    // Reads the record the locator names; null when nothing could be read. The locator is
    // consumed.
    virtual std::unique_ptr<RawRecord> Extract(std::unique_ptr<RecordInfo> info) = 0;
    // A pending notice for the user, shown by the import driver after the scan. The defaults
    // report the notice set with SetNotice (none unless a reader sets one).
    virtual bool HasNotice() { return notice_.has_value(); }
    virtual void ClearNotice() { notice_.reset(); }
    virtual const char* GetNotice() { return notice_ ? notice_->c_str() : nullptr; }
    // Characters of the input that the program's Windows-1252 text could not hold (each
    // became '?'), counted over everything read so far; the import compares it around each
    // record's extraction to tell the user which records lost characters.
    virtual std::size_t ReplacedCharacters() const { return 0; }
    // The reader's own clean-up of a field's text before analysis, called for every raw item.
    virtual void CleanText(std::string& text, bool keepWhiteSpace) = 0;
    // Reads from texter (not owned) instead of the reader's own input; false when the reader
    // takes no texter (only the transcript readers do).
    virtual bool SetTexter(Texter* texter);
    // An OPT value of the identification comment.
    virtual void SetOption(const char* option);

    // Stores an identification-comment value under its code; see the codes above. FIND_START
    // sets findStart whatever the value; OPT passes a value to SetOption; a null value stores
    // nothing; any other code does nothing.
    void Set(int code, const char* value);
    // The stored value of a code, null when empty; null for FIND_START, OPT and other codes.
    const char* Get(int code) const;

    // The registry that made the reader, set before Recognize; null for a reader made by name.
    ReaderRegistry* registry = nullptr;
    // Set by FIND_START: the reader looks for its own start marker before the data.
    bool findStart = false;

protected:
    void SetNotice(std::string text) { notice_ = std::move(text); }

private:
    static int AttributeSlot(int code);

    // SYSTEM, DATABASE, RECORD_URL_FORMAT, IMAGE_URL_FORMAT, VERSION_MIN, VERSION_REC,
    // VERSION_URL, VERSION_TEXT of the identification comment.
    std::array<std::string, 8> identAttributes;
    std::optional<std::string> notice_;
};
