#pragma once
// Another running copy of the program holding a profile folder, played by this test process:
// flock is held per open file, so a claim of the folder here stands for a claim of another
// process. The folder is made with the given settings file in it.
#include <filesystem>
#include <string>

#include "platform/sys/singleinstance.h"
#include "support/testenv.h"

namespace testenv
{
class OtherCopy
{
public:
    OtherCopy(const std::string& folder, const std::string& settings)
    {
        std::filesystem::create_directories(folder);
        testenv::WriteFile(folder + "/profile.xml", settings);
        this->lock = platform::ClaimInstanceIn(folder, "profile", this->claim, this->why);
    }
    ~OtherCopy() { this->End(); }
    OtherCopy(const OtherCopy&) = delete;
    OtherCopy& operator=(const OtherCopy&) = delete;

    bool Holds() const { return nullptr != this->lock; }
    // the copy ends: the kernel lets the folder go
    void End()
    {
        platform::ReleaseInstance(this->lock);
        this->lock = nullptr;
    }

    platform::InstanceClaim claim = platform::InstanceClaim::NoLockFile;
    std::string why;

private:
    platform::InstanceLock* lock = nullptr;
};
}
