#pragma once
//------------------------------------------------------------------------------
//  zD3D9Server: the graphics server on the graphics device layer
//  (platform/gfx), script class "zd3d9server" at "/sys/servers/gfx".
//
//  Rules of the module:
//  - Construction opens the window (minimised, without size), makes the
//    graphics system object and finds the feature set; OpenDisplay makes the
//    device, CloseDisplay gives it up. Everything device-side lives from
//    DeviceOpen to DeviceClose.
//  - Where the window cannot be made, construction stops there: the window
//    handler is not open, no graphics system exists, and the owner may only
//    release the server.
//  - Resources hear of the device only through the resource server's
//    fan-outs: LoadResources / UnloadResources when the display opens and
//    closes, OnLost / OnRestored around a reset.
//  - A lost device is no error: BeginFrame answers false until the device
//    can be reset, then resets it and frames go on.
//  - The shared shader ("shaders:shared.fx") shares its parameters with every
//    effect through the effect pool; the server sends it the transforms,
//    the time and the display size.
//  - Main thread only.
//------------------------------------------------------------------------------
#include "gfx2/zd3d9windowhandler.h"
#include "gfx2/zfont2.h"
#include "gfx2/zgfxserver2.h"
#include "kernel/zref.h"
#include "misc/zwatched.h"
#include "platform/gfx/gfxtypes.h"

namespace platform::gfx
{
class Device;
class EffectPool;
class Line;
class ShapeMesh;
class Sprite;
class Surface;
class System;
class Texture;
class VertexDeclaration;
}

class zShader2;

class zD3D9Server : public zGfxServer2
{
public:
    zD3D9Server();
    ~zD3D9Server() override;
    static zD3D9Server* Instance();

    //--- display and device ------------------------------------------------------------
    // takes effect at the next OpenDisplay
    void SetDisplayMode(const zDisplayMode2& mode) override;
    const zDisplayMode2& GetDisplayMode() const override;
    // the override when it is set, else the detected feature set
    int GetFeatureSet() override;
    bool AreVertexShadersEmulated() override;
    // makes the device and shows one black frame; false when the device cannot be made
    bool OpenDisplay() override;
    void CloseDisplay() override;
    // the window's message pump; false once the window was asked to close
    bool Trigger() override;
    int GetNumStencilBits() const override;
    int GetNumDepthBits() const override;
    void SetScissorRect(const rectangle& r) override;
    void SetClipPlanes(const zArray<vector4>& planes) override;
    void EvictManagedResources() override;
    void EnterDialogBoxMode() override;
    void LeaveDialogBoxMode() override;
    // the back buffer as an image file (file name with assigns)
    bool SaveScreenshot(const char* fileName, int fileFormat) override;
    // render target (null: the back buffer) -> plain-surface texture
    void CopyFromRenderTarget(zTexture2* renderTarget, zTexture2* toPlainSurfaceTexture) override;
    void CopyToRenderTarget(zTexture2* srcPlainSurfaceTexture, zTexture2* dstRenderTarget) override;

    //--- frame protocol and drawing ---------------------------------------------------------
    // false while the device is lost (the frame is skipped)
    bool BeginFrame() override;
    bool BeginScene() override;
    void EndScene() override;
    void PresentScene() override;
    void Clear(int flags, float red, float green, float blue, float alpha, float z, int stencil) override;
    void SetRenderTarget(int index, zTexture2* texture) override;
    void SetMesh(zMesh2* vertexMesh, zMesh2* indexMesh) override;
    void SetMeshArray(zMeshArray* meshArray) override;
    void SetShader(zShader2* shader) override;
    void SetTransform(TransformType type, const matrix44& matrix) override;
    void DrawIndexed(PrimitiveType primType) override;
    void Draw(PrimitiveType primType) override;
    void DrawIndexedNS(PrimitiveType primType) override;
    void DrawNS(PrimitiveType primType) override;

    //--- lights ---------------------------------------------------------------------------
    void ClearLights() override;
    void RemoveLight(int index) override;
    int AddLight(const zLight& light) override;

    //--- lines and shapes -------------------------------------------------------------------
    void BeginLines() override;
    void DrawLines(const vector2* vertexList, int numVertices, const vector4& color) override;
    void EndLines() override;
    void BeginShapes() override;
    void DrawShape(ShapeType type, const matrix44& model, const vector4& color) override;
    void DrawShapeNS(ShapeType type, const matrix44& model) override;
    void DrawShapePrimitives(PrimitiveType type, int numPrimitives, const float* vertexData, int vertexWidth,
                             const matrix44& model, const vector4& color) override;
    void DrawShapeIndexedPrimitives(PrimitiveType type, int numPrimitives, const float* vertexData,
                                    int numVertices, int vertexWidth, void* indices, int indexType,
                                    const matrix44& model, const vector4& color) override;
    void EndShapes() override;

    //--- text (zd3d9server_text.cc) -----------------------------------------------------------
    // with the current font (none: nothing happens), at once or queued for DrawTextBuffer
    void DrawTextWithBackground(const char* text, const vector4& color, const vector4& bgColor,
                                const rectangle& rect, unsigned int flags, bool immediate) override;
    void DrawText(const char* text, const vector4& color, const rectangle& rect, unsigned int flags,
                  bool immediate) override;
    // draws the queue, all background boxes under all texts, and empties it
    void DrawTextBuffer() override;
    vector2 GetTextExtent(const char* text) override;
    // the device's text-format bits of zFont2 render flags
    static uint32_t RenderFlagsToTextFormat(unsigned int flags);

    //--- resources --------------------------------------------------------------------------
    zShader2* NewShader(const char* rsrcName) override;
    zFont2* NewFont(const char* rsrcName, const zFontDesc& fontDesc) override;
    // a zD3D9OcclusionQuery (zd3d9occlusionquery.cc); the caller owns it
    zOcclusionQuery* NewOcclusionQuery() override;

    //--- statistics -------------------------------------------------------------------------
    // publishes the frame rate and the counters, then zeroes the counters
    void UpdateStats() override;
    // one parameter set by a shader (the shaders call it)
    void CountShaderParamSet() { this->numShaderParamSets++; }
    int GetStatPrimitives() const { return this->numPrimitives; }
    int GetStatDrawCalls() const { return this->numDrawCalls; }
    int GetStatShaderParamSets() const { return this->numShaderParamSets; }

    //--- what the device's resources read -----------------------------------------------------
    // true with software vertex processing; mixed processing asks the device
    bool GetSoftwareProcessing();
    void SetSoftwareProcessing(bool b);
    // render target 0's size, else the display mode's
    vector2 GetRenderTargetSize() const;
    // null while the display is closed
    platform::gfx::Device* GetD3D9Device() const { return this->d3d9Device; }
    // the graphics system, from construction to destruction
    platform::gfx::System* GetD3D9() const { return this->d3d9; }
    int GetAdapter() const { return this->adapterIndex; }
    const platform::gfx::Caps& GetCaps() const { return this->caps; }
    // null while the display is closed
    platform::gfx::EffectPool* GetEffectPool() const { return this->effectPool; }
    platform::gfx::Format GetDepthStencilFormat() const { return this->presentParams.autoDepthStencilFormat; }
    const platform::gfx::PresentParameters& GetPresentParams() const { return this->presentParams; }
    uint32_t GetBehaviourFlags() const { return this->behaviourFlags; }
    int GetVertexShaderVersion() const { return this->caps.vertexShaderVersion; }
    int GetPixelShaderVersion() const { return this->caps.pixelShaderVersion; }
    zD3D9WindowHandler& GetWindowHandler() { return this->windowHandler; }
    // bits per pixel of a display format (32 for X8R8G8B8, 16 for R5G6B5)
    static int GetBitsPerPixel(platform::gfx::Format format);
    // a colour of four floats 0..1 as the device takes it: each times 255, truncated, ARGB
    static uint32_t PackColor(float red, float green, float blue, float alpha);
    static platform::gfx::PrimitiveType ToDevicePrimitive(PrimitiveType primType);

private:
    //--- device (zd3d9server_device.cc) ---
    void UpdateFeatureSet();
    void InitDeviceState();
    bool DeviceOpen();
    void DeviceClose();
    // display, back-buffer and depth-stencil formats for the mode; fatal when none fits
    void FindBufferFormats(int bpp, platform::gfx::Format& dispFormat, platform::gfx::Format& backFormat,
                           platform::gfx::Format& depthFormat);
    bool CheckDepthFormat(platform::gfx::Format dispFormat, platform::gfx::Format backFormat,
                          platform::gfx::Format depthFormat);
    int FindMultisampleType(platform::gfx::Format backFormat, platform::gfx::Format depthFormat);
    void OnDeviceInit(bool opening);
    void OnDeviceCleanup(bool closing);
    // after a reset: the bound meshes, the scissor rectangle and the clip planes to the device again
    void RestoreBindings();

    //--- text (zd3d9server_text.cc) ---
    // one queued text
    struct TextElement
    {
        TextElement();
        TextElement(zFont2* font, const char* text, const vector4& color, const vector4& backgroundColor,
                    const rectangle& rect, unsigned int flags);
        TextElement(const TextElement& rhs);
        TextElement& operator=(const TextElement& rhs);

        zRef<zFont2> refFont;      // the font current when the text was queued
        zString text;
        vector4 color;
        vector4 backgroundColor;   // no box when its alpha is not above 0
        rectangle rect;            // 0..1 of the display
        unsigned int flags;        // zFont2 render flags
    };
    void OnTextDeviceInit();
    void OnTextDeviceCleanup();
    void DrawTextImmediate(zFont2* font, const char* text, const vector4& color, const vector4& bgColor,
                           const rectangle& rect, unsigned int flags);
    // the box behind a text; false when none was drawn
    bool DrawTextBackground(zFont2* font, const char* text, const vector4& bgColor,
                            const platform::gfx::Rect& pixelRect, unsigned int flags);
    // the text's font loaded, its device font drawn through the sprite
    void DrawTextWithFont(zFont2* font, const char* text, const vector4& color,
                          const platform::gfx::Rect& pixelRect, unsigned int flags);
    // 0..1 of the display mode to pixels, truncated
    platform::gfx::Rect ToPixelRect(const rectangle& rect) const;
    void InitRenderStates();
    // false while the device is lost; resets it when it can be
    bool TestResetDevice();
    void UpdateCursor();
    void ApplyScissorRect();
    // a shader resource by name, loaded from fileName when new; null when it does not load
    zShader2* LoadServerShader(const char* name, const char* fileName);

    //--- drawing (zd3d9server_draw.cc) ---
    // the device's draw call for the current ranges
    void DeviceDraw(bool indexed, PrimitiveType primType);
    // through every pass of the current shader / inside the pass the caller began
    void DrawWithPasses(bool indexed, PrimitiveType primType);
    void DrawInPass(bool indexed, PrimitiveType primType);
    // counted only while the CountStats hint is set
    void CountDraw(int drawCalls, int numPrims);

    zD3D9WindowHandler windowHandler;
    uint32_t behaviourFlags;
    platform::gfx::Caps caps;
    int detectedFeatureSet;
    platform::gfx::Line* d3dxLine;                      // owned; from DeviceOpen to DeviceClose
    platform::gfx::ShapeMesh* shapeMeshes[Teapot + 1];  // owned; from DeviceOpen to DeviceClose
    platform::gfx::VertexDeclaration* shapeVertexDecl;  // owned; positions of the shape primitives
    zRef<zShader2> refShapeShader;                       // one counted reference while valid
    platform::gfx::PresentParameters presentParams;
    platform::gfx::Surface* backBufferSurface;          // the device's; not owned
    platform::gfx::Surface* depthStencilSurface;        // the device's; not owned
    platform::gfx::Surface* captureSurface;             // owned; screenshots are copied through it
    platform::gfx::EffectPool* effectPool;              // owned; from DeviceOpen to DeviceClose
    zRef<zShader2> refSharedShader;                      // one counted reference while valid
    double lastStatsTime;
    zWatched watchNumPrimitives;
    zWatched watchFPS;
    zWatched watchDrawCalls;
    zWatched watchRSChanges;
    int numPrimitives;
    int numDrawCalls;
    int numShaderParamSets;
    zArray<TextElement> textElements{64, 64};
    platform::gfx::Sprite* sprite = nullptr;            // owned; from the device's opening to its closing
    zRef<zFont2> refDefaultFont;                         // "Default": from the first opening on
    zRef<zTexture2> refWhiteTexture;                     // "textures:system/white.dds"; one counted reference
    platform::gfx::Texture* whiteBox = nullptr;         // owned; the boxes' white texels, with the sprite
    platform::gfx::Device* d3d9Device;                  // owned; null while the display is closed
    platform::gfx::System* d3d9;                        // owned; construction to destruction
    int adapterIndex;
};
