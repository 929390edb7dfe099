#pragma once
//------------------------------------------------------------------------------
//  Surfaces saved as image files (screenshots): the surface's pixels go
//  through a texture of the same size and format to the texture writer of
//  imagefile.h, so every file format it writes is offered here too. Rows are
//  written from the top.
//------------------------------------------------------------------------------
#include "platform/gfx/gfxtypes.h"

#include <string>

namespace platform::gfx
{
class Surface;

// path: a native path. A plain memory surface, a render target (read back first) or a
// level of a texture. InvalidCall with a reason for a format the file format cannot hold;
// Failed with a reason when the file cannot be written.
Result SaveSurfaceToFile(const char* path, ImageFileFormat fileFormat, Surface* surface, std::string& error);
}
