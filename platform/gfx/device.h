#pragma once
//------------------------------------------------------------------------------
//  The graphics device: one GL 3.3 core context on the engine's window.
//
//  Rules of the layer:
//  - Everything here runs on the thread that created the device.
//  - The back buffer is an off-screen buffer of the present parameters' size
//    (top-left origin like every target here); Present copies it to the
//    window. So reading back, screenshots and tests are the same with or
//    without a visible window.
//  - State setters take effect for the next draw; setting a state to the
//    value it has costs nothing.
//  - Device loss: TestCooperativeLevel reports DeviceLost, then
//    DeviceNotReset; Reset brings the device back once every Pool::Default
//    object has been released (else InvalidCall). Loss happens when a
//    full-screen device's window is minimised, or when SimulateDeviceLoss
//    asks for it (tools and tests).
//  - User clip planes clip every program's output, as the engine expects of
//    a device: each program clips its fragments against the planes (see
//    program.h); at each draw the device hands the program the planes and
//    the mask of ClipPlaneEnable, limited to the planes the program takes.
//    GL's own clip distances stay off.
//------------------------------------------------------------------------------
#include "platform/gfx/gfxtypes.h"

#include <memory>
#include <vector>

namespace platform::gfx
{
class Effect;
class IndexBuffer;
class Program;
class Query;
class Surface;
class System;
class Texture;
class VertexBuffer;
class VertexDeclaration;

class Device
{
public:
    // made by System::CreateDevice; every object it made must be released first
    ~Device();

    //--- loss, reset and presentation --------------------------------------------------
    Result TestCooperativeLevel();
    // new back buffer and depth buffer from params; the device's own surfaces
    // (GetBackBuffer, GetDepthStencilSurface) are made again
    Result Reset(PresentParameters& params);
    // copies the back buffer to the window; DeviceLost while the device is lost
    Result Present();
    // the device is lost for the next lostChecks calls of TestCooperativeLevel, then
    // can be reset
    void SimulateDeviceLoss(int lostChecks);
    const PresentParameters& GetPresentParameters() const;

    //--- scenes and clearing ------------------------------------------------------------
    Result BeginScene();
    Result EndScene();
    // the whole of the current targets (clipped by the scissor rectangle when its test is
    // on); colour as ARGB
    Result Clear(uint32_t flags, uint32_t color, float z, uint32_t stencil);

    //--- render targets and surfaces --------------------------------------------------------
    // owned by the device, valid until the next Reset or the device's end
    Result GetBackBuffer(int swapChain, int index, Surface** surface);
    // the automatic depth-stencil buffer; null without one
    Result GetDepthStencilSurface(Surface** surface);
    // index 0 needs a surface; setting index 0 resets the viewport to the target's size
    Result SetRenderTarget(int index, Surface* surface);
    Surface* GetRenderTarget(int index) const;
    Result SetDepthStencilSurface(Surface* surface);
    Result CreateOffscreenPlainSurface(int width, int height, Format format, Pool pool, Surface** surface);
    Result CreateRenderTarget(int width, int height, Format format, int multiSample, bool lockable,
                              Surface** surface);
    Result CreateDepthStencilSurface(int width, int height, Format format, int multiSample, Surface** surface);
    // render target (or back buffer) -> plain memory surface of the same size and format
    Result GetRenderTargetData(Surface* renderTarget, Surface* destination);
    // plain memory surface -> texture level or render target; srcRect null: the whole surface
    Result UpdateSurface(Surface* source, const Rect* srcRect, Surface* destination, int dstX, int dstY);
    // scaled copy between targets (and texture levels); rects null: whole surfaces
    Result StretchRect(Surface* source, const Rect* srcRect, Surface* destination, const Rect* dstRect,
                       Filter filter);

    //--- objects -------------------------------------------------------------------------
    Result CreateVertexBuffer(int length, uint32_t usage, Pool pool, VertexBuffer** buffer);
    Result CreateIndexBuffer(int length, uint32_t usage, Format format, Pool pool, IndexBuffer** buffer);
    // elements end with DeclEnd
    Result CreateVertexDeclaration(const VertexElement* elements, VertexDeclaration** decl);
    // levels 0: the full chain down to 1x1
    Result CreateTexture(int width, int height, int levels, uint32_t usage, Format format, Pool pool,
                         Texture** texture);
    Result CreateCubeTexture(int edgeLength, int levels, uint32_t usage, Format format, Pool pool,
                             Texture** texture);
    // query null: only whether the type is offered
    Result CreateQuery(QueryType type, Query** query);
    // an empty program; see Program::Build
    Result CreateProgram(Program** program);

    //--- states --------------------------------------------------------------------------
    Result SetRenderState(RenderState state, uint32_t value);
    uint32_t GetRenderState(RenderState state) const;
    Result SetSamplerState(int sampler, SamplerState state, uint32_t value);
    uint32_t GetSamplerState(int sampler, SamplerState state) const;
    // the texture is not owned; it must stay alive while set
    Result SetTexture(int sampler, Texture* texture);
    Texture* GetTexture(int sampler) const;
    Result SetStreamSource(int stream, VertexBuffer* buffer, int offsetInBytes, int stride);
    // null for an unbound stream (or one outside 0..MaxStreams-1); offset and stride may be null
    VertexBuffer* GetStreamSource(int stream, int* offsetInBytes, int* stride) const;
    Result SetIndices(IndexBuffer* buffer);
    IndexBuffer* GetIndices() const;
    Result SetVertexDeclaration(VertexDeclaration* decl);
    VertexDeclaration* GetVertexDeclaration() const;
    Result SetProgram(Program* program);
    Program* GetProgram() const;
    Result SetViewport(const Viewport& viewport);
    const Viewport& GetViewport() const;
    Result SetScissorRect(const Rect& rect);
    const Rect& GetScissorRect() const;
    // plane (a, b, c, d) for programs that write clip distances; index below MaxClipPlanes
    Result SetClipPlane(int index, const float* plane);
    const float* GetClipPlane(int index) const;
    // lights 0..Caps::maxActiveLights-1, for programs that light the fixed-function way
    Result SetLight(int index, const LightDesc& light);
    Result GetLight(int index, LightDesc& light) const;
    Result LightEnable(int index, bool enable);
    bool IsLightEnabled(int index) const;
    // only meaningful for mixed vertex processing; the choice is kept, nothing else changes
    Result SetSoftwareVertexProcessing(bool software);
    bool GetSoftwareVertexProcessing() const;

    //--- drawing ---------------------------------------------------------------------------
    Result DrawPrimitive(PrimitiveType type, int startVertex, int primitiveCount);
    Result DrawIndexedPrimitive(PrimitiveType type, int baseVertexIndex, int minVertexIndex, int numVertices,
                                int startIndex, int primitiveCount);
    // vertices from caller memory (not kept), through stream 0; stream 0 and the indices are
    // unbound afterwards
    Result DrawPrimitiveUP(PrimitiveType type, int primitiveCount, const void* vertexData, int stride);
    Result DrawIndexedPrimitiveUP(PrimitiveType type, int minVertexIndex, int numVertices, int primitiveCount,
                                  const void* indexData, Format indexFormat, const void* vertexData, int stride);

    //--- cursor, dialogs, misc ----------------------------------------------------------------
    // the image: an A8R8G8B8 surface (plain or texture level) of at most 64x64 pixels
    Result SetCursorProperties(int hotspotX, int hotspotY, Surface* image);
    // what the last successful SetCursorProperties took; width 0 before any
    struct CursorImage
    {
        int hotspotX = 0;
        int hotspotY = 0;
        int width = 0;
        int height = 0;
        std::vector<uint32_t> argb;  // rows from the top
    };
    const CursorImage& GetCursorImage() const;
    // desktop pixels
    void SetCursorPosition(int x, int y, uint32_t flags);
    // the hardware cursor's visibility; returns the previous one
    bool ShowCursor(bool show);
    bool IsCursorShown() const;
    // the window system's own arrow while the hardware cursor is not shown (on by default)
    void SetSystemCursorVisible(bool visible);
    bool IsSystemCursorVisible() const;
    Result SetDialogBoxMode(bool enable);
    bool GetDialogBoxMode() const;
    Result EvictManagedResources();
    Result GetDeviceCaps(Caps& caps) const;
    System* GetSystem() const;
    uint32_t GetBehaviourFlags() const;

    //--- counters (tools and tests) -----------------------------------------------------------
    // GL draw calls and presents issued since the device was made
    uint64_t GetNumDrawCalls() const;
    uint64_t GetNumPresents() const;
    // objects of Pool::Default alive now
    int GetNumDefaultPoolObjects() const;

    //--- bookkeeping of this layer's objects (not for callers) ------------------------------
    void OnObjectCreated(Pool pool);
    void OnObjectDestroyed(Pool pool);
    // an object goes: drop every binding to it, an effect's texture values among them
    void Unbind(const void* object);
    void OnEffectCreated(Effect* effect);
    void OnEffectDestroyed(Effect* effect);
    // the GL context is current on this thread (makes it current when not)
    void MakeCurrent();
    // the pixels of a render target (resolved when multisampled), rows from the top
    void ReadTarget(Surface* target, uint8_t* destination);
    // a texture was bound outside the device's own bookkeeping (texture unit 0)
    void OnTextureUnitTouched();

    struct Data;

private:
    friend class System;
    Device(System* system, void* glContext, uint32_t behaviourFlags);
    // every render and sampler state to its default, applied to GL
    void ResetStates();
    void ApplyRenderState(RenderState state, uint32_t value);
    void ApplySampler(int sampler);
    // the states a copy or clear changes behind the caller's back, as the caller set them
    void RestoreScissorAndSrgb();
    void RestoreWriteMasks();
    // the framebuffer of the current targets, bound for drawing; false when incomplete
    bool ApplyTargets();
    // vertex attributes, index buffer and textures for a draw; false when a stream is missing
    bool ApplyInput();
    void ApplyTextures();
    // the user clip planes and the enabled mask into the current program
    void ApplyClipPlanes();
    // the one cursor the window shows: the hardware cursor, the system arrow or none
    void ApplyCursor();
    std::unique_ptr<Data> data;
};
}
