/*
 * Saves a surface by turning it into something the texture writer accepts. A surface outside
 * process memory is first read back into a temporary memory surface; its pixels are then copied
 * into a one-level texture, which SaveTextureToFile writes. Both temporaries are released before
 * returning, and each failure leaves a reason in error.
 */
#include "platform/gfx/surfacefile.h"

#include "platform/gfx/device.h"
#include "platform/gfx/imagefile.h"
#include "platform/gfx/texture.h"

namespace platform::gfx
{
Result SaveSurfaceToFile(const char* path, ImageFileFormat fileFormat, Surface* surface, std::string& error)
{
    if (!path || !surface)
    {
        error = "no file name or no surface";
        return Result::InvalidCall;
    }
    Device* device = surface->GetDevice();
    // a render target or texture level is read back into process memory first
    Surface* memory = surface;
    // From here on memory is either the caller's own surface or a temporary one; comparing it with
    // surface tells which.
    if (surface->GetKind() != Surface::Kind::Memory)
    {
        const Result r = device->CreateOffscreenPlainSurface(surface->GetWidth(), surface->GetHeight(),
                                                             surface->GetFormat(), Pool::SystemMem, &memory);
        if (r != Result::Ok)
        {
            error = std::string("a ") + FormatName(surface->GetFormat()) + " surface cannot be read back";
            return r;
        }
        if (device->GetRenderTargetData(surface, memory) != Result::Ok)
        {
            memory->Release();
            error = "the surface cannot be read";
            return Result::Failed;
        }
    }
    Texture* texture = nullptr;
    Result r = device->CreateTexture(memory->GetWidth(), memory->GetHeight(), 1, 0, memory->GetFormat(),
                                     Pool::SystemMem, &texture);
    if (r == Result::Ok)
    {
        r = device->UpdateSurface(memory, nullptr, texture->GetSurfaceLevel(0), 0, 0);
    }
    if (r == Result::Ok)
    {
        r = SaveTextureToFile(path, fileFormat, texture, error);
    }
    else
    {
        error = std::string("a ") + FormatName(memory->GetFormat()) + " surface cannot be saved";
    }
    // The texture can exist even though the copy into it failed, so this tests the pointer and not
    // r.
    if (texture)
    {
        texture->Release();
    }
    // Only the temporary is released; the caller keeps its surface.
    if (memory != surface)
    {
        memory->Release();
    }
    return r;
}
}
