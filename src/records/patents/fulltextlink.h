#pragma once
// Full-text addresses of a parsed patent number at the two outside services: MicroPatent (its
// "patlink" script) and Delphion (its details page). Only US, EP and WO numbers have one.

#include "records/patents/patentnumberparts.h"

#include <string>

// service "MICROPAT" or "DELPHION"; a null or any other service follows [PatentLinks] LinkTo.
// The hosts come from the settings (MicroPatentBase, DelphionBase). False, with url empty,
// when the country has no full text there.
bool BuildFullTextLink(std::string& url, const PatentNumberParts& parts, const char* service);

// The same at a given service address (scheme and host, no trailing '/').
bool BuildMicroPatentLink(std::string& url, const PatentNumberParts& parts,
                          const std::string& base);
bool BuildDelphionLink(std::string& url, const PatentNumberParts& parts, const std::string& base);
