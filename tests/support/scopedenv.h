#pragma once
// An environment variable set (or unset) for the object's life; what was there before (or its
// absence) comes back with the object's end.
#include <cstdlib>
#include <string>

namespace testenv
{
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const std::string& value) :
        ScopedEnv(name)
    {
        setenv(name, value.c_str(), 1);
    }
    // the variable unset for the object's life
    explicit ScopedEnv(const char* name) :
        name(name)
    {
        const char* old = std::getenv(name);
        this->wasSet = (old != nullptr);
        this->before = old ? old : "";
        unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (this->wasSet)
        {
            setenv(this->name.c_str(), this->before.c_str(), 1);
        }
        else
        {
            unsetenv(this->name.c_str());
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name;
    std::string before;
    bool wasSet = false;
};
}
