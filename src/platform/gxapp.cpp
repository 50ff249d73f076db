#include "platform/gxapp.h"

#include "platform/uiservices.h"

#include "platform/profile.h"

#include <atomic>
#include <string_view>

namespace {

// The process-wide application: the first gxApp made, until it is destroyed.
std::atomic<gxApp*> theApp {nullptr};

} // namespace

gxApp::gxApp(std::string programDirectory, std::string iniPath)
    : gxApp(std::move(programDirectory), std::move(iniPath), nullptr)
{
}

gxApp::gxApp(std::string programDirectory, std::string iniPath, std::unique_ptr<Identity> identity)
    : programDirectory_(std::move(programDirectory)),
      iniPath_(std::move(iniPath)),
      identity_(identity ? std::move(identity) : std::make_unique<Identity>())
{
    if (programDirectory_.empty() || programDirectory_.back() != '/')
        programDirectory_ += '/';
    // The whole path is kept: a fixed 31-character buffer would cut any real path short.
    if (iniPath_.empty())
        iniPath_ = identity_->IniFileName();
    gxApp* none = nullptr;
    theApp.compare_exchange_strong(none, this);
}

gxApp::~gxApp()
{
    gxApp* self = this;
    theApp.compare_exchange_strong(self, nullptr);
}

void gxApp::SetPrinter(std::unique_ptr<ApplicationPrinter> printer)
{
    printer_ = std::move(printer);
}

gxApp* gxApp::Instance() { return theApp.load(); }

const char* gxApp::ProgramDirectory() const { return programDirectory_.c_str(); }

const char* gxApp::SiteIniPath()
{
    if (siteIniPath_.empty())
        siteIniPath_ = programDirectory_ + "site.ini";
    return siteIniPath_.c_str();
}

const std::string& gxApp::IniPath() const { return iniPath_; }

void gxApp::SetIniPath(std::string path) { iniPath_ = std::move(path); }

const Identity& gxApp::GetIdentity() const { return *identity_; }

std::string gxApp::HelpFilePath() const { return programDirectory_ + identity_->HelpFileName(); }

int gxApp::GetSiteProfileString(const char* section, const char* key, const char* def,
                                char* buffer, int size)
{
    const int siteCount = GetPrivateProfileString(section, key, def, buffer, size, SiteIniPath());
    if (siteCount > 0 && IsSettingLocked(section, key))
        return siteCount;
    // The site value (when there is one) becomes the user's default; it is copied out of
    // buffer first because the user read writes into the same buffer.
    const std::string siteValue =
        siteCount > 0 ? std::string(buffer, static_cast<std::size_t>(siteCount)) : std::string{};
    return GetPrivateProfileString(section, key, siteCount > 0 ? siteValue.c_str() : def, buffer,
                                   size, iniPath_);
}

bool gxApp::IsSettingLocked(const char* section, const char* key)
{
    if (!section || !key)
        return false;
    const std::string lockKey = std::string(key) + "Locked";
    return GetPrivateProfileInt(section, lockKey.c_str(), 0, SiteIniPath()) != 0;
}

void gxApp::PumpWaitingMessages()
{
    UserInterface().PumpWaitingMessages();
}
