#pragma once
//------------------------------------------------------------------------------
//  Textures from image files in memory, and textures saved as image files:
//  what the engine's texture class asks of a texture library.
//
//  Rules:
//  - DDS files keep their own format and mipmap levels (DXT1/3/5 stay
//    compressed); 24-bit and B8G8R8-ordered DDS pixels become X8R8G8B8 or
//    A8R8G8B8. Other images (JPEG, PNG, TGA, BMP) load as one level of
//    A8R8G8B8, or X8R8G8B8 when the file has no alpha.
//  - A file is checked whole before any device object is made: a truncated or
//    foreign file makes nothing and says why.
//------------------------------------------------------------------------------
#include <cstddef>
#include <string>

#include "platform/gfx/gfxtypes.h"

namespace platform::gfx
{
class Device;
class Texture;

struct ImageInfo
{
    int width = 0;
    int height = 0;
    int depth = 1;
    int mipLevels = 1;
    Format format = Format::Unknown;           // the format the texture is made in
    ResourceType resourceType = ResourceType::Texture;  // Texture, CubeTexture or VolumeTexture
    ImageFileFormat fileFormat = ImageFileFormat::Dds;
};

// InvalidCall with a reason when the bytes are no image this layer reads
Result GetImageInfoFromMemory(const void* data, size_t size, ImageInfo& info, std::string& error);

// A 2D texture (or a cube texture) of the file's size, levels and format, in the usage and
// pool given, filled from the file. InvalidCall with a reason for an unreadable file or one
// of the other kind; the device's result when it cannot make the texture.
Result CreateTextureFromMemory(Device* device, const void* data, size_t size, uint32_t usage, Pool pool,
                               Texture** texture, std::string& error);
Result CreateCubeTextureFromMemory(Device* device, const void* data, size_t size, uint32_t usage, Pool pool,
                                   Texture** texture, std::string& error);

// Writes a texture to a file at a native path: DDS keeps every level (and face) in the
// texture's format; the other formats take level 0 of an A8R8G8B8 or X8R8G8B8 2D texture.
Result SaveTextureToFile(const char* path, ImageFileFormat fileFormat, Texture* texture, std::string& error);
}
