#pragma once
// A graphics server without a device for the tests of debug drawing: it records the debug shapes
// it is asked for (type, matrix, colour) instead of drawing them.
#include <vector>

#include "gfx2/zgfxserver2.h"
#include "kernel/zkernelserver.h"

namespace gfxtest
{
class ShapeRecorder : public zGfxServer2
{
public:
    struct Shape
    {
        ShapeType type;
        matrix44 model;
        vector4 color;
    };
    void DrawShape(ShapeType type, const matrix44& model, const vector4& color) override
    {
        this->shapes.push_back({type, model, color});
    }
    std::vector<Shape> shapes;
};

// a new recorder made the kernel's graphics server ("/sys/servers/gfx"); the caller releases it
ShapeRecorder* NewShapeRecorder(zKernelServer* ks);
}
