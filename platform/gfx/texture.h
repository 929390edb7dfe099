#pragma once
//------------------------------------------------------------------------------
//  Textures (2D and cube) and surfaces.
//
//  A texture is a GL texture with its mip levels; locking a level gives a
//  copy in process memory (rows from the top, pitch as FormatPitch), and the
//  unlock uploads it unless the lock was read-only. Block-compressed levels
//  (DXT1/3/5) lock as rows of 4x4 blocks. Render-target and depth-stencil
//  textures are drawn into through their level-0 surface.
//
//  A surface is one level (of one cube face) of a texture, a stand-alone
//  render target or depth-stencil buffer (GL renderbuffer), or a plain
//  surface in process memory (Pool::SystemMem) that GetRenderTargetData and
//  UpdateSurface copy through.
//------------------------------------------------------------------------------
#include "platform/gfx/resource.h"

#include <vector>

namespace platform::gfx
{
class Surface;

class Texture : public Resource
{
public:
    // made by Device::CreateTexture / CreateCubeTexture
    Texture(Device* device, ResourceType type, int width, int height, int levels, uint32_t usage, Format format,
            Pool pool);
    ~Texture() override;

    ResourceType GetType() const { return this->type; }   // Texture or CubeTexture
    int GetLevelCount() const { return this->levels; }
    Format GetFormat() const { return this->format; }
    uint32_t GetUsage() const { return this->usage; }
    Result GetLevelDesc(int level, SurfaceDesc& desc) const;
    // owned by the texture, valid while it lives
    Surface* GetSurfaceLevel(int level);
    Surface* GetCubeMapSurface(CubeFace face, int level);

    // rect null: the whole level; flags: LockReadOnly, LockDiscard
    Result LockRect(int level, LockedRect& locked, const Rect* rect, uint32_t flags);
    Result UnlockRect(int level);
    Result LockCubeRect(CubeFace face, int level, LockedRect& locked, const Rect* rect, uint32_t flags);
    Result UnlockCubeRect(CubeFace face, int level);
    // rebuilds levels 1.. from level 0 (textures with UsageAutoGenMipMap do this on unlock)
    void GenerateMipSubLevels();

    //--- for GL code of this layer (effects, the device) ---
    // writes a rectangle of one level (block-aligned for DXT); bytes: its first row, rows pitch apart
    void WriteLevel(int face, int level, const Rect& rect, const uint8_t* bytes, int pitch);
    // the whole level, rows from the top, FormatPitch apart
    void ReadLevel(int face, int level, std::vector<uint8_t>& bytes) const;
    unsigned int GetGLName() const { return this->glName; }
    unsigned int GetGLTarget() const;
    int GetWidth(int level = 0) const;
    int GetHeight(int level = 0) const;
    int GetByteSize() const override;

private:
    // one locked (face, level): the process-memory copy and what it covers
    struct LockState
    {
        bool locked = false;
        bool readOnly = false;
        Rect rect;
        std::vector<uint8_t> bytes;
    };
    int Slot(int face, int level) const { return face * this->levels + level; }
    Result Lock(int face, int level, LockedRect& locked, const Rect* rect, uint32_t flags);
    Result Unlock(int face, int level);
    unsigned int FaceTarget(int face) const;

    ResourceType type;
    int width;
    int height;
    int levels;
    uint32_t usage;
    Format format;
    unsigned int glName = 0;
    std::vector<LockState> locks;        // one per face and level
    std::vector<Surface*> surfaces;      // owned; made when first asked for
};

class Surface : public Resource
{
public:
    enum class Kind
    {
        TextureLevel,   // a level of a texture; the texture owns the surface
        Renderbuffer,   // a render target or depth-stencil buffer of its own
        Memory,         // a plain surface in process memory
    };

    // a level of a texture (made by the texture)
    Surface(Texture* texture, int face, int level);
    // a stand-alone buffer or plain surface (made by the device)
    Surface(Device* device, Kind kind, int width, int height, Format format, int multiSample, bool lockable,
            Pool pool);
    ~Surface() override;

    Result GetDesc(SurfaceDesc& desc) const;
    // texture levels and memory surfaces lock; render targets only when made lockable
    Result LockRect(LockedRect& locked, const Rect* rect, uint32_t flags);
    Result UnlockRect();
    Kind GetKind() const { return this->kind; }
    // the texture of a TextureLevel surface, else null
    Texture* GetContainer() const { return this->texture; }
    int GetWidth() const { return this->width; }
    int GetHeight() const { return this->height; }
    Format GetFormat() const { return this->format; }
    int GetMultiSample() const { return this->multiSample; }
    int GetFace() const { return this->face; }
    int GetLevel() const { return this->level; }
    int GetByteSize() const override;

    //--- for GL code of this layer ---
    unsigned int GetGLRenderbuffer() const { return this->glRenderbuffer; }
    // the process-memory pixels of a Memory surface (rows from the top)
    uint8_t* GetMemory() { return this->memory.data(); }
    int GetMemoryPitch() const { return FormatPitch(this->format, this->width); }

private:
    Kind kind;
    Texture* texture = nullptr;  // not owned: the owner of a TextureLevel surface
    int face = 0;
    int level = 0;
    int width;
    int height;
    Format format;
    int multiSample = 0;
    bool lockable = false;
    bool locked = false;
    unsigned int glRenderbuffer = 0;
    std::vector<uint8_t> memory;       // Memory surfaces; read-back copy of a locked render target
};
}
