#pragma once
// The cell of a record's full-text link: "<A HREF="url">Full-text link</A>". The address
// comes from the input file, so only http, https and ftp addresses become links, and the
// characters that would end the attribute or open markup are escaped.

#include <optional>
#include <string>

// The anchor for url; nothing for a missing url or one of any other scheme.
std::optional<std::string> MakeFullTextLink(const char* url);
