#pragma once
//------------------------------------------------------------------------------
//  Loader::UserProfile: the per-user folder where the program keeps its
//  settings file "profile.xml", the current game (a copy of the world
//  database) and the saved games. It computes the folder's paths and holds
//  the settings file open as an XML stream standing on its root element
//  "Profile", where the application and the game keep their settings as
//  attributes. The game may derive its own profile class.
//
//  Rules:
//  - The profile root is "user:<vendor>/<application>"; the names are the
//    application's and are given once at start-up (SetApplicationNames).
//  - The profile's name becomes a folder name: a name with a path separator,
//    "..", ":" or a control character is refused by Load, logged.
//  - A settings file that cannot be parsed is set aside as "profile.xml.bad"
//    (logged) and a fresh one started: the settings are lost, the saves not.
//  - The stream stays open while the program runs; Close writes the file.
//  - The folder is one process's at a time: Load first locks it ("profile.lock"
//    in the folder, which the kernel frees when the process ends) and reads
//    nothing when another process holds it or the lock file is bad; Close
//    frees it. A folder where the lock file cannot be made (one that cannot
//    be made or written) is not loaded either: the program runs on the
//    default settings and writes none.
//------------------------------------------------------------------------------
#include "foundation/refcounted.h"
#include "platform/sys/singleinstance.h"
#include "util/zstream.h"
#include "util/zstring.h"

namespace platform
{
struct InstanceLock;
}

namespace Loader
{
class UserProfile : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(UserProfile);

public:
    // what Load found of the folder's lock
    enum LockState
    {
        NotLocked,        // not loaded yet, or closed
        Locked,           // this process holds the folder
        LockedElsewhere,  // another process holds it: nothing was read
        LockRefused,      // the lock file is a folder, a link or unreadable: nothing was read
        LockUnavailable,  // the folder cannot be made or written: nothing was read
    };

    UserProfile();
    ~UserProfile() override;

    //--- virtual operations, in this order ------------------------------------
    // opens the settings file (a missing one starts with an empty "Profile"); the
    // stream then stands on "/Profile"
    virtual bool Load();
    // closes the stream, which writes the settings file, then frees the folder
    virtual void Close();

    LockState GetLockState() const;
    // unless Locked or NotLocked: one line naming the folder or file and the reason
    const zString& GetLockProblem() const;
    // asks the process holding the folder to raise its window of that title: what it answered,
    // and its process id (0 when nobody answered)
    platform::RaiseAnswer AskHolderToRaise(const zString& windowTitle, int& holderPid) const;

    void SetName(const zString& n);
    const zString& GetName() const;
    // the settings, while loaded
    zStream& GetStream();
    bool IsLoaded() const;

    //--- paths --------------------------------------------------------------------
    // "user:<vendor>/<application>"; asserts the names were given
    static zString GetProfileRootDirectory();
    zString GetProfileDirectory() const;
    zString GetSaveGameDirectory() const;
    zString GetSaveGamePath(const zString& saveName) const;
    zString GetDatabasePath() const;
    zString GetProfileFilePath() const;

    //--- start-up -------------------------------------------------------------------
    // the vendor and application names the profile root is built from
    static void SetApplicationNames(const zString& vendorName, const zString& appName);
    // the profile the program runs with (set by whoever creates it), or null
    static void SetCurrent(UserProfile* profile);
    static UserProfile* GetCurrent();

protected:
    // opens the stream on the file; false when the name is refused or it cannot be opened
    bool LoadFile(const zString& path);
    // makes the profile folder and locks it; false (lockState says why) when it is not held
    bool LockFolder();
    void UnlockFolder();

    zString name;
    zStream stream;
    platform::InstanceLock* folderLock;
    LockState lockState;
    zString lockProblem;

private:
    static zString VendorName;
    static zString AppName;
    static UserProfile* Current;
};
}
