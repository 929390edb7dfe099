#pragma once
//------------------------------------------------------------------------------
//  zGfxServer2: the engine's graphics server. Everything that draws goes
//  through the one instance ("/sys/servers/gfx").
//
//  This class keeps the state all drawing shares (camera, the thirteen
//  transforms with their stacks, lights, the frame protocol flags, draw
//  ranges, cursor, hints) and declares the operations a device carries out.
//  A base operation without behaviour here is empty, returns null / false, or
//  is fatal where a device must supply it.
//
//  Transforms: the caller sets Model, View, Projection, Light and
//  ShadowProjection; the derived ones are recomputed when their inputs are
//  set, so reading one is an array access. Products use row vectors: A x B
//  applies A first. Each settable type has a stack of four.
//
//  Frame protocol: BeginFrame, then any number of BeginScene ... EndScene,
//  then PresentScene, then EndFrame. A false BeginFrame or BeginScene skips
//  the work it guards (and after a false BeginFrame no EndFrame follows).
//------------------------------------------------------------------------------
#include "gfx2/zcamera2.h"
#include "gfx2/zdisplaymode2.h"
#include "gfx2/zlight.h"
#include "gfx2/zmousecursor.h"
#include "kernel/zassert.h"
#include "kernel/zref.h"
#include "kernel/zroot.h"
#include "mathlib/line3.h"
#include "mathlib/matrix44.h"
#include "mathlib/rectangle.h"
#include "mathlib/vector2.h"
#include "mathlib/vector4.h"
#include "util/zarray.h"

class zFontDesc;
class zFont2;
class zMesh2;
class zMeshArray;
class zOcclusionQuery;
class zResource;
class zResourceServer;
class zShader2;
class zTexture2;

class zGfxServer2 : public zRoot
{
public:
    enum TransformType
    {
        Model = 0,
        View,
        Projection,
        InvModel,              // derived: affine inverse of Model
        InvView,               // derived: affine inverse of View; its fourth row is the eye
        ModelView,             // derived: Model x View
        InvModelView,          // derived: InvView x InvModel
        ModelViewProjection,   // derived: ModelView x Projection
        ViewProjection,        // derived: View x Projection
        Light,
        ModelLight,            // derived: Model x Light
        InvModelLight,         // derived: Light x InvModel
        ShadowProjection,

        NumTransformTypes,
    };
    enum
    {
        MaxTransformStackDepth = 4,
        MaxTextureStages = 4,
        MaxRenderTargets = 4,
    };
    enum FeatureSet
    {
        DX7 = 0,
        DX8 = 1,
        DX8SB = 2,           // dx8 with depth-stencil textures
        DX9 = 3,
        DX9FLT = 4,          // dx9 with floating-point render-target textures
        InvalidFeatureSet = 6,
    };
    enum CursorVisibility
    {
        None = 0,            // no cursor
        System = 1,          // the system arrow
        Custom = 2,          // the hardware cursor made from the mouse cursor's texture
        Gui = 3,             // the engine GUI draws the cursor
    };
    enum LightMode
    {
        Off = 0,             // lights only set the Light transform
        FFP = 1,             // fixed-function device lights
        Shader = 2,          // light parameters on the shared shader
    };
    enum Hint
    {
        MvpOnly = 1,         // shader updates limited to ModelViewProjection
        CountStats = 2,      // draw statistics are counted
    };
    enum ClearFlag
    {
        ColorBuffer = 1,
        DepthBuffer = 2,
        StencilBuffer = 4,
    };
    enum PrimitiveType
    {
        PointList = 0,
        LineList,
        LineStrip,
        TriangleList,
        TriangleStrip,
        TriangleFan,
    };
    enum ShapeType
    {
        Box = 0,
        Cylinder,
        Sphere,
        Torus,
        Teapot,
    };
    enum DeviceIdentifier
    {
        GenericDevice = 0,
        Intel_82865G,        // shadows are switched off on it
        SiS_630,
        SiS_741,
    };

    zGfxServer2();
    ~zGfxServer2() override;
    static zGfxServer2* Instance();

    //--- resources ---------------------------------------------------------------
    // Meshes, mesh arrays and textures come from the resource server by name, of the
    // classes the device names (meshClass ...): an existing resource of the name comes
    // back with one more reference. The caller sets the file name, loads, and gives its
    // reference back with Release. Null while no such class is registered.
    virtual zMesh2* NewMesh(const char* rsrcName);
    virtual zMeshArray* NewMeshArray(const char* rsrcName);
    virtual zTexture2* NewTexture(const char* rsrcName);
    // null here: the device makes them
    virtual zShader2* NewShader(const char* rsrcName);
    virtual zFont2* NewFont(const char* rsrcName, const zFontDesc& fontDesc);
    // a loaded texture of the name is returned as it is (whatever its size); otherwise the
    // texture is made at the size and format and loaded; null when that fails. usageFlags
    // must hold zTexture2::RenderTargetColor or zTexture2::CreateEmpty
    virtual zTexture2* NewRenderTarget(const char* rsrcName, int width, int height, int format, int usageFlags);
    virtual zOcclusionQuery* NewOcclusionQuery();

    //--- display ----------------------------------------------------------------
    virtual void SetDisplayMode(const zDisplayMode2& mode);
    virtual const zDisplayMode2& GetDisplayMode() const;
    virtual void SetCamera(zCamera2& camera);
    virtual int GetFeatureSet();
    virtual bool AreVertexShadersEmulated();
    virtual bool OpenDisplay();
    virtual void CloseDisplay();
    // false: the window was closed
    virtual bool Trigger();
    virtual int GetNumStencilBits() const;
    virtual int GetNumDepthBits() const;
    // left, top, right, bottom in 0..1 of the render target
    virtual void SetScissorRect(const rectangle& r);
    // planes as (a, b, c, d)
    virtual void SetClipPlanes(const zArray<vector4>& planes);
    // index 0..3; the slot holds one counted reference on the texture (null: empties it)
    virtual void SetRenderTarget(int index, zTexture2* texture);

    //--- frame protocol -------------------------------------------------------------
    virtual bool BeginFrame();
    virtual bool BeginScene();
    virtual void EndScene();
    virtual void PresentScene();
    virtual void EndFrame();
    // flags of ClearFlag
    virtual void Clear(int flags, float red, float green, float blue, float alpha, float z, int stencil);
    virtual void EvictManagedResources();

    //--- lights -------------------------------------------------------------------
    virtual void ClearLights();
    virtual void RemovePointLights();
    virtual void RemoveLight(int index);
    // appends a copy; the new number of lights
    virtual int AddLight(const zLight& light);

    //--- current mesh -----------------------------------------------------------------
    // both meshes or both null; the server keeps plain (uncounted) references
    virtual void SetMesh(zMesh2* vertexMesh, zMesh2* indexMesh);
    // null clears it; an uncounted reference
    virtual void SetMeshArray(zMeshArray* meshArray);

    //--- current shader ---------------------------------------------------------------
    // the shader that draws next (an uncounted reference; null clears it); the shader binds
    // its own effect, so the base only keeps it
    virtual void SetShader(zShader2* shader);
    // null while none is set
    zShader2* GetShader() const;

    //--- transforms and drawing -----------------------------------------------------
    virtual void SetTransform(TransformType type, const matrix44& matrix);
    virtual void DrawIndexed(PrimitiveType primType);
    virtual void Draw(PrimitiveType primType);
    virtual void DrawIndexedNS(PrimitiveType primType);
    virtual void DrawNS(PrimitiveType primType);

    //--- text -----------------------------------------------------------------------
    // the current font; a plain reference (no count); null: no font, text draws nothing
    virtual void SetFont(zFont2* font);
    virtual void DrawTextWithBackground(const char* text, const vector4& color, const vector4& bgColor,
                                        const rectangle& rect, unsigned int flags, bool immediate);
    virtual void DrawText(const char* text, const vector4& color, const rectangle& rect, unsigned int flags,
                          bool immediate);
    virtual void DrawTextBuffer();
    // size in 0..1 of the display
    virtual vector2 GetTextExtent(const char* text);

    //--- cursor and dialog boxes ----------------------------------------------------
    // copies the cursor (sharing its texture) and marks the cursor dirty
    virtual void SetMouseCursor(const zMouseCursor& cursor);
    virtual const zMouseCursor& GetMouseCursor() const;
    virtual void SetCursorVisibility(CursorVisibility type);
    virtual CursorVisibility GetCursorVisibility() const;
    virtual void EnterDialogBoxMode();
    virtual void LeaveDialogBoxMode();

    //--- screenshots and render-target copies ----------------------------------------
    virtual bool SaveScreenshot(const char* filename, int fileFormat);
    virtual void CopyFromRenderTarget(zTexture2* renderTarget, zTexture2* plainSurface);
    virtual void CopyToRenderTarget(zTexture2* plainSurface, zTexture2* renderTarget);

    //--- shapes and lines -------------------------------------------------------------
    virtual void BeginShapes();
    virtual void DrawShape(ShapeType type, const matrix44& model, const vector4& color);
    virtual void DrawShapeNS(ShapeType type, const matrix44& model);
    // vertexWidth floats per vertex; the data is not kept
    virtual void DrawShapePrimitives(PrimitiveType type, int numPrimitives, const float* vertexData,
                                     int vertexWidth, const matrix44& model, const vector4& color);
    // indexType: 16 or 32 bit indices; not kept
    virtual void DrawShapeIndexedPrimitives(PrimitiveType type, int numPrimitives, const float* vertexData,
                                            int numVertices, int vertexWidth, void* indices, int indexType,
                                            const matrix44& model, const vector4& color);
    virtual void EndShapes();
    virtual void BeginLines();
    // positions in 0..1 of the render target; not kept
    virtual void DrawLines(const vector2* vertexList, int vertexCount, const vector4& color);
    virtual void EndLines();
    virtual void UpdateStats();

    //--- plain accessors ------------------------------------------------------------
    const matrix44& GetTransform(TransformType type) const;
    void PushTransform(TransformType type, const matrix44& matrix);
    // the matrix now current; a push must come first
    const matrix44& PopTransform(TransformType type);
    int GetTransformStackDepth(TransformType type) const;
    zCamera2& GetCamera() { return this->camera; }
    // the current objects, null when none is set
    zMesh2* GetVertexMesh() const;
    zMesh2* GetIndexMesh() const;
    zMeshArray* GetMeshArray() const;
    // index 0..3
    zTexture2* GetRenderTarget(int index) const;
    void SetVertexRange(int first, int num);
    void SetIndexRange(int first, int num);
    int GetVertexRangeFirst() const { return this->vertexRangeFirst; }
    int GetVertexRangeNum() const { return this->vertexRangeNum; }
    int GetIndexRangeFirst() const { return this->indexRangeFirst; }
    int GetIndexRangeNum() const { return this->indexRangeNum; }
    void SetHint(Hint h) { this->hints |= h; }
    void ClearHint(Hint h) { this->hints &= ~h; }
    int GetHints() const { return this->hints; }
    void SetLightMode(LightMode m) { this->lightMode = m; }
    LightMode GetLightMode() const { return this->lightMode; }
    void SetFeatureSetOverride(int f) { this->featureSetOverride = f; }
    int GetFeatureSetOverride() const { return this->featureSetOverride; }
    // the current font, or null
    zFont2* GetFont() const;
    int GetFrameId() const { return this->frameId; }
    bool InDialogBoxMode() const { return this->inDialogBoxMode; }
    bool IsDisplayOpen() const { return this->displayOpen; }
    bool InBeginFrame() const { return this->inBeginFrame; }
    bool InBeginScene() const { return this->inBeginScene; }
    float GetFontScale() const { return this->fontScale; }
    int GetMinFontHeight() const { return this->minFontHeight; }
    DeviceIdentifier GetDeviceIdentifier() const { return this->deviceIdentifier; }
    const rectangle& GetScissorRect() const { return this->scissorRect; }
    const zArray<vector4>& GetClipPlanes() const { return this->clipPlanes; }
    const zArray<zLight>& GetLights() const { return this->lights; }
    bool IsCursorDirty() const { return this->cursorDirty; }
    // a ray from the eye through a mouse position in 0..1 of the display, length long
    line3 ComputeWorldMouseRay(const vector2& mousePos, float length);

    //--- feature-set names ----------------------------------------------------------
    // "dx7", "dx8", "dx8sb", "dx9", "dx9flt" (exact case), any other name InvalidFeatureSet
    static int StringToFeatureSet(const char* str);
    // the name, or "invalid" for any value but 0 to 4
    static const char* FeatureSetToString(int f);
    // the number of primitives count indices (or vertices) make; 0 for an unknown type
    static int GetNumPrimitives(PrimitiveType type, int count);

protected:
    // a resource of the class by name (one more reference when it exists); null while the
    // class is not registered
    zResource* NewDeviceResource(const char* className, const char* rsrcName, int rsrcType);

    static zGfxServer2* Singleton;

    bool displayOpen;
    bool inBeginFrame;
    bool inBeginScene;
    bool inBeginLines;
    bool inBeginShapes;
    zAutoRef<zResourceServer> refResourceServer;  // "/sys/servers/resource"
    // script classes of the resources NewMesh, NewMeshArray, NewTexture and
    // NewRenderTarget make; the device's own classes unless a server names others
    const char* meshClass;
    const char* meshArrayClass;
    const char* textureClass;
    zCamera2 camera;
    zRef<zTexture2> refRenderTargets[MaxRenderTargets];  // one counted reference each
    zRef<zMesh2> refVertexMesh;
    zRef<zMesh2> refIndexMesh;
    zRef<zMeshArray> refMeshArray;
    zRef<zShader2> refShader;
    zMouseCursor mouseCursor;
    zRef<zFont2> refFont;
    int vertexRangeFirst;
    int vertexRangeNum;
    int indexRangeFirst;
    int indexRangeNum;
    int featureSetOverride;
    matrix44 transforms[NumTransformTypes];
    int transformTopOfStack[NumTransformTypes];
    matrix44 transformStack[NumTransformTypes][MaxTransformStackDepth];
    bool cursorDirty;
    bool inDialogBoxMode;
    zArray<zLight> lights;
    float fontScale;
    int minFontHeight;
    DeviceIdentifier deviceIdentifier;
    LightMode lightMode;
    rectangle scissorRect;
    int frameId;
    int hints;
    zArray<vector4> clipPlanes;
    CursorVisibility cursorVisibility;
};

//------------------------------------------------------------------------------
inline const matrix44& zGfxServer2::GetTransform(TransformType type) const
{
    z_assert(type < NumTransformTypes);
    return this->transforms[type];
}

inline int zGfxServer2::GetTransformStackDepth(TransformType type) const
{
    z_assert(type < NumTransformTypes);
    return this->transformTopOfStack[type];
}

inline void zGfxServer2::SetVertexRange(int first, int num)
{
    this->vertexRangeFirst = first;
    this->vertexRangeNum = num;
}

inline void zGfxServer2::SetIndexRange(int first, int num)
{
    this->indexRangeFirst = first;
    this->indexRangeNum = num;
}
