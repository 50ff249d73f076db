#include "analysis/patbase/patbasepublications.h"

#include "analysis/generic/steptext.h"
#include "platform/text.h"
#include "records/dates/datetime.h"
#include "records/text/stringeditor.h"

#include <array>
#include <string>
#include <unordered_set>

namespace {

// "%04d-%02d-%02d" when the text is a date; the text as it is otherwise.
std::string IsoDateOrText(const std::string& text, steptext::EarliestDate* earliest = nullptr)
{
    DateTime date;
    if (!date.ParseDateText(text))
        return text;
    if (earliest)
        earliest->Offer(date);
    return steptext::IsoDate(date);
}

// Lines kept once each, in the order first given, an equal line ignoring ASCII case being
// refused. The lines seen are looked up by their lower-case form, so a family of many
// applications takes time in step with its size.
class CaselessLines {
public:
    void Add(const std::string& line)
    {
        if (seen_.insert(ToAsciiLower(line)).second)
            steptext::AppendLine(joined_, line);
    }
    const std::string& Joined() const { return joined_; }

private:
    std::unordered_set<std::string> seen_;
    std::string joined_;
};

template <std::size_t N>
std::array<std::string, N> Parts(const std::string& entry)
{
    return steptext::Parts<N>(entry, " ");
}

} // namespace

bool PatBasePrStep(TagDoc* record, const std::string& /*tag*/, std::string& text,
                   const char* /*arg*/)
{
    if (text.empty())
        return true;
    steptext::EarliestDate earliest;
    std::string lines;
    for (const std::string& entry : steptext::Entries(text, ";")) {
        const auto [number, date] = Parts<2>(entry);
        steptext::AppendLine(lines, number + '\t' + IsoDateOrText(date, &earliest));
    }
    earliest.WriteItem(record, "PRD");
    text = lines;
    return false;
}

bool PatBasePiStep(TagDoc* record, const std::string& /*tag*/, std::string& text,
                   const char* /*arg*/)
{
    if (text.empty())
        return true;
    std::string lines;
    std::string us;
    std::string firstNumber;
    std::string firstDate;
    CaselessLines applications;
    bool first = true;
    for (const std::string& entry : steptext::Entries(text, ";")) {
        auto [number, kind, date, application, applicationDate] = Parts<5>(entry);
        if (number.size() > 3 && !IsWhiteSpace(number[2]))
            number.insert(2, 1, ' ');
        date = IsoDateOrText(date);
        if (first) {
            firstNumber = number;
            firstDate = date;
            first = false;
        }
        if (steptext::BeginsWithUs(number))
            steptext::AppendLine(us, number);
        steptext::AppendLine(lines, number + '\t' + kind + '\t' + date);
        if (!application.empty())
            applications.Add(application + '\t' + IsoDateOrText(applicationDate));
    }
    steptext::AddItemIfNotEmpty(record, "USPN", us);
    steptext::AddItemIfNotEmpty(record, "PNUM", firstNumber);
    steptext::AddItemIfNotEmpty(record, "PDATE", firstDate);
    steptext::AddItemIfNotEmpty(record, "AP", applications.Joined());
    text = lines;
    return false;
}
