#pragma once
//------------------------------------------------------------------------------
//  Line: screen-space polylines in pixels of the current render target, one
//  pixel wide, in one colour, for debug drawing. Begin sets up the device for
//  lines (its own program, no depth test, alpha blending), End puts the
//  states it changed back.
//------------------------------------------------------------------------------
#include "platform/gfx/gfxtypes.h"



namespace platform::gfx
{
class Device;
class Program;
class VertexDeclaration;

class Line
{
public:
    // null with the device's result when the program cannot be made
    static Result Create(Device* device, Line** line);
    ~Line();

    Result Begin();
    // points: count (x, y) pairs in pixels from the top-left corner; colour ARGB
    Result Draw(const float* points, int count, uint32_t color);
    Result End();
    // nothing of the line lives in memory a reset loses; kept for the device protocol
    Result OnLostDevice() { return Result::Ok; }
    Result OnResetDevice() { return Result::Ok; }

private:
    explicit Line(Device* device);

    Device* device;                   // not owned
    Program* program = nullptr;       // owned
    VertexDeclaration* decl = nullptr;  // owned
    bool begun = false;
    // states saved by Begin
    Program* savedProgram = nullptr;
    VertexDeclaration* savedDecl = nullptr;
    uint32_t savedStates[6] = {};
};
}
