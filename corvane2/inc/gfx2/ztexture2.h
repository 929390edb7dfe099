#pragma once
//------------------------------------------------------------------------------
//  zTexture2: the texture resource (script class "ztexture2"): its kind,
//  pixel format, size, mipmap count and usage, with the lock and save
//  operations the device class implements. It also holds the engine's name
//  tables of pixel formats and image file formats.
//------------------------------------------------------------------------------
#include <cstdint>

#include "resource/zresource.h"

class zTexture2 : public zResource
{
public:
    enum Type
    {
        TEXTURE_NOTYPE = 0,
        TEXTURE_PLAINSURFACE = 1,  // off-screen surface in system memory, no mipmaps
        TEXTURE_2D = 2,
        TEXTURE_3D = 3,
        TEXTURE_CUBE = 4,
    };

    // pixel formats; StringToFormat names them
    enum Format
    {
        NOFORMAT = 0,
        X8R8G8B8,
        A8R8G8B8,
        R5G6B5,
        A1R5G5B5,
        A4R4G4B4,
        P8,
        G16R16,
        DXT1,
        DXT2,
        DXT3,
        DXT4,
        DXT5,
        R16F,
        G16R16F,
        A16B16G16R16F,
        R32F,
        G32R32F,
        A32B32G32R32F,
        A8,
        NumFormats,
    };

    enum Usage
    {
        CreateEmpty = (1 << 0),        // made at a size and format, not from a file
        RenderTargetColor = (1 << 1),
        Dynamic = (1 << 2),            // re-created after a device reset
        Video = (1 << 3),              // shows a video player's frames
    };

    // image file formats (codes of the saved-image API)
    enum FileFormat
    {
        BMP = 0,
        JPG = 1,
        TGA = 2,
        PNG = 3,
        DDS = 4,
        PPM = 5,
        DIB = 6,
        HDR = 7,
        PFM = 8,
    };

    enum LockType
    {
        ReadOnly = 0,
        WriteOnly = 1,
    };

    // cube faces, numbered as the device numbers them
    enum CubeFace
    {
        PosX = 0,
        NegX,
        PosY,
        NegY,
        PosZ,
        NegZ,
    };

    // the result of a lock
    struct zLockInfo
    {
        void* surfPointer;  // first byte of the locked rectangle; valid until the unlock
        int surfPitch;      // bytes from one row to the next
    };

    // every field zero
    zTexture2();
    // unloads first
    ~zTexture2() override;

    //--- device operations (false / nothing here) ----------------------------------
    virtual bool Lock(int lockType, int mipLevel, zLockInfo& lockInfo);
    virtual void Unlock(int mipLevel);
    virtual bool LockCubeFace(int lockType, int face, int mipLevel, zLockInfo& lockInfo);
    virtual void UnlockCubeFace(int face, int mipLevel);
    virtual bool LockPlainSurface(int lockType, zLockInfo& lockInfo);
    virtual void UnlockPlainSurface();
    virtual bool SaveTextureToFile(const zString& filename, int fileFormat);

    //--- description -------------------------------------------------------------------
    void SetType(int t) { this->type = t; }
    int GetType() const { return this->type; }
    void SetFormat(int f) { this->format = f; }
    int GetFormat() const { return this->format; }
    void SetUsage(uint16_t u) { this->usage = u; }
    uint16_t GetUsage() const { return this->usage; }
    void SetWidth(uint16_t w) { this->width = w; }
    uint16_t GetWidth() const { return this->width; }
    void SetHeight(uint16_t h) { this->height = h; }
    uint16_t GetHeight() const { return this->height; }
    void SetDepth(uint16_t d) { this->depth = d; }
    uint16_t GetDepth() const { return this->depth; }
    void SetNumMipLevels(uint16_t n) { this->numMipLevels = n; }
    uint16_t GetNumMipLevels() const { return this->numMipLevels; }
    bool IsRenderTarget() const { return 0 != (this->usage & RenderTargetColor); }

    //--- name tables ---------------------------------------------------------------------
    // exact, case-sensitive; an unknown name is fatal
    static int StringToFormat(const char* str);
    // "jpg" is not accepted; an unknown name is fatal
    static int StringToFileFormat(const char* str);
    // "tga" is not produced; an unknown code is fatal
    static const char* FileFormatToString(int fileFormat);

private:
    int type;
    int format;
    uint16_t usage;
    uint16_t width;
    uint16_t height;
    uint16_t depth;
    uint16_t numMipLevels;
};
