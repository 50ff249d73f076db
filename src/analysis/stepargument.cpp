#include "analysis/stepargument.h"

#include "platform/text.h"
#include "records/developerwarning.h"

#include <climits>

std::string_view ArgumentText(const char* argument)
{
    return argument ? std::string_view(argument) : std::string_view();
}

void RemoveEnclosingQuotes(std::string& text)
{
    if (text.size() > 1 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
}

int NumberArgument(const char* argument)
{
    std::string_view text = ArgumentText(argument);
    std::size_t i = 0;
    while (i < text.size() && IsWhiteSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && IsAsciiDigit(text[i]); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1; // held, so that long digit runs cannot overflow
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

bool ArgumentBeginsWith(const char* argument, std::string_view letters)
{
    std::string_view text = ArgumentText(argument);
    return !text.empty() && letters.find(text.front()) != std::string_view::npos;
}

bool SplitPairArgument(const char* step, const char* arg, std::string& first, std::string& second)
{
    const std::string text(ArgumentText(arg));
    const std::string name(step);
    if (text.empty()) {
        ShowDeveloperWarning(name + " argument string is empty");
        return false;
    }
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos || comma + 1 == text.size()) {
        ShowDeveloperWarning(name + " argument string missing comma");
        return false;
    }
    first = text.substr(0, comma);
    second = text.substr(comma + 1);
    RemoveEnclosingQuotes(first);
    RemoveEnclosingQuotes(second);
    if (first.empty() || second.empty()) {
        ShowDeveloperWarning("One or more " + name + " arguments are empty");
        return false;
    }
    return true;
}
