#pragma once
// The application object's services that the core relies on: the program directory, the INI
// path, the site overrides and the build identity. The window part of the application (main
// frame, printer, views) builds on this in src/app/.

#include "platform/applicationprinter.h"
#include "platform/identity.h"

#include <memory>
#include <string>

class gxApp {
public:
    // programDirectory gets a trailing '/' when it lacks one; iniPath is the identity's bare
    // INI file name unless the command line gave one, kept whole however long. The first
    // gxApp made becomes the process-wide application until it is destroyed.
    gxApp(std::string programDirectory, std::string iniPath = {});
    // The same with the build identity given (null: the program's own).
    gxApp(std::string programDirectory, std::string iniPath, std::unique_ptr<Identity> identity);
    virtual ~gxApp();
    gxApp(const gxApp&) = delete;
    gxApp& operator=(const gxApp&) = delete;

    // The process-wide application object, or null when none exists.
    static gxApp* Instance();

    const char* ProgramDirectory() const;
    const char* SiteIniPath();          // program directory + "site.ini"
    const std::string& IniPath() const; // the INI path as set (bare name or path)
    void SetIniPath(std::string path);  // the -I switch of the command line
    const Identity& GetIdentity() const;
    std::string HelpFilePath() const;   // program directory + the identity's help file name

    // Reads key from "site.ini"; a locked site value wins, otherwise the user's INI value with
    // the site value (or def) as its default. Returns the number of characters copied.
    int GetSiteProfileString(const char* section, const char* key, const char* def,
                             char* buffer, int size);
    // Whether "site.ini" holds key + "Locked" with a non-zero integer in section.
    bool IsSettingLocked(const char* section, const char* key);

    // Lets waiting user-interface events be processed during long work, through the
    // registered user-interface services (the Qt event loop, or the test's script).
    virtual void PumpWaitingMessages();

    // The application's printer: null until first use. SetPrinter replaces (and deletes) the
    // one there was; the application's destructor deletes the last one.
    ApplicationPrinter* Printer() const { return printer_.get(); }
    void SetPrinter(std::unique_ptr<ApplicationPrinter> printer);

private:
    std::string programDirectory_;
    std::string siteIniPath_;
    std::string iniPath_;
    std::unique_ptr<Identity> identity_;
    std::unique_ptr<ApplicationPrinter> printer_;
};
