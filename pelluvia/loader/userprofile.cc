#include "loader/userprofile.h"

#include <string>

#include "db2/server.h"
#include "file/zfile.h"
#include "file/zfileserver2.h"
#include "kernel/zlog.h"
#include "platform/sys/fileio.h"
#include "platform/sys/singleinstance.h"

FOUNDATION_IMPLEMENT_CLASS(Loader::UserProfile, "Loader::UserProfile", Foundation::RefCounted);

namespace Loader
{
zString UserProfile::VendorName;
zString UserProfile::AppName;
UserProfile* UserProfile::Current = 0;

namespace
{
// "profile.lock" and, while held, "profile.sock" in the profile folder
const char* const LockName = "profile";

// whether the existing file parses as XML; reading it through the stream would
// stop the program when it does not
bool IsReadableXml(const zString& path)
{
    zFile* file = zFileServer2::Instance()->NewFileObject();
    bool readable = false;
    if (file->Open(path, "rb"))
    {
        int size = file->GetSize();
        zString text;
        if (size > 0)
        {
            char* buffer = new char[size + 1];
            int bytesRead = file->Read(buffer, size);
            buffer[(bytesRead > 0) ? bytesRead : 0] = 0;
            text = buffer;
            delete[] buffer;
        }
        file->Close();
        zStream probe;
        probe.SetFilename(path);
        readable = probe.OpenString(text);
        if (probe.IsOpen())
        {
            probe.Close();
        }
    }
    file->Release();
    return readable;
}
}

UserProfile::UserProfile() :
    folderLock(0),
    lockState(NotLocked)
{
}

UserProfile::~UserProfile()
{
    if (Current == this)
    {
        Current = 0;
    }
    this->UnlockFolder();
}

//------------------------------------------------------------------------------
bool UserProfile::Load()
{
    if (!Db2::Server::IsValidFileName(this->name))
    {
        LogPrintf("UserProfile::Load(): '%s' is no valid profile name\n", this->name.Get());
        return false;
    }
    // a folder this process cannot lock is not written either: its settings file could not be
    // written at the end, and that write stops the program
    if (!this->LockFolder())
    {
        return false;
    }
    return this->LoadFile(this->GetProfileFilePath());
}

//------------------------------------------------------------------------------
//  Two processes on one profile would both rewrite its settings and its
//  current game, each under the other's feet; so the first one to come holds
//  the folder and a second one reads nothing of it. The lock is taken in the
//  folder itself, not in the session's runtime folder, so two sessions (or two
//  machines sharing the home folder) see the same lock.
//------------------------------------------------------------------------------
bool UserProfile::LockFolder()
{
    zFileServer2* fileServer = zFileServer2::Instance();
    const zString folder = this->GetProfileDirectory();
    const std::string nativeFolder = fileServer->ManglePath(folder).Get();
    this->UnlockFolder();
    this->lockProblem.Delete();
    if (!fileServer->MakePath(folder))
    {
        this->lockState = LockUnavailable;
        this->lockProblem.Format("cannot make the profile folder '%s'", nativeFolder.c_str());
        LogPrintf("UserProfile: %s; the program runs without its settings\n", this->lockProblem.Get());
        return false;
    }
    platform::InstanceClaim claim = platform::InstanceClaim::NoLockFile;
    std::string why;
    this->folderLock = platform::ClaimInstanceIn(nativeFolder, LockName, claim, why);
    switch (claim)
    {
        case platform::InstanceClaim::Claimed:
            this->lockState = Locked;
            return true;
        case platform::InstanceClaim::OtherRunning:
            this->lockState = LockedElsewhere;
            this->lockProblem.Format("the profile folder '%s' is in use by another running copy", nativeFolder.c_str());
            return false;
        case platform::InstanceClaim::BadLockFile:
            this->lockState = LockRefused;
            this->lockProblem.Format("the profile folder '%s' cannot be locked: %s", nativeFolder.c_str(), why.c_str());
            return false;
        case platform::InstanceClaim::NoLockFile:
        default:
            this->lockState = LockUnavailable;
            this->lockProblem = why.c_str();
            LogPrintf("UserProfile: %s; the program runs without its settings\n", this->lockProblem.Get());
            return false;
    }
}

void UserProfile::UnlockFolder()
{
    platform::ReleaseInstance(this->folderLock);
    this->folderLock = 0;
    this->lockState = NotLocked;
}

UserProfile::LockState UserProfile::GetLockState() const
{
    return this->lockState;
}

const zString& UserProfile::GetLockProblem() const
{
    return this->lockProblem;
}

platform::RaiseAnswer UserProfile::AskHolderToRaise(const zString& windowTitle, int& holderPid) const
{
    const std::string nativeFolder = zFileServer2::Instance()->ManglePath(this->GetProfileDirectory()).Get();
    return platform::AskInstanceToRaiseIn(nativeFolder, LockName, windowTitle.Get(), &holderPid);
}

bool UserProfile::LoadFile(const zString& path)
{
    zFileServer2* fileServer = zFileServer2::Instance();
    if (fileServer->FileExists(path) && !IsReadableXml(path))
    {
        // losing the settings is better than never starting again
        zString aside(path);
        aside.Append(".bad");
        bool setAside = platform::ReplaceFile(fileServer->ManglePath(path).Get(), fileServer->ManglePath(aside).Get());
        LogPrintf("UserProfile: '%s' cannot be read; %s, starting with empty settings\n", path.Get(),
                  setAside ? "set aside as '.bad'" : "and cannot be set aside");
        if (!setAside)
        {
            return false;
        }
    }
    this->stream.SetFilename(path);
    if (!this->stream.Open(zStream::ReadWrite))
    {
        return false;
    }
    if (this->stream.IsNewFile())
    {
        this->stream.BeginNode("Profile");
        this->stream.EndNode();
    }
    if (!this->stream.HasNode("/Profile"))
    {
        // a readable file of another kind: its root is not ours
        LogPrintf("UserProfile: '%s' has no \"Profile\" element\n", path.Get());
        this->stream.Close();
        return false;
    }
    this->stream.SetToNode("/Profile");
    return true;
}

void UserProfile::Close()
{
    if (this->stream.IsOpen())
    {
        this->stream.Close();
    }
    // the settings are written: the next process may have the folder
    this->UnlockFolder();
}

void UserProfile::SetName(const zString& n)
{
    this->name = n;
}

const zString& UserProfile::GetName() const
{
    return this->name;
}

zStream& UserProfile::GetStream()
{
    return this->stream;
}

bool UserProfile::IsLoaded() const
{
    return this->stream.IsOpen();
}

//------------------------------------------------------------------------------
zString UserProfile::GetProfileRootDirectory()
{
    z_assert(VendorName.IsValid() && AppName.IsValid());
    zString path;
    path.Format("user:%s/%s", VendorName.Get(), AppName.Get());
    return path;
}

zString UserProfile::GetProfileDirectory() const
{
    zString path;
    path.Format("%s/profiles/%s", GetProfileRootDirectory().Get(), this->name.Get());
    return path;
}

zString UserProfile::GetSaveGameDirectory() const
{
    zString path;
    path.Format("%s/save", this->GetProfileDirectory().Get());
    return path;
}

zString UserProfile::GetSaveGamePath(const zString& saveName) const
{
    zString path = this->GetSaveGameDirectory();
    path.Append("/");
    path.Append(saveName);
    return path;
}

zString UserProfile::GetDatabasePath() const
{
    zString path = this->GetProfileDirectory();
    path.Append("/world.db4");
    return path;
}

zString UserProfile::GetProfileFilePath() const
{
    zString path;
    path.Format("%s/profile.xml", this->GetProfileDirectory().Get());
    return path;
}

//------------------------------------------------------------------------------
void UserProfile::SetApplicationNames(const zString& vendorName, const zString& appName)
{
    VendorName = vendorName;
    AppName = appName;
}

void UserProfile::SetCurrent(UserProfile* profile)
{
    Current = profile;
}

UserProfile* UserProfile::GetCurrent()
{
    return Current;
}
}
