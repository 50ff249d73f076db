/*
 * Holds the version and date the build passes in as macros and joins them into one line of text.
 */
#include "app/about/projectrcversion.h"

#ifndef GX_PRODUCT_VERSION
// An empty value stands for "not stated", which the getters report as false.
#define GX_PRODUCT_VERSION ""
#endif
#ifndef GX_PRODUCT_DATE
#define GX_PRODUCT_DATE ""
#endif

ProjectRCVersion::ProjectRCVersion() : ProjectRCVersion(GX_PRODUCT_VERSION, GX_PRODUCT_DATE) {}

// Lets a caller state its own values; the default constructor passes the build's through here too.
ProjectRCVersion::ProjectRCVersion(std::string productVersion, std::string productDate)
    : productVersion_(std::move(productVersion)), productDate_(std::move(productDate))
{
}

bool ProjectRCVersion::GetProductVersion(std::string& out) const
{
    if (productVersion_.empty())
        return false;
    out = productVersion_;
    return true;
}

bool ProjectRCVersion::GetProductDate(std::string& out) const
{
    if (productDate_.empty())
        return false;
    out = productDate_;
    return true;
}

std::string ProjectRCVersion::VersionText() const
{
    std::string version;
    std::string date;
    const bool haveVersion = GetProductVersion(version);
    const bool haveDate = GetProductDate(date);
    // A date alone is not shown: without a version the text is "Version unknown" whatever the
    // date.
    if (!haveVersion)
        return "Version unknown";
    return haveDate ? version + "  (" + date + ")" : version;
}
