/*
 * Keeps preferences in the platform's store through a PrefKey, which exists exactly while the
 * server is open. The typed reads and writes of zPrefServer arrive here as text.
 */
#include "misc/zwin32prefserver.h"

#include <string>

#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"
#include "platform/sys/prefstore.h"

z_implement_class(zwin32prefserver, zWin32PrefServer, "zprefserver", nullptr)

zWin32PrefServer::zWin32PrefServer() :
    rootKey(nullptr)
{
}

zWin32PrefServer::~zWin32PrefServer()
{
    // Must happen here, while this class's Close can still run; the base destructor then finds the
    // server closed.
    if (this->IsOpen())
    {
        this->Close();
    }
}

bool zWin32PrefServer::Open()
{
    z_assert(0 == this->rootKey);
    // Checks the names and marks the server open; the failure path below undoes this with the base
    // Close.
    zPrefServer::Open();
    platform::PrefKey* key = new platform::PrefKey;
    if (!key->Open(this->GetCompanyName().Get(), this->GetApplicationName().Get()))
    {
        // The error text belongs to the key, so it is logged before the key is deleted.
        LogPrintf("zWin32PrefServer::Open(): cannot open the preferences of '%s' '%s': %s\n",
                  this->GetCompanyName().Get(), this->GetApplicationName().Get(), key->Error().c_str());
        delete key;
        zPrefServer::Close();
        return false;
    }
    this->rootKey = key;
    return true;
}

void zWin32PrefServer::Close()
{
    z_assert(this->isOpen);
    z_assert(0 != this->rootKey);
    this->rootKey->Close();
    delete this->rootKey;
    this->rootKey = nullptr;
    zPrefServer::Close();
}

bool zWin32PrefServer::KeyExists(const zString& key)
{
    z_assert(0 != this->rootKey);
    z_assert(!key.IsEmpty());
    return this->rootKey->HasValue(key.Get());
}

bool zWin32PrefServer::WriteGeneric(const zString& key, const zString& text)
{
    z_assert(0 != this->rootKey);
    z_assert(!key.IsEmpty());
    if (!this->rootKey->SetValue(key.Get(), text.Get()))
    {
        LogPrintf("zWin32PrefServer::WriteGeneric(%s): %s\n", key.Get(), this->rootKey->Error().c_str());
        return false;
    }
    return true;
}

// Values read back whole, whatever their length.
zString zWin32PrefServer::ReadGeneric(const zString& key)
{
    z_assert(0 != rootKey);
    z_assert(!key.IsEmpty());
    std::string value;
    if (!this->rootKey->GetValue(key.Get(), value))
    {
        // A value that cannot be read gives empty text without a log line, as in the base class.
        return zString();
    }
    return zString(value.c_str());
}
