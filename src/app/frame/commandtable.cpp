/*
 * Keeps one entry per command id, a later Set replacing the earlier one, and lets Run go through
 * the same enabled test that callers can ask for.
 */
#include "app/frame/commandtable.h"

void CommandTable::Set(int command, Handler handler, Enabler enabler)
{
    entries_[command] = {std::move(handler), std::move(enabler)};
}

bool CommandTable::Has(int command) const
{
    return entries_.count(command) != 0;
}

bool CommandTable::IsEnabled(int command) const
{
    const auto it = entries_.find(command);
    return it != entries_.end() && (!it->second.enabler || it->second.enabler());
}

bool CommandTable::Run(int command) const
{
    if (!IsEnabled(command))
        return false;
    // IsEnabled has already found the id, so at() cannot throw here.
    entries_.at(command).handler();
    return true;
}
