/*
 * Gives a texture resource its device objects: by decoding an image file, by creating an empty
 * texture, surface or render target, or by tying a video player to an empty texture. LoadResource
 * chooses from the usage bits first and the file extension second, and a missing or empty image
 * file is replaced by a white texture. baseTexture points to the same object as texture2D or
 * textureCube, so release needs no case by type. When the device is lost, render targets and
 * dynamic textures are unloaded and later loaded again, while the others stay.
 */
#include "gfx2/zd3d9texture.h"

#include <string>

#include "file/zfile.h"
#include "file/zfileserver2.h"
#include "gfx2/zd3d9server.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"
#include "platform/gfx/device.h"
#include "platform/gfx/imagefile.h"
#include "platform/gfx/system.h"
#include "platform/gfx/texture.h"
#include "video/zvideoplayer.h"
#include "video/zvideoserver.h"

z_implement_class(zd3d9texture, zD3D9Texture, "ztexture2", nullptr)

namespace gfx = platform::gfx;

namespace
{
const char* const FallbackTexture = "textures:system/white.dds";

struct FormatRow
{
    int engine;
    gfx::Format device;
};

// creating: engine format -> device format; reading back also takes the second column's
// extra formats (R8G8B8 and X1R5G5B5)
const FormatRow TextureFormatRows[] = {
    {zTexture2::X8R8G8B8, gfx::Format::X8R8G8B8},
    {zTexture2::A8R8G8B8, gfx::Format::A8R8G8B8},
    {zTexture2::R5G6B5, gfx::Format::R5G6B5},
    {zTexture2::A1R5G5B5, gfx::Format::A1R5G5B5},
    {zTexture2::A4R4G4B4, gfx::Format::A4R4G4B4},
    {zTexture2::P8, gfx::Format::P8},
    {zTexture2::G16R16, gfx::Format::G16R16},
    {zTexture2::DXT1, gfx::Format::DXT1},
    {zTexture2::DXT2, gfx::Format::DXT2},
    {zTexture2::DXT3, gfx::Format::DXT3},
    {zTexture2::DXT4, gfx::Format::DXT4},
    {zTexture2::DXT5, gfx::Format::DXT5},
    {zTexture2::R16F, gfx::Format::R16F},
    {zTexture2::G16R16F, gfx::Format::G16R16F},
    {zTexture2::A16B16G16R16F, gfx::Format::A16B16G16R16F},
    {zTexture2::R32F, gfx::Format::R32F},
    {zTexture2::G32R32F, gfx::Format::G32R32F},
    {zTexture2::A32B32G32R32F, gfx::Format::A32B32G32R32F},
};

// bytes per pixel times two (DXT1 has half a byte)
int DoubleBytesPerPixel(int format)
{
    static const int table[zTexture2::NumFormats] = {0, 8, 8, 4, 4, 4, 2, 8, 1, 2, 2, 2, 2, 4, 8, 16, 8, 16, 32, 0};
    // A format outside the table counts as 0, so GetByteSize reports 0 instead of reading past the
    // end.
    return (format >= 0 && format < zTexture2::NumFormats) ? table[format] : 0;
}

// opens the file, or the fallback with the same object; fatal when neither opens
void OpenOrFallback(zFile* file, const zString& name)
{
    // The fallback opens on the same object, so the caller goes on with file either way and is not
    // told which of the two it holds.
    if (!file->Open(name, "rb"))
    {
        LogPrintf("*** RESOURCE ERROR: couldn't load texture file '%s'!\n", name.Get());
        if (!file->Open(FallbackTexture, "rb"))
        {
            FatalError("zD3D9Texture::LoadD3DXFile(): Failed to open fallback texture '%s'!", FallbackTexture);
        }
    }
}
}

//------------------------------------------------------------------------------
zD3D9Texture::zD3D9Texture() :
    refGfxServer("/sys/servers/gfx"),
    baseTexture(nullptr),
    texture2D(nullptr),
    textureCube(nullptr),
    renderTargetSurface(nullptr),
    plainOffscreenSurface(nullptr)
{
}

zD3D9Texture::~zD3D9Texture()
{
    if (this->IsLoaded())
    {
        this->Unload();
    }
}

// Device objects are GL objects of the device's thread, so textures load where they draw.
bool zD3D9Texture::CanLoadAsync() const
{
    return false;
}

gfx::Format zD3D9Texture::FormatToDevice(int format)
{
    for (const FormatRow& row : TextureFormatRows)
    {
        if (row.engine == format)
        {
            return row.device;
        }
    }
    return gfx::Format::Unknown;
}

int zD3D9Texture::FormatFromDevice(gfx::Format format)
{
    if (format == gfx::Format::R8G8B8)
    {
        return X8R8G8B8;
    }
    if (format == gfx::Format::X1R5G5B5)
    {
        return R5G6B5;
    }
    for (const FormatRow& row : TextureFormatRows)
    {
        // P8 is left out when reading back and ends as NOFORMAT, which makes
        // QueryD3DTextureAttributes keep the format set before.
        if (row.device == format && row.engine != P8)
        {
            return row.engine;
        }
    }
    return NOFORMAT;
}

//------------------------------------------------------------------------------
bool zD3D9Texture::LoadResource()
{
    z_assert(!this->IsLoaded());
    const zString filename = this->GetFilename();
    bool success = false;
    // Usage is asked before the file name, render target first, so for these two kinds the name is
    // not opened as a file. They end as Empty because no pixels were loaded; images and videos end
    // as Valid, also when the white fallback stood in. When the result is false the state is left
    // as it was.
    if (this->GetUsage() & RenderTargetColor)
    {
        success = this->CreateRenderTarget();
        if (success)
        {
            this->SetState(Empty);
        }
        return success;
    }
    if (this->GetUsage() & CreateEmpty)
    {
        success = this->CreateEmptyTexture();
        if (success)
        {
            this->SetState(Empty);
        }
        return success;
    }
    const zString ext = filename.GetExtension();
    if (ext == "ogg")
    {
        success = this->LoadVideoTexture();
    }
    else if (ext == "dds" || ext == "jpg")
    {
        success = this->LoadD3DXFile();
    }
    else
    {
        LogPrintf("*** WARNING: zD3D9Texture::LoadResource(): only dds texture files supported (%s)!\n",
                  filename.Get());
    }
    if (success)
    {
        this->SetState(Valid);
    }
    return success;
}

bool zD3D9Texture::LoadD3DXFile()
{
    return this->LoadImageFile(this->GetFilename());
}

bool zD3D9Texture::LoadImageFile(const zString& filename)
{
    // Reads the whole file to memory, asks what kind of image it holds, then creates the 2D or
    // cube texture from the same bytes. The asserts demand that an earlier texture was released,
    // since its pointer would be overwritten. The nested call for the fallback meets them too, as
    // it comes before anything is created.
    z_assert(0 == this->baseTexture);
    z_assert(0 == this->texture2D);
    z_assert(0 == this->textureCube);
    gfx::Device* d3d9Dev = this->refGfxServer->GetD3D9Device();
    z_assert(d3d9Dev);

    zFile* file = zFileServer2::Instance()->NewFileObject();
    OpenOrFallback(file, filename);
    int fileSize = file->GetSize();
    // A file that opens but is empty is treated like a missing one: the same object is closed and
    // opened on the fallback, which must hold at least one byte.
    if (fileSize < 1)
    {
        file->Close();
        LogPrintf("*** RESOURCE ERROR: couldn't load texture file because file size is 0: '%s'!\n",
                  filename.Get());
        if (!file->Open(FallbackTexture, "rb"))
        {
            FatalError("zD3D9Texture::LoadD3DXFile(): Failed to open fallback texture '%s'!", FallbackTexture);
        }
        fileSize = file->GetSize();
        z_assert(fileSize > 0);
    }
    std::string buffer(size_t(fileSize), '\0');
    const int bytesRead = file->Read(buffer.data(), fileSize);
    z_assert(bytesRead == fileSize);
    file->Close();
    file->Release();

    gfx::ImageInfo info;
    std::string error;
    if (GetImageInfoFromMemory(buffer.data(), buffer.size(), info, error) != gfx::Result::Ok)
    {
        LogPrintf("zD3D9Texture: '%s': %s\n", filename.Get(), error.c_str());
        // DDS content is told by its first four bytes and not by the extension, so a file of 3
        // bytes counts as not DDS. Bad DDS content is fatal, other bad content is replaced. The
        // name test ends the recursion: if the fallback itself cannot be decoded, the nested call
        // goes on to FatalError instead of trying once more.
        const bool dds = 0 == buffer.compare(0, 4, "DDS ");
        if (!dds && filename != zString(FallbackTexture))
        {
            // an image file the decoder's checks refuse (a format the game's files never come
            // in, a header that claims more than the file holds) can come with a mod or a
            // damaged download: it shows as a missing file does instead of ending the game
            LogPrintf("*** RESOURCE ERROR: couldn't load texture file '%s'!\n", filename.Get());
            return this->LoadImageFile(FallbackTexture);
        }
        FatalError("zD3D9Texture::LoadD3DXFile(): Failed to obtain image info for file '%s'!", filename.Get());
    }
    // In Direct3D 9 terms, Default pool resources do not survive a device reset and Managed ones
    // do. That is why OnLost and OnRestored handle dynamic textures and pass over the rest.
    const bool dynamic = 0 != (this->GetUsage() & Dynamic);
    const uint32_t usage = dynamic ? gfx::UsageDynamic : gfx::UsageNone;
    const gfx::Pool pool = dynamic ? gfx::Pool::Default : gfx::Pool::Managed;
    if (info.resourceType == gfx::ResourceType::Texture)
    {
        if (CreateTextureFromMemory(d3d9Dev, buffer.data(), buffer.size(), usage, pool, &this->texture2D, error) !=
            gfx::Result::Ok)
        {
            LogPrintf("zD3D9Texture: '%s': %s\n", filename.Get(), error.c_str());
            FatalError("zD3D9Texture::LoadD3DXFile(): Failed to load 2D texture '%s'!", filename.Get());
        }
        this->SetType(TEXTURE_2D);
        this->baseTexture = this->texture2D;
    }
    else if (info.resourceType == gfx::ResourceType::CubeTexture)
    {
        if (CreateCubeTextureFromMemory(d3d9Dev, buffer.data(), buffer.size(), usage, pool, &this->textureCube,
                                        error) != gfx::Result::Ok)
        {
            LogPrintf("zD3D9Texture: '%s': %s\n", filename.Get(), error.c_str());
            FatalError("zD3D9Texture::LoadD3DXFile(): Failed to load cube texture '%s'!", filename.Get());
        }
        this->SetType(TEXTURE_CUBE);
        this->baseTexture = this->textureCube;
    }
    else
    {
        FatalError("zD3D9Texture::LoadD3DXFile(): Unsupported texture type (cube texture?) in file '%s'\n!",
                   filename.Get());
    }
    this->QueryD3DTextureAttributes();
    return true;
}

void zD3D9Texture::QueryD3DTextureAttributes()
{
    // Copies what the device made into the resource's own fields. Size and level count of a loaded
    // file become known here, and the values asked for in CreateEmptyTexture are replaced by the
    // actual ones. The type must be set beforehand, because it picks the pointer to ask.
    z_assert(this->GetType() != TEXTURE_NOTYPE);
    switch (this->GetType())
    {
    case TEXTURE_PLAINSURFACE:
        // Size and format stay as requested. With zero mip levels GetByteSize adds nothing for a
        // chain.
        this->SetDepth(1);
        this->SetNumMipLevels(0);
        break;
    case TEXTURE_2D:
    case TEXTURE_CUBE:
    {
        gfx::Texture* tex = this->GetType() == TEXTURE_2D ? this->texture2D : this->textureCube;
        if (this->GetType() == TEXTURE_2D)
        {
            z_assert(this->texture2D);
        }
        else
        {
            z_assert(this->textureCube);
        }
        gfx::SurfaceDesc desc;
        const gfx::Result hr = tex->GetLevelDesc(0, desc);
        if (this->GetType() == TEXTURE_2D)
        {
            z_assert2(hr == gfx::Result::Ok, "QueryD3DTextureAttributes() failed");
        }
        else
        {
            z_assert2(hr == gfx::Result::Ok, "GetLevelDesc() failed");
        }
        const int format = FormatFromDevice(desc.format);
        // Without an engine match the earlier format stays in place.
        if (format != NOFORMAT)
        {
            this->SetFormat(format);
        }
        this->SetWidth(uint16_t(desc.width));
        this->SetHeight(uint16_t(desc.height));
        this->SetDepth(1);
        this->SetNumMipLevels(uint16_t(tex->GetLevelCount()));
        break;
    }
    case TEXTURE_3D: FatalError("3D textures not implemented yet.\n");
    default: FatalError("zD3D9Texture: unknown texture type in QueryD3DTextureAttributes()");
    }
}

bool zD3D9Texture::CreateEmptyTexture()
{
    // Size, type and format have to be set beforehand, as LoadVideoTexture does, since no file
    // supplies them. Creation failures go to FatalError, so there is no false result.
    z_assert(this->GetWidth() > 0);
    z_assert(this->GetHeight() > 0);
    z_assert(this->GetType() != TEXTURE_NOTYPE);
    z_assert(this->GetFormat() != NOFORMAT);
    z_assert(0 == this->texture2D);
    z_assert(0 == this->textureCube);
    gfx::System* d3d9 = this->refGfxServer->GetD3D9();
    gfx::Device* d3d9Dev = this->refGfxServer->GetD3D9Device();
    z_assert(d3d9);
    z_assert(d3d9Dev);
    if (A8 == this->GetFormat())
    {
        // no device format to make an A8 texture in
        z_assert(false);
    }
    const gfx::Format format = FormatToDevice(this->GetFormat());
    const bool dynamic = 0 != (this->GetUsage() & Dynamic);
    const uint32_t usage = dynamic ? gfx::UsageDynamic : gfx::UsageNone;
    const gfx::Pool pool = dynamic ? gfx::Pool::Default : gfx::Pool::Managed;
    switch (this->GetType())
    {
    case TEXTURE_PLAINSURFACE:
        // The surface lies in system memory and is no texture, so baseTexture stays null and
        // SaveTextureToFile cannot be used on it.
        if (d3d9Dev->CreateOffscreenPlainSurface(this->GetWidth(), this->GetHeight(), format, gfx::Pool::SystemMem,
                                                 &this->plainOffscreenSurface) != gfx::Result::Ok)
        {
            FatalError("zD3D9Texture::CreateEmptyTexture(): Failed to create plain offscreen surface!\n");
        }
        break;
    case TEXTURE_2D:
        if (d3d9Dev->CreateTexture(this->GetWidth(), this->GetHeight(), 1, usage, format, pool, &this->texture2D) !=
            gfx::Result::Ok)
        {
            FatalError("zD3D9Texture::CreateEmptyTexture(): Failed to create 2D texture!\n");
        }
        this->baseTexture = this->texture2D;
        z_assert2(this->baseTexture, "QueryInterface(IID_IDirect3DBaseTexture9)");
        break;
    case TEXTURE_CUBE:
        // Cube faces are square and just the width is passed on, so a differing height would be
        // lost.
        z_assert(this->GetWidth() == this->GetHeight());
        if (d3d9Dev->CreateCubeTexture(this->GetWidth(), 1, usage, format, pool, &this->textureCube) != gfx::Result::Ok)
        {
            FatalError("zD3D9Texture::CreateEmptyTexture(): Failed to create cube texture!\n");
        }
        this->baseTexture = this->textureCube;
        z_assert2(this->baseTexture, "QueryInterface(IID_IDirect3DBaseTexture9) failed");
        break;
    default: FatalError("zD3D9Texture::CreateEmptyTexture(): Unsupported texture type (cube texture?!\n");
    }
    this->QueryD3DTextureAttributes();
    return true;
}

bool zD3D9Texture::CheckRenderTargetFormat(gfx::System* d3d9, gfx::Device* d3d9Device, uint32_t usage,
                                           gfx::Format format)
{
    z_assert(d3d9);
    z_assert(d3d9Device);
    gfx::DisplayMode mode;
    const int adapter = zD3D9Server::Instance()->GetAdapter();
    // Direct3D 9 judges a format in combination with the adapter's display format, so the current
    // mode is fetched for the check.
    z_assert2(d3d9->GetAdapterDisplayMode(adapter, mode) == gfx::Result::Ok, "GetDisplayMode() failed");
    return d3d9->CheckDeviceFormat(adapter, gfx::DeviceType::Hal, mode.format, usage, gfx::ResourceType::Surface,
                                   format) == gfx::Result::Ok;
}

bool zD3D9Texture::CreateRenderTarget()
{
    z_assert(this->GetWidth() > 0);
    z_assert(this->GetHeight() > 0);
    z_assert(0 == this->texture2D);
    z_assert(this->IsRenderTarget());
    gfx::System* d3d9 = this->refGfxServer->GetD3D9();
    gfx::Device* d3d9Dev = this->refGfxServer->GetD3D9Device();
    z_assert(d3d9);
    z_assert(d3d9Dev);
    // Compressed, palette and A8 formats are not accepted as targets and end in FatalError before
    // the device is asked.
    switch (this->GetFormat())
    {
    case X8R8G8B8:
    case A8R8G8B8:
    case R5G6B5:
    case A1R5G5B5:
    case A4R4G4B4:
    case G16R16:
    case R16F:
    case G16R16F:
    case A16B16G16R16F:
    case R32F:
    case G32R32F:
    case A32B32G32R32F: break;
    default: FatalError("zD3D9Texture: invalid render target pixel format!\n");
    }
    const gfx::Format format = FormatToDevice(this->GetFormat());
    if (!CheckRenderTargetFormat(d3d9, d3d9Dev, gfx::UsageRenderTarget, format))
    {
        FatalError("zD3D9Texture: Could not create render target surface!\n");
    }
    // the size comes from content (a render path's targets): one the device cannot hold is
    // refused with the reason, not taken for a broken invariant
    const gfx::Caps& caps = this->refGfxServer->GetCaps();
    // The limit itself is allowed: with a maximum of 4096 x 4096 a target of that size is created,
    // while 4097 x 16 is refused. LoadResource hands the false on and sets no state.
    if ((this->GetWidth() > caps.maxTextureWidth) || (this->GetHeight() > caps.maxTextureHeight))
    {
        LogPrintf("zD3D9Texture: render target '%s' of %d x %d is larger than the device's %d x %d\n",
                  this->GetName(), this->GetWidth(), this->GetHeight(), caps.maxTextureWidth, caps.maxTextureHeight);
        return false;
    }
    // Render targets go to the Default pool, so OnRestored has to create them again after a lost
    // device.
    const gfx::Result hr = d3d9Dev->CreateTexture(this->GetWidth(), this->GetHeight(), 1, gfx::UsageRenderTarget,
                                                  format, gfx::Pool::Default, &this->texture2D);
    z_assert2(hr == gfx::Result::Ok, "CreateTexture() failed in zD3D9Texture::CreateRenderTarget()");
    z_assert(this->texture2D);
    this->baseTexture = this->texture2D;
    z_assert2(this->baseTexture, "QueryInterface(IID_IDirect3DBaseTexture9) failed");
    // Level 0 of the same texture is what gets drawn to, so a shader that samples baseTexture sees
    // the result without a copy.
    this->renderTargetSurface = this->texture2D->GetSurfaceLevel(0);
    z_assert2(this->renderTargetSurface, "GetSurfaceLevel() failed");
    this->SetType(TEXTURE_2D);
    return true;
}

bool zD3D9Texture::LoadVideoTexture()
{
    const bool Singleton = zVideoServer::HasInstance();
    z_assert(Singleton);
    zVideoServer* videoServer = zVideoServer::Instance();
    zVideoPlayer* player = videoServer->NewVideoPlayer(this->GetFilename().Get());
    // The player is opened before the texture is made, because the texture takes its size from the
    // picture. The reference is kept so that UnloadResource can delete the player later.
    this->videoPlayer.set(player);
    player->SetTexture(this);
    player->Open();
    if (player->GetWidth() <= 0 || player->GetHeight() <= 0)
    {
        // a missing file, or one without a video stream, has no picture to show: like a
        // missing image it shows the white fallback
        this->videoPlayer.set(nullptr);
        videoServer->DeleteVideoPlayer(player);
        LogPrintf("*** RESOURCE ERROR: couldn't load texture file '%s'!\n", this->GetFilename().Get());
        return this->LoadImageFile(FallbackTexture);
    }
    this->SetWidth(uint16_t(player->GetWidth()));
    this->SetHeight(uint16_t(player->GetHeight()));
    this->SetFormat(A8R8G8B8);
    this->SetType(TEXTURE_2D);
    // Dynamic makes OnLost and OnRestored rebuild the texture, player included, and Video tells
    // UnloadResource to delete the player. Both have to be set before CreateEmptyTexture, which
    // picks the pool by usage.
    this->SetUsage(Dynamic | Video);
    return this->CreateEmptyTexture();
}

//------------------------------------------------------------------------------
void zD3D9Texture::ReleaseDeviceObjects()
{
    // baseTexture is a second pointer to the texture2D or textureCube object, not a second
    // reference, so one Release is right and another through texture2D would be too many. Objects
    // that were not created are skipped, and clearing the pointers lets the asserts of the next
    // load hold.
    this->renderTargetSurface = nullptr;
    if (this->baseTexture)
    {
        this->baseTexture->Release();
    }
    this->baseTexture = nullptr;
    this->texture2D = nullptr;
    this->textureCube = nullptr;
    if (this->plainOffscreenSurface)
    {
        this->plainOffscreenSurface->Release();
    }
    this->plainOffscreenSurface = nullptr;
}

void zD3D9Texture::UnloadResource()
{
    z_assert(this->IsLoaded());
    z_assert(this->refGfxServer->GetD3D9Device());
    if (this->GetUsage() & RenderTargetColor)
    {
        // The server may still hold this texture in one or more slots, so these are emptied before
        // the surface goes. Slots that hold another target are left alone.
        for (int i = 0; i < zGfxServer2::MaxRenderTargets; i++)
        {
            if (this->refGfxServer->GetRenderTarget(i) == this)
            {
                this->refGfxServer->SetRenderTarget(i, nullptr);
            }
        }
    }
    this->ReleaseDeviceObjects();
    if ((this->GetUsage() & Video) && this->videoPlayer.isvalid())
    {
        zVideoPlayer* player = this->videoPlayer.get();
        // Cleared before the player is deleted, so that the reference does not point to a deleted
        // object.
        this->videoPlayer.set(nullptr);
        zVideoServer::Instance()->DeleteVideoPlayer(player);
    }
    this->SetState(Unloaded);
}

void zD3D9Texture::OnLost()
{
    // Textures in the Managed pool need nothing here and keep their state. The others are unloaded
    // in full, render target slots and video player too, and then Lost replaces the Unloaded that
    // UnloadResource has set.
    if (this->GetUsage() & (RenderTargetColor | Dynamic))
    {
        this->UnloadResource();
        this->SetState(Lost);
    }
}

void zD3D9Texture::OnRestored()
{
    if (this->GetUsage() & (RenderTargetColor | Dynamic))
    {
        // LoadResource asserts that the texture is not loaded, so Lost gives way to Unloaded
        // first. Loading then takes the usual path: a video gets a new player, and a render target
        // is created from the width and height still stored here.
        this->SetState(Unloaded);
        this->LoadResource();
        this->SetState((this->GetUsage() & CreateEmpty) ? Empty : Valid);
    }
}

int zD3D9Texture::GetByteSize()
{
    if (Unloaded == this->GetState())
    {
        return 0;
    }
    int p = this->GetWidth() * this->GetHeight();
    if (this->GetType() == TEXTURE_3D)
    {
        p *= this->GetDepth();
    }
    else if (this->GetType() == TEXTURE_CUBE)
    {
        p *= 6;
    }
    // A full chain of halved levels adds 1/4 + 1/16 + ... = 1/3 to a flat or cube texture and 1/8
    // + 1/64 + ... = 1/7 to a volume. A 256 x 256 texture has 65536 pixels and gets 21845 more,
    // 87381 in all.
    if (this->GetNumMipLevels() > 1)
    {
        p += (this->GetType() == TEXTURE_2D || this->GetType() == TEXTURE_CUBE) ? p / 3 : p / 7;
    }
    // The table holds doubled bytes, so halving comes last to keep half bytes in the sum: with an
    // entry of 8 those 87381 pixels make 349524 bytes, with an entry of 1 they make 43690.
    return p * DoubleBytesPerPixel(this->GetFormat()) / 2;
}

//------------------------------------------------------------------------------
bool zD3D9Texture::Lock(int lockType, int mipLevel, zLockInfo& lockInfo)
{
    // The object's own lock covers just this call and is given back before returning. The pixels
    // stay locked until Unlock, so it does not keep other threads away from them. On failure
    // lockInfo is not touched, and the caller must check the result first. The null rectangle
    // means the whole level, and rows lie surfPitch bytes apart, which can be more than the width
    // times the pixel size.
    this->zRoot::Lock();
    z_assert(this->GetType() == TEXTURE_2D);
    z_assert(this->texture2D);
    gfx::LockedRect locked;
    const uint32_t lockFlags = lockType == ReadOnly ? gfx::LockReadOnly : gfx::LockNone;
    bool ok = this->texture2D->LockRect(mipLevel, locked, nullptr, lockFlags) == gfx::Result::Ok;
    if (ok)
    {
        lockInfo.surfPointer = locked.bits;
        lockInfo.surfPitch = locked.pitch;
    }
    this->zRoot::Unlock();
    return ok;
}

void zD3D9Texture::Unlock(int mipLevel)
{
    // mipLevel has to be the one given to Lock; a refused unlock trips the assert.
    this->zRoot::Lock();
    z_assert(this->GetType() == TEXTURE_2D);
    z_assert(this->texture2D);
    z_assert2(this->texture2D->UnlockRect(mipLevel) == gfx::Result::Ok, "UnlockRect() on 2d texture failed");
    this->zRoot::Unlock();
}

bool zD3D9Texture::LockCubeFace(int lockType, int face, int mipLevel, zLockInfo& lockInfo)
{
    // Works like Lock for one face of a cube. face is cast straight to gfx::CubeFace, so callers
    // must use that numbering, and a face and level locked here are unlocked with the same pair.
    this->zRoot::Lock();
    z_assert(this->GetType() == TEXTURE_CUBE);
    z_assert(this->textureCube);
    gfx::LockedRect locked;
    const uint32_t lockFlags = lockType == ReadOnly ? gfx::LockReadOnly : gfx::LockNone;
    bool ok =
        this->textureCube->LockCubeRect(gfx::CubeFace(face), mipLevel, locked, nullptr, lockFlags) == gfx::Result::Ok;
    if (ok)
    {
        lockInfo.surfPointer = locked.bits;
        lockInfo.surfPitch = locked.pitch;
    }
    this->zRoot::Unlock();
    return ok;
}

void zD3D9Texture::UnlockCubeFace(int face, int mipLevel)
{
    this->zRoot::Lock();
    z_assert(this->GetType() == TEXTURE_CUBE);
    z_assert(this->textureCube);
    z_assert2(this->textureCube->UnlockCubeRect(gfx::CubeFace(face), mipLevel) == gfx::Result::Ok,
              "UnlockRect() on cube surface failed");
    this->zRoot::Unlock();
}

bool zD3D9Texture::LockPlainSurface(int lockType, zLockInfo& lockInfo)
{
    // A plain surface has a single level, hence no level argument. As in the other lock methods,
    // ReadOnly is the one type passed on as a flag; other values lock with LockNone.
    this->zRoot::Lock();
    z_assert(this->GetType() == TEXTURE_PLAINSURFACE);
    z_assert(this->plainOffscreenSurface);
    gfx::LockedRect locked;
    const uint32_t lockFlags = lockType == ReadOnly ? gfx::LockReadOnly : gfx::LockNone;
    bool ok = this->plainOffscreenSurface->LockRect(locked, nullptr, lockFlags) == gfx::Result::Ok;
    if (ok)
    {
        lockInfo.surfPointer = locked.bits;
        lockInfo.surfPitch = locked.pitch;
    }
    this->zRoot::Unlock();
    return ok;
}

void zD3D9Texture::UnlockPlainSurface()
{
    this->zRoot::Lock();
    z_assert(this->GetType() == TEXTURE_PLAINSURFACE);
    z_assert(this->plainOffscreenSurface);
    z_assert2(this->plainOffscreenSurface->UnlockRect() == gfx::Result::Ok,
              "UnlockRect() on plain offscreen surface failed");
    this->zRoot::Unlock();
}

bool zD3D9Texture::SaveTextureToFile(const zString& filename, int fileFormat)
{
    z_assert(baseTexture);
    z_assert(filename.IsValid());
    // The platform layer writes the file itself and not through a zFile, so the name goes through
    // the file server's path mangling first.
    const zString path = zFileServer2::Instance()->ManglePath(filename);
    // Codes from 0 to 8 are cast as they are, so the engine's file formats and
    // gfx::ImageFileFormat must keep the same numbering. Others, such as -1 or 9, become JPG.
    const int code = (fileFormat >= 0 && fileFormat <= 8) ? fileFormat : int(JPG);
    std::string error;
    const gfx::Result hr = gfx::SaveTextureToFile(path.Get(), gfx::ImageFileFormat(code), this->baseTexture, error);
    if (hr != gfx::Result::Ok)
    {
        // a file that cannot be written (a missing folder, a full disk) is the caller's to
        // report, as with screenshots; the texture itself is fine
        LogPrintf("zD3D9Texture: saving '%s': %s\n", path.Get(), error.c_str());
        return false;
    }
    return true;
}
