/*
 * Holds a record's publication data until all its fields have been seen, then writes the items
 * that combine them. Because the steps merely fill the members, the fields may come in any order;
 * splitting and formatting wait for Finish. Priorities live in a separate object in imData.
 */
#include "analysis/micropatent/micropatentintermediate.h"

#include "analysis/generic/steptext.h"
#include "analysis/micropatent/micropatentnumber.h"
#include "analysis/micropatent/micropriorityim.h"
#include "platform/text.h"

MicroPriorityIM& MicropatentIntermediate::Priorities()
{
    if (!priorities_) {
        auto data = std::make_unique<MicroPriorityIM>();
        // The raw pointer stays valid when imData grows, since only the owning unique_ptr moves,
        // not the object.
        priorities_ = data.get();
        imData.push_back(std::move(data));
    }
    return *priorities_;
}

void MicropatentIntermediate::SeparateKind()
{
    if (!kind.empty()) {
        // With kind "A1", "EP1234567A1" becomes "EP1234567"; a number that does not end in the
        // kind is left alone.
        if (kind.size() < number.size() &&
            number.compare(number.size() - kind.size(), kind.size(), kind) == 0)
            number.erase(number.size() - kind.size());
        return;
    }
    const std::size_t n = number.size();
    if (n < 2)
        return;
    // "US5000000A" gives "A" and "EP1234567A1" gives "A1". With neither pattern kind stays empty
    // and the erase below removes nothing.
    if (IsAsciiAlpha(number[n - 1]) && IsAsciiDigit(number[n - 2]))
        kind = number.substr(n - 1);
    else if (IsAsciiAlpha(number[n - 2]))
        kind = number.substr(n - 2);
    number.erase(n - kind.size());
}

bool MicropatentIntermediate::Finish(TagDoc* record)
{
    // Converted first because both PI and PDATE use it.
    date = micropatent::MonthFirstDateOrText(date);
    if (!number.empty()) {
        SeparateKind();
        micropatent::SpaceAfterCountry(number);
        std::string us = steptext::BeginsWithUs(number) ? number : std::string();
        if (!usFamily.empty())
            steptext::AppendLine(us, usFamily);
        steptext::AddItemIfNotEmpty(record, "PNUM", number);
        std::string pi = number + '\t' + kind + '\t' + date;
        if (!family.empty())
            pi += '\n' + family;
        steptext::AddItemIfNotEmpty(record, "PI", pi);
        steptext::AddItemIfNotEmpty(record, "USPN", us);
    }
    steptext::AddItemIfNotEmpty(record, "PDATE", date);
    return FinishData(record);
}

std::unique_ptr<AnalysisIntermediate> NewMicropatentIntermediate()
{
    return std::make_unique<MicropatentIntermediate>();
}
