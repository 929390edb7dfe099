#pragma once
//------------------------------------------------------------------------------
//  zWin32PrefServer: the preference store of the player. The values live in
//  the user's preference key of the company and application (a file under the
//  user's config folder, platform/sys/prefstore.h); every write is stored at
//  once and survives the program. Values of any length read back whole.
//------------------------------------------------------------------------------
#include "misc/zprefserver.h"

namespace platform
{
class PrefKey;
}

class zWin32PrefServer : public zPrefServer
{
public:
    zWin32PrefServer();
    ~zWin32PrefServer() override;

    // opens or creates the key; false (logged) when it cannot, the store stays closed
    bool Open() override;
    void Close() override;
    bool KeyExists(const zString& key) override;
    // false (logged) when the value cannot be stored
    bool WriteGeneric(const zString& key, const zString& text) override;
    zString ReadGeneric(const zString& key) override;

private:
    platform::PrefKey* rootKey;  // owned; null while closed
};
