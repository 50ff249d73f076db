#pragma once
// The one form of an IPC code that the patent steps write into IC and the family tables:
// section, class and subclass, "-", the 3-digit main group and, for a full code, the
// separator and subgroup as written ("A01B123" -> "A01B-123", "C07D401/00" -> "C07D-401/00").

#include <string>

// True when code is a valid IPC code, rewritten in place when needed: a section letter
// ("A"), a class ("A01") and a subclass ("A01B") stay as they are; a main group gets its
// dash; a full code keeps its separator ("-", "/" or ":") and up to 5 subgroup digits, and
// whatever follows them is removed ("C07D401/00 A" -> "C07D-401/00"). False, text
// unchanged, otherwise. Callers use the text and may ignore the result.
bool NormalizeIpcCode(std::string& code);
