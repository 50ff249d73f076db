/*
 * Turns the raw argument of a processing step into text, a number, a first-letter test or a pair.
 * The functions that take the raw pointer first pass it through the same null-to-empty conversion,
 * so none of them needs a null check of its own.
 */
#include "analysis/stepargument.h"

#include "records/definitions/definitionsyntax.h"
#include "records/definitions/developerwarning.h"

std::string_view ArgumentText(const char* argument)
{
    return argument ? std::string_view(argument) : std::string_view();
}

void RemoveEnclosingQuotes(std::string& text)
{
    // The size test keeps a lone quote, which is both first and last character, from counting as a
    // pair.
    if (text.size() > 1 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
}

int NumberArgument(const char* argument)
{
    return ParseDefinitionNumber(ArgumentText(argument));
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
    // Later commas stay in the second part: x,"," gives x and a single comma.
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
