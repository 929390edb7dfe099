#pragma once
//------------------------------------------------------------------------------
//  zD3D9Texture: the texture of the graphics device (script class
//  "zd3d9texture"): textures from DDS and image files, empty textures and
//  plain surfaces of a size and format, colour render targets; locking,
//  saving, and the device-loss protocol.
//
//  Rules:
//  - A missing or empty file is logged and replaced by the white fallback
//    "textures:system/white.dds"; the texture keeps its own name.
//  - Device objects: baseTexture owns the device texture; texture2D and
//    textureCube are the same object seen by kind. renderTargetSurface is
//    owned by that texture; plainOffscreenSurface is owned here.
//  - Render targets and dynamic textures die with the device (Lost) and are
//    made again on the reset; the others survive it.
//  - A texture named "*.ogg" shows a video: a player of the video server
//    writes each frame into it (locked for writing) from the server's
//    Trigger. A video file without a picture loads the white fallback.
//------------------------------------------------------------------------------
#include "gfx2/ztexture2.h"
#include "kernel/zassert.h"
#include "kernel/zref.h"
#include "video/zvideoplayer.h"

namespace platform::gfx
{
class Device;
class Surface;
class System;
class Texture;
enum class Format;
}
class zD3D9Server;

class zD3D9Texture : public zTexture2
{
public:
    zD3D9Texture();
    // unloads first
    ~zD3D9Texture() override;

    //--- resource -----------------------------------------------------------------
    bool CanLoadAsync() const override;
    int GetByteSize() override;
    bool LoadResource() override;
    void UnloadResource() override;
    void OnLost() override;
    void OnRestored() override;

    //--- locking and saving ----------------------------------------------------------
    bool Lock(int lockType, int mipLevel, zLockInfo& lockInfo) override;
    void Unlock(int mipLevel) override;
    bool LockCubeFace(int lockType, int face, int mipLevel, zLockInfo& lockInfo) override;
    void UnlockCubeFace(int face, int mipLevel) override;
    bool LockPlainSurface(int lockType, zLockInfo& lockInfo) override;
    void UnlockPlainSurface() override;
    bool SaveTextureToFile(const zString& filename, int fileFormat) override;

    //--- device objects (valid while loaded; owned by the texture) --------------------------
    platform::gfx::Texture* GetBaseTexture();
    platform::gfx::Texture* GetTexture2D();
    platform::gfx::Texture* GetTexture();
    // level 0 of a render target
    platform::gfx::Surface* GetSurface();
    platform::gfx::Surface* GetPlainSurface();

    //--- steps of loading -------------------------------------------------------------
    bool LoadD3DXFile();
    bool CreateEmptyTexture();
    bool CreateRenderTarget();
    static bool CheckRenderTargetFormat(platform::gfx::System* d3d9, platform::gfx::Device* d3d9Device,
                                        uint32_t usage, platform::gfx::Format format);
    // reads type, format, size and levels back from the device objects
    void QueryD3DTextureAttributes();
    // a player of the video server for the file; the texture gets the video's size
    bool LoadVideoTexture();
    // the player of a video texture, null otherwise; owned by the video server, deleted on unloading
    zVideoPlayer* GetVideoPlayer() const { return this->videoPlayer.get_unsafe(); }

    //--- format tables -----------------------------------------------------------------
    // the device format an engine format is made in (Unknown for none)
    static platform::gfx::Format FormatToDevice(int format);
    // the engine format of a device format, or NOFORMAT when it has none
    static int FormatFromDevice(platform::gfx::Format format);

private:
    // releases every device object and clears the pointers
    void ReleaseDeviceObjects();
    // loads the image file of that name (the white fallback when it is missing or empty)
    bool LoadImageFile(const zString& filename);

    zAutoRef<zD3D9Server> refGfxServer;           // "/sys/servers/gfx"
    platform::gfx::Texture* baseTexture;           // owned
    platform::gfx::Texture* texture2D;             // = baseTexture for TEXTURE_2D
    platform::gfx::Texture* textureCube;           // = baseTexture for TEXTURE_CUBE
    platform::gfx::Surface* renderTargetSurface;   // owned by baseTexture
    platform::gfx::Surface* plainOffscreenSurface; // owned
    // for Video textures: owned by the video server, which may delete it first when it closes
    zRef<zVideoPlayer> videoPlayer;
};

//------------------------------------------------------------------------------
inline platform::gfx::Texture* zD3D9Texture::GetBaseTexture()
{
    z_assert(this->IsLoaded());
    return this->baseTexture;
}

inline platform::gfx::Texture* zD3D9Texture::GetTexture2D()
{
    z_assert(this->IsLoaded());
    return this->texture2D;
}

inline platform::gfx::Texture* zD3D9Texture::GetTexture()
{
    z_assert(this->IsLoaded());
    return this->baseTexture;
}

inline platform::gfx::Surface* zD3D9Texture::GetSurface()
{
    z_assert(this->IsLoaded());
    return this->renderTargetSurface;
}

inline platform::gfx::Surface* zD3D9Texture::GetPlainSurface()
{
    z_assert(this->IsLoaded());
    return this->plainOffscreenSurface;
}
