#pragma once
//------------------------------------------------------------------------------
//  zPrefServer: a small persistent store of user preferences, kept per company
//  and application, with typed reads and writes over texts ("%d", "%.6f",
//  "true"/"false", vectors as "%f" values joined by commas) and script
//  commands. This base keeps nothing; zWin32PrefServer holds the values.
//
//  A singleton in the object tree at "/sys/servers/pref". The names are set
//  before Open; reads, writes and key tests need an open store and a key name.
//------------------------------------------------------------------------------
#include "kernel/zroot.h"
#include "mathlib/vector3.h"
#include "mathlib/vector4.h"
#include "util/zstring.h"

class zPrefServer : public zRoot
{
public:
    zPrefServer();
    // closes an open store
    ~zPrefServer() override;
    // the pref server, null while there is none
    static zPrefServer* Instance();

    //--- the store, implemented by the subclass -----------------------------------
    // both names must be set
    virtual bool Open();
    virtual void Close();
    // whether a value of that key is stored (a stored "0" included)
    virtual bool KeyExists(const zString& key);
    virtual bool WriteGeneric(const zString& key, const zString& text);
    // the stored text; empty when there is none
    virtual zString ReadGeneric(const zString& key);

    //--- names ------------------------------------------------------------------------
    void SetCompanyName(const zString& name);
    const zString& GetCompanyName() const;
    void SetApplicationName(const zString& name);
    const zString& GetApplicationName() const;
    bool IsOpen() const;

    //--- typed values -------------------------------------------------------------------
    bool WriteString(const zString& key, const zString& text);
    bool WriteInt(const zString& key, int value);
    bool WriteFloat(const zString& key, float value);
    bool WriteBool(const zString& key, bool value);
    bool WriteVector3(const zString& key, const vector3& value);
    bool WriteVector4(const zString& key, const vector4& value);
    zString ReadString(const zString& key);
    // atoi rules: 0 without digits or without a value
    int ReadInt(const zString& key);
    float ReadFloat(const zString& key);
    // true only for exactly "true"
    bool ReadBool(const zString& key);
    // a missing value reads as 0,0,0; a value of another count is logged and reads as 0,0,0
    vector3 ReadVector3(const zString& key);
    vector4 ReadVector4(const zString& key);

private:
    // the comma-separated numbers of a value, when there are exactly count of them
    bool ReadFloats(const zString& key, int count, float* values);

    static zPrefServer* Singleton;

protected:
    zString companyName;
    zString applicationName;
    bool isOpen;
};

//------------------------------------------------------------------------------
inline zPrefServer* zPrefServer::Instance()
{
    return Singleton;
}

inline void zPrefServer::SetCompanyName(const zString& name)
{
    this->companyName = name;
}

inline const zString& zPrefServer::GetCompanyName() const
{
    return this->companyName;
}

inline void zPrefServer::SetApplicationName(const zString& name)
{
    this->applicationName = name;
}

inline const zString& zPrefServer::GetApplicationName() const
{
    return this->applicationName;
}

inline bool zPrefServer::IsOpen() const
{
    return this->isOpen;
}
