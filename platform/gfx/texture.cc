/*
 * Keeps textures and surfaces in GL objects and gives callers access to their pixels through a
 * lock and unlock pair. Locking a texture level copies it into CPU memory and returns a pointer
 * into that copy; unlocking uploads the locked rectangle, unless the lock was read-only, and frees
 * the copy. A Surface is either a view of one texture level, which forwards its locks to the
 * texture, or has a renderbuffer or plain memory of its own. Texture work binds on unit 0 and then
 * reports this to the device through OnTextureUnitTouched.
 */
#include "platform/gfx/texture.h"

#include "platform/gfx/device.h"
#include "platform/gfx/glinternal.h"

#include <algorithm>
#include <cstring>

namespace platform::gfx
{
namespace
{
// Counts the halvings of the larger side down to 1, plus the top level: 256 x 64 has 9 levels, 5 x
// 3 has 3 (5, 2, 1).
int FullChain(int width, int height)
{
    int levels = 1;
    int size = std::max(width, height);
    while (size > 1)
    {
        size >>= 1;
        levels++;
    }
    return levels;
}

// The shorter side reaches 1 first and stays there: level 7 of 256 x 64 is 2 x 1, not 2 x 0.
int LevelSize(int size, int level)
{
    return std::max(1, size >> level);
}

// Meant for uncompressed formats; WriteLevel uses it to turn a pitch in bytes into one in pixels
// after its compressed path has returned.
int BytesPerPixel(Format f)
{
    return FormatBitsPerPixel(f) / 8;
}
}

//------------------------------------------------------------------------------
Texture::Texture(Device* device, ResourceType type, int width, int height, int levels, uint32_t usage,
                 Format format, Pool pool) :
    Resource(device, pool),
    type(type),
    width(width),
    height(height),
    levels(levels > 0 ? std::min(levels, FullChain(width, height)) : FullChain(width, height)),
    usage(usage),
    format(format)
{
    // From here on use this->levels: the parameter may be 0 (full chain) or larger than the chain,
    // while the member holds the clamped count. Both vectors have one entry for each face and
    // level, and the surfaces stay null until somebody asks for one.
    const int faces = (type == ResourceType::CubeTexture) ? 6 : 1;
    this->locks.resize(size_t(faces * this->levels));
    this->surfaces.resize(size_t(faces * this->levels), nullptr);

    const GLFormat gl = ToGLFormat(format);
    const GLenum target = this->GetGLTarget();
    glGenTextures(1, &this->glName);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(target, this->glName);
    device->OnTextureUnitTouched();
    glTexParameteri(target, GL_TEXTURE_BASE_LEVEL, 0);
    // The last level is an inclusive index. GL's default is far higher, and a mipmapped texture
    // lacking levels up to its maximum is incomplete and does not sample properly.
    glTexParameteri(target, GL_TEXTURE_MAX_LEVEL, this->levels - 1);
    glTexParameteriv(target, GL_TEXTURE_SWIZZLE_RGBA, gl.swizzle);
    std::vector<uint8_t> zeros;
    // Storage for every face and level is defined now, since the later uploads are sub-image
    // calls, which need an existing image.
    for (int face = 0; face < faces; face++)
    {
        for (int level = 0; level < this->levels; level++)
        {
            const int w = LevelSize(width, level);
            const int h = LevelSize(height, level);
            if (IsCompressedFormat(format))
            {
                // The compressed call is given a zeroed block of exactly the level's size; the
                // uncompressed one below gets null, which reserves storage without setting its
                // contents.
                const size_t size = size_t(FormatPitch(format, w)) * size_t(FormatRows(format, h));
                zeros.assign(size, 0);
                glCompressedTexImage2D(this->FaceTarget(face), level, gl.internalFormat, w, h, 0, GLsizei(size),
                                       zeros.data());
            }
            else
            {
                glTexImage2D(this->FaceTarget(face), level, GLint(gl.internalFormat), w, h, 0, gl.format, gl.type,
                             nullptr);
            }
        }
    }
}

Texture::~Texture()
{
    // The device must let go of the texture and its surfaces before they are deleted. The texture
    // owns the surfaces, so pointers handed out by GetSurfaceLevel and GetCubeMapSurface end here
    // as well.
    this->device->Unbind(this);
    for (Surface* s : this->surfaces)
    {
        if (s)
        {
            this->device->Unbind(s);
            delete s;
        }
    }
    // GL deletes names in the current context, so the device's own must be current first.
    this->device->MakeCurrent();
    glDeleteTextures(1, &this->glName);
}

unsigned int Texture::GetGLTarget() const
{
    return this->type == ResourceType::CubeTexture ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
}

// A cube map is bound as a whole through GetGLTarget, but its images are defined, written and read
// through one target per face.
unsigned int Texture::FaceTarget(int face) const
{
    return this->type == ResourceType::CubeTexture ? ToGLCubeFace(face) : GL_TEXTURE_2D;
}

int Texture::GetWidth(int level) const
{
    return LevelSize(this->width, level);
}

int Texture::GetHeight(int level) const
{
    return LevelSize(this->height, level);
}

// Sums the whole mip chain, then multiplies by the faces. A 4 x 4 texture with three levels and 4
// bytes a pixel, rows unpadded, takes 64 + 16 + 4 = 84 bytes, as a cube 504.
int Texture::GetByteSize() const
{
    int size = 0;
    for (int level = 0; level < this->levels; level++)
    {
        size += FormatPitch(this->format, this->GetWidth(level)) * FormatRows(this->format, this->GetHeight(level));
    }
    return size * (this->type == ResourceType::CubeTexture ? 6 : 1);
}

Result Texture::GetLevelDesc(int level, SurfaceDesc& desc) const
{
    // On a bad level desc is left as the caller passed it.
    if (level < 0 || level >= this->levels)
    {
        return Result::InvalidCall;
    }
    desc = SurfaceDesc();
    desc.format = this->format;
    desc.type = ResourceType::Surface;
    desc.usage = this->usage;
    desc.pool = this->pool;
    desc.width = this->GetWidth(level);
    desc.height = this->GetHeight(level);
    return Result::Ok;
}

Surface* Texture::GetSurfaceLevel(int level)
{
    if (this->type != ResourceType::Texture || level < 0 || level >= this->levels)
    {
        return nullptr;
    }
    // A reference to the slot, so the new surface is stored in the vector and later calls for this
    // level return the same pointer.
    Surface*& s = this->surfaces[size_t(this->Slot(0, level))];
    if (!s)
    {
        s = new Surface(this, 0, level);
    }
    return s;
}

Surface* Texture::GetCubeMapSurface(CubeFace face, int level)
{
    const int f = int(face);
    // The face is checked as a number because a cast can put values outside the six faces into a
    // CubeFace, and Slot's result indexes the vector.
    if (this->type != ResourceType::CubeTexture || f < 0 || f > 5 || level < 0 || level >= this->levels)
    {
        return nullptr;
    }
    Surface*& s = this->surfaces[size_t(this->Slot(f, level))];
    if (!s)
    {
        s = new Surface(this, f, level);
    }
    return s;
}

//------------------------------------------------------------------------------
Result Texture::LockRect(int level, LockedRect& locked, const Rect* rect, uint32_t flags)
{
    // Cube textures are refused, so that a caller who names no face does not end up with face 0.
    if (this->type != ResourceType::Texture)
    {
        return Result::InvalidCall;
    }
    return this->Lock(0, level, locked, rect, flags);
}

Result Texture::UnlockRect(int level)
{
    if (this->type != ResourceType::Texture)
    {
        return Result::InvalidCall;
    }
    return this->Unlock(0, level);
}

Result Texture::LockCubeRect(CubeFace face, int level, LockedRect& locked, const Rect* rect, uint32_t flags)
{
    if (this->type != ResourceType::CubeTexture || int(face) < 0 || int(face) > 5)
    {
        return Result::InvalidCall;
    }
    return this->Lock(int(face), level, locked, rect, flags);
}

Result Texture::UnlockCubeRect(CubeFace face, int level)
{
    if (this->type != ResourceType::CubeTexture || int(face) < 0 || int(face) > 5)
    {
        return Result::InvalidCall;
    }
    return this->Unlock(int(face), level);
}

Result Texture::Lock(int face, int level, LockedRect& locked, const Rect* rect, uint32_t flags)
{
    // Cleared before the checks, so a failed lock never leaves an old pointer or pitch in the
    // caller's structure.
    locked = LockedRect();
    if (level < 0 || level >= this->levels || IsDepthFormat(this->format))
    {
        return Result::InvalidCall;
    }
    LockState& state = this->locks[size_t(this->Slot(face, level))];
    // One lock at a time for each face and level; others can be locked meanwhile, since each has
    // its own state and copy.
    if (state.locked)
    {
        return Result::InvalidCall;
    }
    const int w = this->GetWidth(level);
    const int h = this->GetHeight(level);
    Rect r{0, 0, w, h};
    if (rect)
    {
        r = *rect;
    }
    // Empty and inverted rectangles fail too, not only those reaching outside the level.
    if (r.left < 0 || r.top < 0 || r.right > w || r.bottom > h || r.right <= r.left || r.bottom <= r.top)
    {
        return Result::InvalidCall;
    }
    // Compressed data can be addressed only in whole 4 x 4 blocks. A right or bottom edge may be
    // off the grid only where it is the level's edge: in a level 10 wide, right = 10 passes and
    // right = 6 fails.
    if (IsCompressedFormat(this->format) &&
        ((r.left % 4) || (r.top % 4) || ((r.right % 4) && r.right != w) || ((r.bottom % 4) && r.bottom != h)))
    {
        return Result::InvalidCall;
    }
    const int pitch = FormatPitch(this->format, w);
    // Discarding skips the read back from GL. Pixels of the rectangle the caller does not fill are
    // then uploaded as zeros, while those outside it keep their GL contents.
    if (flags & LockDiscard)
    {
        state.bytes.assign(size_t(pitch) * size_t(FormatRows(this->format, h)), 0);
    }
    else
    {
        // The old pixels are needed even by a caller who only writes, because Unlock uploads the
        // full rectangle, touched or not.
        this->ReadLevel(face, level, state.bytes);
    }
    // Set after the last check, so a refused lock leaves the level free. Unlock takes the
    // rectangle and the read-only choice from here.
    state.locked = true;
    state.readOnly = (flags & LockReadOnly) != 0;
    state.rect = r;
    locked.pitch = pitch;
    // Points at the rectangle's first pixel or block, but rows are a whole level's pitch apart.
    // For compressed formats FormatRows turns the pixel row into a row of blocks: top = 8 skips
    // two.
    locked.bits = state.bytes.data() + size_t(FormatRows(this->format, r.top)) * size_t(pitch) +
                  size_t(FormatPitch(this->format, r.left));
    return Result::Ok;
}

Result Texture::Unlock(int face, int level)
{
    if (level < 0 || level >= this->levels)
    {
        return Result::InvalidCall;
    }
    LockState& state = this->locks[size_t(this->Slot(face, level))];
    if (!state.locked)
    {
        return Result::InvalidCall;
    }
    // After a read-only lock nothing is uploaded, so changes made to the copy are lost.
    if (!state.readOnly)
    {
        const int pitch = FormatPitch(this->format, this->GetWidth(level));
        // The same address Lock returned, worked out again from the stored rectangle.
        const uint8_t* first = state.bytes.data() + size_t(FormatRows(this->format, state.rect.top)) * size_t(pitch) +
                               size_t(FormatPitch(this->format, state.rect.left));
        this->WriteLevel(face, level, state.rect, first, pitch);
        // Only a write to the top level rebuilds the chain; it replaces what was written to the
        // lower levels by hand.
        if (level == 0 && (this->usage & UsageAutoGenMipMap))
        {
            this->GenerateMipSubLevels();
        }
    }
    // The pointer given out by Lock is invalid from here. Clearing alone would keep the vector's
    // capacity, hence the request to shrink it.
    state.locked = false;
    state.bytes.clear();
    state.bytes.shrink_to_fit();
    return Result::Ok;
}

void Texture::GenerateMipSubLevels()
{
    // Does nothing with a single level, or for compressed and depth formats, whose lower levels
    // stay as they are.
    if (this->levels < 2 || IsCompressedFormat(this->format) || IsDepthFormat(this->format))
    {
        return;
    }
    this->device->MakeCurrent();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(this->GetGLTarget(), this->glName);
    this->device->OnTextureUnitTouched();
    glGenerateMipmap(this->GetGLTarget());
}

//------------------------------------------------------------------------------
void Texture::WriteLevel(int face, int level, const Rect& rect, const uint8_t* bytes, int pitch)
{
    // The bytes start at the rectangle's own first pixel, not the level's, and pitch is the
    // distance between source rows.
    this->device->MakeCurrent();
    const GLFormat gl = ToGLFormat(this->format);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(this->GetGLTarget(), this->glName);
    this->device->OnTextureUnitTouched();
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    if (IsCompressedFormat(this->format))
    {
        // GL takes the rows of blocks packed together
        const int rowBytes = FormatPitch(this->format, w);
        const int rows = FormatRows(this->format, h);
        std::vector<uint8_t> packed;
        const uint8_t* source = bytes;
        // Copying is needed only for part of a level's width. At 16 bytes a block, a level 64 wide
        // has a pitch of 256, and a rectangle 16 wide uses 64 bytes of each row. When the two
        // agree the source goes to GL directly.
        if (rowBytes != pitch)
        {
            packed.resize(size_t(rowBytes) * size_t(rows));
            for (int row = 0; row < rows; row++)
            {
                std::memcpy(packed.data() + size_t(row) * size_t(rowBytes), bytes + size_t(row) * size_t(pitch),
                            size_t(rowBytes));
            }
            source = packed.data();
        }
        glCompressedTexSubImage2D(this->FaceTarget(face), level, rect.left, rect.top, w, h, gl.internalFormat,
                                  rowBytes * rows, source);
        return;
    }
    // GL counts the row length in pixels: a pitch of 1024 at 4 bytes a pixel is 256. It is context
    // state, so it goes back to 0 after the upload; otherwise later uploads would step through
    // their rows wrongly.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, pitch / BytesPerPixel(this->format));
    glTexSubImage2D(this->FaceTarget(face), level, rect.left, rect.top, w, h, gl.format, gl.type, bytes);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

void Texture::ReadLevel(int face, int level, std::vector<uint8_t>& bytes) const
{
    this->device->MakeCurrent();
    const int w = this->GetWidth(level);
    const int h = this->GetHeight(level);
    // GL writes through a bare pointer and the whole level at once, so the buffer is given its
    // full size first, whatever rectangle the caller locked.
    bytes.assign(size_t(FormatPitch(this->format, w)) * size_t(FormatRows(this->format, h)), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(this->GetGLTarget(), this->glName);
    this->device->OnTextureUnitTouched();
    // With 0 the rows follow the level's own width rather than a length set earlier.
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    if (IsCompressedFormat(this->format))
    {
        glGetCompressedTexImage(this->FaceTarget(face), level, bytes.data());
    }
    else
    {
        const GLFormat gl = ToGLFormat(this->format);
        glGetTexImage(this->FaceTarget(face), level, gl.format, gl.type, bytes.data());
    }
}

//------------------------------------------------------------------------------
Surface::Surface(Texture* texture, int face, int level) :
    Resource(texture->GetDevice(), texture->GetPool(), false),
    kind(Kind::TextureLevel),
    texture(texture),
    face(face),
    level(level),
    width(texture->GetWidth(level)),
    height(texture->GetHeight(level)),
    format(texture->GetFormat())
{
}

// Makes the surfaces that have their own storage, in memory or in a renderbuffer; views of a
// texture level use the constructor above.
Surface::Surface(Device* device, Kind kind, int width, int height, Format format, int multiSample, bool lockable,
                 Pool pool) :
    Resource(device, pool),
    kind(kind),
    width(width),
    height(height),
    format(format),
    multiSample(multiSample),
    lockable(lockable)
{
    // A memory surface needs no GL object and returns before any GL call.
    if (kind == Kind::Memory)
    {
        this->memory.assign(size_t(FormatPitch(format, width)) * size_t(FormatRows(format, height)), 0);
        return;
    }
    device->MakeCurrent();
    glGenRenderbuffers(1, &this->glRenderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, this->glRenderbuffer);
    // A sample count of 0 gives ordinary single-sample storage, so one call serves both cases.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, multiSample, ToGLFormat(format).internalFormat, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
}

Surface::~Surface()
{
    // Views of a texture level are unbound by the texture's destructor just before it deletes
    // them.
    if (this->kind != Kind::TextureLevel)
    {
        this->device->Unbind(this);
    }
    if (this->glRenderbuffer)
    {
        this->device->MakeCurrent();
        glDeleteRenderbuffers(1, &this->glRenderbuffer);
    }
}

// Single-sample surfaces have multiSample 0 and count once; four samples take four times the
// bytes.
int Surface::GetByteSize() const
{
    return FormatPitch(this->format, this->width) * FormatRows(this->format, this->height) *
           std::max(1, this->multiSample);
}

Result Surface::GetDesc(SurfaceDesc& desc) const
{
    desc = SurfaceDesc();
    desc.format = this->format;
    desc.type = ResourceType::Surface;
    desc.pool = this->pool;
    desc.multiSampleType = this->multiSample;
    desc.width = this->width;
    desc.height = this->height;
    // A view reports its texture's usage, and a renderbuffer's follows from its format. A memory
    // surface keeps the default of SurfaceDesc.
    if (this->texture)
    {
        desc.usage = this->texture->GetUsage();
    }
    else if (this->kind == Kind::Renderbuffer)
    {
        desc.usage = IsDepthFormat(this->format) ? UsageDepthStencil : UsageRenderTarget;
    }
    return Result::Ok;
}

Result Surface::LockRect(LockedRect& locked, const Rect* rect, uint32_t flags)
{
    locked = LockedRect();
    switch (this->kind)
    {
        case Kind::TextureLevel:
            // The lock state lives in the texture, so a level locked through its surface is also
            // locked for the texture's own methods, and the other way round.
            if (this->texture->GetType() == ResourceType::CubeTexture)
            {
                return this->texture->LockCubeRect(CubeFace(this->face), this->level, locked, rect, flags);
            }
            return this->texture->LockRect(this->level, locked, rect, flags);
        case Kind::Renderbuffer:
            // a lockable render target reads back; what is written into the copy is not kept
            if (!this->lockable || IsDepthFormat(this->format) || this->locked)
            {
                return Result::InvalidCall;
            }
            this->memory.assign(size_t(FormatPitch(this->format, this->width)) * size_t(this->height), 0);
            // Fetches the whole surface even for a small rectangle; the pointer is offset
            // afterwards. The flags have no effect on surfaces with their own storage.
            this->device->ReadTarget(this, this->memory.data());
            break;
        case Kind::Memory:
            // Here the memory is the surface's content itself, not a copy, so writes remain
            // without any upload.
            if (this->locked)
            {
                return Result::InvalidCall;
            }
            break;
    }
    Rect r{0, 0, this->width, this->height};
    if (rect)
    {
        r = *rect;
    }
    if (r.left < 0 || r.top < 0 || r.right > this->width || r.bottom > this->height || r.right <= r.left ||
        r.bottom <= r.top)
    {
        return Result::InvalidCall;
    }
    // As with textures, the pitch spans the full width even when a smaller rectangle is locked.
    const int pitch = FormatPitch(this->format, this->width);
    this->locked = true;
    locked.pitch = pitch;
    locked.bits = this->memory.data() + size_t(FormatRows(this->format, r.top)) * size_t(pitch) +
                  size_t(FormatPitch(this->format, r.left));
    return Result::Ok;
}

Result Surface::UnlockRect()
{
    if (this->kind == Kind::TextureLevel)
    {
        if (this->texture->GetType() == ResourceType::CubeTexture)
        {
            return this->texture->UnlockCubeRect(CubeFace(this->face), this->level);
        }
        return this->texture->UnlockRect(this->level);
    }
    if (!this->locked)
    {
        return Result::InvalidCall;
    }
    this->locked = false;
    // Only the read back copy is dropped; clearing a memory surface would destroy its pixels.
    if (this->kind == Kind::Renderbuffer)
    {
        this->memory.clear();
    }
    return Result::Ok;
}
}
