/*
 * Converts typed preference values to text and back, and passes the text through WriteGeneric and
 * ReadGeneric. The base class stores nothing, so its writes report failure and its reads give
 * empty text; a derived class such as zWin32PrefServer overrides these methods with a real store.
 * Company and application name must be set before Open, and Open and Close must alternate, which
 * isOpen tracks.
 */
#include "misc/zprefserver.h"

#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"

void zprefserver_initcmds(zClass* cl);
z_implement_class(zprefserver, zPrefServer, "zroot", zprefserver_initcmds)

zPrefServer* zPrefServer::Singleton = nullptr;

zPrefServer::zPrefServer() :
    isOpen(false)
{
    z_assert(0 == Singleton);
    Singleton = this;
}

zPrefServer::~zPrefServer()
{
    // Derived parts are already destroyed here, so only the base Close can run. A derived class
    // has to close its own store in its own destructor, after which isOpen is false and this is
    // skipped.
    if (this->isOpen)
    {
        zPrefServer::Close();
    }
    Singleton = nullptr;
}

//------------------------------------------------------------------------------
//  The store: nothing is kept here
//------------------------------------------------------------------------------
bool zPrefServer::Open()
{
    z_assert(!this->isOpen);
    // The two names tell a derived store which preferences to open, so they are required even
    // here.
    z_assert(!this->GetCompanyName().IsEmpty());
    z_assert(!this->GetApplicationName().IsEmpty());
    this->isOpen = true;
    return true;
}

void zPrefServer::Close()
{
    z_assert(this->isOpen);
    this->isOpen = false;
}

bool zPrefServer::KeyExists(const zString& /*key*/)
{
    return false;
}

bool zPrefServer::WriteGeneric(const zString& /*key*/, const zString& /*text*/)
{
    return false;
}

zString zPrefServer::ReadGeneric(const zString& /*key*/)
{
    return zString();
}

//------------------------------------------------------------------------------
//  Typed values
//------------------------------------------------------------------------------
bool zPrefServer::WriteString(const zString& key, const zString& text)
{
    return this->WriteGeneric(key, text);
}

bool zPrefServer::WriteInt(const zString& key, int value)
{
    return this->WriteGeneric(key, zString::FromInt(value));
}

bool zPrefServer::WriteFloat(const zString& key, float value)
{
    return this->WriteGeneric(key, zString::FromFloat(value));
}

bool zPrefServer::WriteBool(const zString& key, bool value)
{
    return this->WriteGeneric(key, zString::FromBool(value));
}

bool zPrefServer::WriteVector3(const zString& key, const vector3& value)
{
    return this->WriteGeneric(key, zString::FromVector3(value));
}

bool zPrefServer::WriteVector4(const zString& key, const vector4& value)
{
    return this->WriteGeneric(key, zString::FromVector4(value));
}

zString zPrefServer::ReadString(const zString& key)
{
    return this->ReadGeneric(key);
}

int zPrefServer::ReadInt(const zString& key)
{
    return this->ReadGeneric(key).AsInt();
}

float zPrefServer::ReadFloat(const zString& key)
{
    return this->ReadGeneric(key).AsFloat();
}

bool zPrefServer::ReadBool(const zString& key)
{
    // Only the exact text "true" counts; a missing key or a text such as "1" reads as false.
    return this->ReadGeneric(key) == "true";
}

// The stored texts come from a file the user can edit: a value of the wrong shape is a
// logged miss, not a stop.
bool zPrefServer::ReadFloats(const zString& key, int count, float* values)
{
    const zString text = this->ReadGeneric(key);
    // A missing key and an empty stored text look the same here, and neither is logged.
    if (text.IsEmpty())
    {
        return false;
    }
    const zArray<zString> tokens = text.Tokenize(",");
    // "1,2" read with a count of 3 fails here before anything is written to values.
    if (tokens.Size() != count)
    {
        LogPrintf("zPrefServer: value '%s' of '%s' does not hold %d comma-separated numbers\n", text.Get(),
                  key.Get(), count);
        return false;
    }
    for (int i = 0; i < count; i++)
    {
        values[i] = tokens[i].AsFloat();
    }
    return true;
}

vector3 zPrefServer::ReadVector3(const zString& key)
{
    float v[3] = { 0.0f, 0.0f, 0.0f };
    if (!this->ReadFloats(key, 3, v))
    {
        // A zero vector also stands for a missing or malformed value; a caller that must tell them
        // apart can ask KeyExists first.
        return vector3(0.0f, 0.0f, 0.0f);
    }
    return vector3(v[0], v[1], v[2]);
}

vector4 zPrefServer::ReadVector4(const zString& key)
{
    float v[4] = { 0.0f, 0.0f, 0.0f, 0.0f };
    if (!this->ReadFloats(key, 4, v))
    {
        return vector4(0.0f, 0.0f, 0.0f, 0.0f);
    }
    return vector4(v[0], v[1], v[2], v[3]);
}
