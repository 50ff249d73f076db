/*
 * Drives a reader through recognition, scan, extraction and cleaning, and discards the results,
 * since only the reader's behaviour on the input matters.
 */
#include "fuzzreader.h"

#include "readers/rawrecord.h"
#include "readers/reader.h"
#include "readers/recordinfo.h"

#include <memory>
#include <string>
#include <utility>

bool FuzzReadAll(Reader& reader)
{
    if (!reader.Recognize())
        return false;
    FuzzScanAndExtract(reader);
    return true;
}

void FuzzScanAndExtract(Reader& reader)
{
    RecordInfoList locators;
    reader.Scan(locators, nullptr);
    for (auto& locator : locators) {
        std::unique_ptr<RawRecord> record = reader.Extract(std::move(locator));
        if (!record)
            continue;
        for (const auto& item : record->Items()) {
            // Each flag value starts from the item's own text, so the second cleaning does not
            // work on the first one's output.
            std::string text = item->text;
            reader.CleanText(text, false);
            text = item->text;
            reader.CleanText(text, true);
        }
    }
    if (reader.HasNotice())
        reader.GetNotice();
}
