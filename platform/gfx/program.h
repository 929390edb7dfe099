#pragma once
//------------------------------------------------------------------------------
//  GL programs: a vertex and a fragment stage in GLSL (version 330 core),
//  linked with the vertex attributes bound at the layer's fixed locations
//  (AttributeLocation / AttributeName), so any vertex declaration feeds any
//  program. Matrices go in as the engine keeps them (row-vector, row by row)
//  and are used in GLSL as M * v.
//
//  User clip planes: the engine expects the device to clip whatever a program
//  draws against the planes of Device::SetClipPlane (in clip space), as a
//  fixed stage would. GL leaves that to the program, so Build links a second,
//  clipping variant that puts behind each stage's own main a main of the
//  layer: the vertex stage's hands on the distance of gl_Position to each
//  plane, the fragment stage's drops the fragments behind an enabled plane
//  before calling the program's own. Clipping per fragment keeps the depth of
//  a clipped surface that of the unclipped one, which passes drawn over each
//  other at equal depth need. The device draws with the clipping variant only
//  while a plane is enabled and feeds it planes and mask per draw: on a
//  software rasteriser the distances and the possible discard cost a plain
//  full-screen pass about as much as its own work. The uniform setters fill
//  both variants alike. The names below are the layer's: programs must not
//  use them.
//------------------------------------------------------------------------------
#include "platform/gfx/resource.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform::gfx
{
class Program : public Resource
{
public:
    // made by Device::CreateProgram
    explicit Program(Device* device);
    ~Program() override;

    // compiles and links; false with the compiler's text in log (the program stays empty)
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& log);
    bool IsValid() const { return this->glName != 0; }
    // -1 when the program has no such uniform
    int GetUniformLocation(const char* name) const;
    // bit i set when the program clips against the device's plane i
    uint32_t GetClipPlaneMask() const { return this->clipPlaneMask; }
    // where the device puts its planes (vec4[MaxClipPlanes]) and the mask of the enabled ones
    // (int) in the clipping variant; -1 when the program takes none
    int GetClipPlaneLocation() const { return this->clipPlaneLocation; }
    int GetClipMaskLocation() const { return this->clipMaskLocation; }
    // values for both variants, whichever is bound; locations are GetUniformLocation's
    void SetInt(int location, int value);
    void SetInts(int location, const int* values, int count);
    void SetFloat(int location, float value);
    void SetFloats(int location, const float* values, int count);
    void SetFloat2(int location, const float* values, int count = 1);
    void SetFloat4(int location, const float* values, int count = 1);
    void SetMatrix(int location, const float* rowMajor16, int count = 1);

    // the program as written, and its clipping variant (0 until built)
    unsigned int GetGLName() const { return this->glName; }
    unsigned int GetClippingGLName() const { return this->clipGlName; }
    int GetByteSize() const override { return 0; }

    static constexpr const char* ClipPlaneUniform = "gfxUserClipPlanes";
    static constexpr const char* ClipMaskUniform = "gfxUserClipMask";
    static constexpr const char* ClipDistanceVarying = "gfxUserClipDistance";
    static constexpr const char* ClipPlaneUserMain = "gfxProgramMain";

private:
    // the shader texts compiled and linked with the layer's attribute locations; 0 with the
    // compiler's or linker's text added to log
    static unsigned int Link(const char* vertexSource, const char* fragmentSource, std::string& log);
    void MapClipLocations();
    void Delete();
    template <typename Direct, typename Bound>
    void SetUniform(int location, Direct direct, Bound bound);

    unsigned int glName = 0;
    unsigned int clipGlName = 0;
    std::vector<int> clipLocations;   // per location in glName: the same uniform's in clipGlName
    uint32_t clipPlaneMask = 0;
    int clipPlaneLocation = -1;
    int clipMaskLocation = -1;
    bool directUniforms = false;      // GL sets uniforms of a program that is not bound
};
}
