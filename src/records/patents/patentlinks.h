#pragma once
// The [PatentLinks] settings of the program's INI file (gxApp::IniPath()): whether HTML exports
// link patent numbers to their full text, which outside service the links go to, and that
// service's web address. Without an application object every read gives its default and
// every write fails.

#include <string>

// Enable, default 1; any non-zero value is true.
bool ReadPatentLinksEnable();
// Writes Enable as "1" or "0". False when the INI file could not be written.
bool WritePatentLinksEnable(bool enable);

// LinkTo (default "MICROPAT", read into 32 characters) is exactly "MICROPAT"; any other value
// links to Delphion.
bool IsLinkToMicroPatent();
// Write LinkTo as "MICROPAT" or "DELPHION". False when the INI file could not be written.
bool SetLinkToMicroPatent();
bool SetLinkToDelphion();

// The services' web addresses, scheme and host without a path. MicroPatentHost and DelphionHost
// name a host ("www.example.com", optionally with ":port"), "http://" being assumed when they
// give no scheme; an empty or invalid value (see IsValidServiceBase) gives the built-in address.
inline constexpr const char* kDefaultMicroPatentBase = "http://www.micropat.com";
inline constexpr const char* kDefaultDelphionBase = "http://www.delphion.com";
std::string MicroPatentBase();
std::string DelphionBase();

// "http://" or "https://", a host name of letters, digits, '.' and '-', an optional ":port",
// an optional final '/'. Anything else is refused, since the address is written into HTML
// exports and record web addresses as it stands and must not carry markup or another path.
bool IsValidServiceBase(const std::string& base);
