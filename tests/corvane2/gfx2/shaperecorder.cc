/*
 * Registers the shape recorder's class with a kernel before creating it by name as the graphics
 * server the tests then read.
 */
#include "corvane2/gfx2/shaperecorder.h"

#include "kernel/zmodule.h"

z_implement_class(zshaperecordergfx, gfxtest::ShapeRecorder, "zgfxserver2", nullptr)

namespace gfxtest
{
ShapeRecorder* NewShapeRecorder(zKernelServer* ks)
{
    ks->AddModule("zshaperecordergfx", zshaperecordergfx_init, zshaperecordergfx_new);
    return static_cast<ShapeRecorder*>(ks->New("zshaperecordergfx", "/sys/servers/gfx"));
}
}
