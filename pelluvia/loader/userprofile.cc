#include "loader/userprofile.h"

#include "db2/server.h"
#include "file/zfile.h"
#include "file/zfileserver2.h"
#include "kernel/zlog.h"
#include "platform/sys/fileio.h"

FOUNDATION_IMPLEMENT_CLASS(Loader::UserProfile, "Loader::UserProfile", Foundation::RefCounted);

namespace Loader
{
zString UserProfile::VendorName;
zString UserProfile::AppName;
UserProfile* UserProfile::Current = 0;

namespace
{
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

UserProfile::UserProfile()
{
}

UserProfile::~UserProfile()
{
    if (Current == this)
    {
        Current = 0;
    }
}

//------------------------------------------------------------------------------
bool UserProfile::Load()
{
    if (!Db2::Server::IsValidFileName(this->name))
    {
        LogPrintf("UserProfile::Load(): '%s' is no valid profile name\n", this->name.Get());
        return false;
    }
    return this->LoadFile(this->GetProfileFilePath());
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
    this->stream.Close();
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
