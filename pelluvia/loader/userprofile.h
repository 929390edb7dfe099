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
//------------------------------------------------------------------------------
#include "foundation/refcounted.h"
#include "util/zstream.h"
#include "util/zstring.h"

namespace Loader
{
class UserProfile : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(UserProfile);

public:
    UserProfile();
    ~UserProfile() override;

    //--- virtual operations, in this order ------------------------------------
    // opens the settings file (a missing one starts with an empty "Profile"); the
    // stream then stands on "/Profile"
    virtual bool Load();
    // closes the stream, which writes the settings file
    virtual void Close();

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

    zString name;
    zStream stream;

private:
    static zString VendorName;
    static zString AppName;
    static UserProfile* Current;
};
}
FOUNDATION_REGISTER_CLASS(Loader::UserProfile);
