/*
 * The common part of a texture: its description, and the translation between format names and
 * numbers. Locking and saving return false here and the unlock calls do nothing. Pixel formats are
 * found in one table, while file formats use two tables that share their index numbers, one for
 * parsing and one for producing names. A failed lookup ends in FatalError, not in a return value.
 */
#include "gfx2/ztexture2.h"

#include <cstring>

#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"

// Declared ahead because the class macro below takes the function, which is defined beside the
// script commands.
void ztexture2_initcmds(zClass* cl);
z_implement_class(ztexture2, zTexture2, "zresource", ztexture2_initcmds)

namespace
{
// by format value
const char* const FormatNames[zTexture2::NumFormats] = {
    "NOFORMAT", "X8R8G8B8", "A8R8G8B8", "R5G6B5", "A1R5G5B5", "A4R4G4B4", "P8",
    "G16R16", "DXT1", "DXT2", "DXT3", "DXT4", "DXT5", "R16F", "G16R16F",
    "A16B16G16R16F", "R32F", "G32R32F", "A32B32G32R32F", "A8",
};

// The two file-format tables are not each other's inverse: "jpg" can be written but not
// asked for by name, "tga" asked for but not written.
const char* const ParsedFileFormats[] = {"bmp", nullptr, "tga", "png", "dds", "ppm", "dib", "hdr", "pfm"};
// The nullptr keeps a slot occupied so that the later names stay at the same index in both tables:
// "png" is 3 and "pfm" is 8 in either one.
const char* const ProducedFileFormats[] = {"bmp", "jpg", nullptr, "png", "dds", "ppm", "dib", "hdr", "pfm"};
const int NumFileFormats = 9;
}

//------------------------------------------------------------------------------
zTexture2::zTexture2() :
    type(TEXTURE_NOTYPE),
    format(NOFORMAT),
    usage(0),
    width(0),
    height(0),
    depth(0),
    numMipLevels(0)
{
}

zTexture2::~zTexture2()
{
    this->Unload();
}

//------------------------------------------------------------------------------
bool zTexture2::Lock(int, int, zLockInfo&)
{
    return false;
}

void zTexture2::Unlock(int)
{
}

bool zTexture2::LockCubeFace(int, int, int, zLockInfo&)
{
    return false;
}

void zTexture2::UnlockCubeFace(int, int)
{
}

bool zTexture2::LockPlainSurface(int, zLockInfo&)
{
    return false;
}

void zTexture2::UnlockPlainSurface()
{
}

bool zTexture2::SaveTextureToFile(const zString&, int)
{
    return false;
}

//------------------------------------------------------------------------------
int zTexture2::StringToFormat(const char* str)
{
    z_assert(str);
    for (int i = 0; i < NumFormats; i++)
    {
        // The match is exact and respects case: "DXT1" gives 8, while "dxt1" runs through the loop
        // into FatalError.
        if (0 == strcmp(FormatNames[i], str))
        {
            return i;
        }
    }
    FatalError("zTexture2::StringToFormat(): invalid string '%s'", str);
}

int zTexture2::StringToFileFormat(const char* str)
{
    z_assert(str);
    for (int i = 0; i < NumFileFormats; i++)
    {
        // The empty slot has to be tested first, because strcmp must not be given a null pointer.
        if (ParsedFileFormats[i] && (0 == strcmp(ParsedFileFormats[i], str)))
        {
            return i;
        }
    }
    FatalError("zTexture2::StringToFileFormat(): invalid string '%s'", str);
}

const char* zTexture2::FileFormatToString(int fileFormat)
{
    // The range tests come first so that the table is never read out of bounds. The value 2 is in
    // range but is refused because its slot is empty.
    if ((fileFormat < 0) || (fileFormat >= NumFileFormats) || !ProducedFileFormats[fileFormat])
    {
        FatalError("zTexture2::FileFormatToString(): invalid file format!");
    }
    return ProducedFileFormats[fileFormat];
}
