#pragma once
// The current year, as the copyright texts of database definitions show it. The source is
// replaceable so that tests do not depend on the day they run.

#include <functional>

// The year of today's local date.
int CurrentYear();

// Replaces the source of CurrentYear; an empty function restores today's local date.
// Returns the previous source (empty when it was today's local date).
std::function<int()> SetCurrentYearSource(std::function<int()> source);
