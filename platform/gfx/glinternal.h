#pragma once
//------------------------------------------------------------------------------
//  Inside the graphics layer only: GL through libepoxy, the GL form of each
//  format, and the device's private state. Nothing outside platform/gfx
//  includes this.
//------------------------------------------------------------------------------
#include "platform/gfx/device.h"
#include "platform/gfx/gfxtypes.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

struct SDL_Window;

namespace platform::gfx
{
class Buffer;

// How a format is stored in GL; internalFormat 0 when GL cannot hold it.
struct GLFormat
{
    GLenum internalFormat = 0;
    GLenum format = 0;           // pixel transfer format (0 for compressed)
    GLenum type = 0;             // pixel transfer type (0 for compressed)
    GLint swizzle[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
    bool colorRenderable = false;
};
GLFormat ToGLFormat(Format f);
GLenum ToGLPrimitive(PrimitiveType type);
GLenum ToGLCubeFace(int face);

// what the probe of the machine found, shared by System and Device
struct GLLimits
{
    Caps caps;
    AdapterIdentifier identifier;
    bool s3tc = false;
    bool clipControl = false;
    bool anisotropic = false;
};
// the limits of the current context
GLLimits ReadGLLimits();

// The device's state. Bound objects are not owned; their destructors call
// Device::Unbind.
struct Device::Data
{
    System* system = nullptr;
    SDL_Window* window = nullptr;
    void* context = nullptr;           // SDL_GLContext
    uint32_t behaviourFlags = 0;
    PresentParameters params;
    GLLimits limits;

    // loss
    int lostChecks = 0;                // TestCooperativeLevel calls still answered DeviceLost
    bool lost = false;
    bool fullscreenApplied = false;
    int defaultPoolObjects = 0;

    // targets
    Surface* backBuffer = nullptr;     // owned
    Surface* autoDepth = nullptr;      // owned
    Surface* renderTargets[MaxRenderTargets] = {};
    Surface* depthStencil = nullptr;
    GLuint drawFbo = 0;
    GLuint readFbo = 0;
    bool fboDirty = true;
    bool inScene = false;

    // states
    uint32_t renderStates[int(RenderState::NumRenderStates)] = {};
    uint32_t samplerStates[MaxSamplers][int(SamplerState::NumSamplerStates)] = {};
    GLuint samplers[MaxSamplers] = {};
    bool samplerDirty[MaxSamplers] = {};
    Texture* textures[MaxSamplers] = {};
    // the device's living effects: a texture that goes is taken out of their values too
    std::vector<Effect*> effects;
    bool textureDirty[MaxSamplers] = {};
    Viewport viewport;
    Rect scissor;
    float clipPlanes[MaxClipPlanes][4] = {};
    uint64_t clipPlanesVersion = 1;        // counts the changes of clipPlanes
    const Program* clipPlanesProgram = nullptr;  // the program that was given planes and mask last:
    uint32_t clipPlanesProgramMask = 0;          // the mask it has
    uint64_t clipPlanesProgramVersion = 0;       // and the version of its planes
    LightDesc lights[8];
    bool lightEnabled[8] = {};
    bool softwareVertexProcessing = false;
    bool dialogBoxMode = false;

    // input assembly
    VertexBuffer* streams[MaxStreams] = {};
    int streamOffsets[MaxStreams] = {};
    int streamStrides[MaxStreams] = {};
    IndexBuffer* indices = nullptr;
    VertexDeclaration* declaration = nullptr;
    Program* program = nullptr;
    GLuint boundProgramName = 0;       // the variant of program bound in GL (ApplyClipPlanes)
    GLuint vao = 0;
    bool inputDirty = true;
    GLuint boundStreamNames[MaxStreams] = {};
    GLuint boundIndexName = 0;
    uint32_t enabledAttributes = 0;
    GLuint upVertexBuffer = 0;         // caller-memory draws
    GLuint upIndexBuffer = 0;

    // cursor
    void* cursor = nullptr;            // SDL_Cursor
    Device::CursorImage cursorImage;   // kept even where the video driver has no cursors
    bool cursorShown = false;
    bool systemCursorVisible = true;

    uint64_t numDrawCalls = 0;
    uint64_t numPresents = 0;
};
}
