#pragma once
// Test helper: an environment variable set (or removed) for the life of the object, then
// restored as it was.

#include <stdlib.h>

#include <optional>
#include <string>

class ScopedEnv {
public:
    // Sets name to value; no value removes it.
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name)
    {
        if (const char* old = ::getenv(name))
            old_ = old;
        Put(value);
    }
    ~ScopedEnv() { Put(old_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Put(const std::optional<std::string>& value) const
    {
        if (value)
            ::setenv(name_, value->c_str(), 1);
        else
            ::unsetenv(name_);
    }

    const char* name_;
    std::optional<std::string> old_;
};
