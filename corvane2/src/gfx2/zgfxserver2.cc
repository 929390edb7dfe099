/*
 * Holds the device-independent state of the graphics server and gives default behaviour that a
 * device-specific subclass can build on. Meshes and textures are made through the resource server
 * from class names, while the drawing and text calls do nothing here. Rendering nests: BeginFrame,
 * then BeginScene and EndScene, then EndFrame, with flags that assert the order. Matrices go
 * through SetTransform, which also refreshes the combined ones, and the push and pop calls rely on
 * it. There is one instance at a time, reached through Instance.
 */
#include "gfx2/zgfxserver2.h"

#include "gfx2/zfont2.h"
#include "gfx2/zmesh2.h"
#include "gfx2/zmesharray.h"
#include "gfx2/zshader2.h"
#include "gfx2/ztexture2.h"
#include "kernel/zkernelserver.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"
#include "resource/zresourceserver.h"

#include <cstring>

void zgfxserver2_initcmds(zClass* cl);
z_implement_class(zgfxserver2, zGfxServer2, "zroot", zgfxserver2_initcmds)

zGfxServer2* zGfxServer2::Singleton = nullptr;

namespace
{
// The position in this table is the feature set's number, so the order must match the enum and the
// count below must match the length.
const char* const FeatureSetNames[] = {"dx7", "dx8", "dx8sb", "dx9", "dx9flt"};
constexpr int NumFeatureSetNames = 5;
}

//------------------------------------------------------------------------------
zGfxServer2::zGfxServer2() :
    displayOpen(false),
    inBeginFrame(false),
    inBeginScene(false),
    inBeginLines(false),
    inBeginShapes(false),
    refResourceServer("/sys/servers/resource"),
    meshClass("zd3d9mesh"),
    meshArrayClass("zd3d9mesharray"),
    textureClass("zd3d9texture"),
    vertexRangeFirst(0),
    vertexRangeNum(0),
    indexRangeFirst(0),
    indexRangeNum(0),
    featureSetOverride(InvalidFeatureSet),
    cursorDirty(true),
    inDialogBoxMode(false),
    lights(0, 4),
    fontScale(1.0f),
    minFontHeight(12),
    deviceIdentifier(GenericDevice),
    lightMode(Off),
    scissorRect(vector2(0.0f, 0.0f), vector2(1.0f, 1.0f)),
    frameId(0),
    hints(CountStats),
    clipPlanes(0, 4),
    cursorVisibility(System)
{
    // A second server may be made only after the first is destroyed.
    z_assert(0 == Singleton);
    Singleton = this;
    for (int i = 0; i < NumTransformTypes; i++)
    {
        // Each transform type has its own stack, and 0 marks it as empty.
        this->transformTopOfStack[i] = 0;
    }
}

zGfxServer2::~zGfxServer2()
{
    z_assert(0 != Singleton);
    Singleton = nullptr;
    for (int i = 0; i < MaxRenderTargets; i++)
    {
        // Setting null gives back the reference that SetRenderTarget took on each texture still
        // set.
        this->SetRenderTarget(i, nullptr);
    }
    this->mouseCursor.Unload();
}

zGfxServer2* zGfxServer2::Instance()
{
    z_assert(Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
zResource* zGfxServer2::NewDeviceResource(const char* className, const char* rsrcName, int rsrcType)
{
    // before the device's classes are registered there is nothing to make
    if (!className || !zKernelServer::Instance()->FindClass(className))
    {
        // NewMesh, NewMeshArray and NewTexture pass this null on, so their callers must be ready
        // for it.
        return nullptr;
    }
    return static_cast<zResource*>(this->refResourceServer->NewResource(className, rsrcName, rsrcType));
}

zMesh2* zGfxServer2::NewMesh(const char* rsrcName)
{
    return static_cast<zMesh2*>(this->NewDeviceResource(this->meshClass, rsrcName, zResource::Mesh));
}

zMeshArray* zGfxServer2::NewMeshArray(const char* rsrcName)
{
    return static_cast<zMeshArray*>(this->NewDeviceResource(this->meshArrayClass, rsrcName, zResource::Mesh));
}

zTexture2* zGfxServer2::NewTexture(const char* rsrcName)
{
    return static_cast<zTexture2*>(this->NewDeviceResource(this->textureClass, rsrcName, zResource::Texture));
}

zShader2* zGfxServer2::NewShader(const char*) { return nullptr; }

void zGfxServer2::SetShader(zShader2* shader)
{
    this->refShader.set(shader);
}

zShader2* zGfxServer2::GetShader() const
{
    return this->refShader.get_unsafe();
}
zFont2* zGfxServer2::NewFont(const char*, const zFontDesc&) { return nullptr; }

zTexture2* zGfxServer2::NewRenderTarget(const char* rsrcName, int width, int height, int format, int usageFlags)
{
    zTexture2* renderTarget = this->NewTexture(rsrcName);
    if (!renderTarget)
    {
        return nullptr;
    }
    // A texture of this name that is already loaded comes back as it is; the size, format and
    // usage asked for are not applied to it.
    if (renderTarget->IsLoaded())
    {
        return renderTarget;
    }
    // At least one of the two flags is required, because the texture is created here without any
    // image data to read.
    z_assert(0 != (usageFlags & (zTexture2::RenderTargetColor | zTexture2::CreateEmpty)));
    renderTarget->SetUsage(uint16_t(usageFlags));
    // Sizes are narrowed to 16 bits, so they must not exceed 65535.
    renderTarget->SetWidth(uint16_t(width));
    renderTarget->SetHeight(uint16_t(height));
    renderTarget->SetDepth(1);
    renderTarget->SetFormat(format);
    renderTarget->SetType(zTexture2::TEXTURE_2D);
    if (!renderTarget->Load())
    {
        // The failed texture is given back here, so the caller gets null and has nothing to
        // release.
        renderTarget->Release();
        return nullptr;
    }
    return renderTarget;
}
zOcclusionQuery* zGfxServer2::NewOcclusionQuery() { return nullptr; }

//------------------------------------------------------------------------------
void zGfxServer2::SetDisplayMode(const zDisplayMode2&)
{
    // The base class keeps no display mode; a subclass must override this and the getter below.
    FatalError("zGfxServer2: Pure virtual function called!");
}

const zDisplayMode2& zGfxServer2::GetDisplayMode() const
{
    FatalError("zGfxServer2: Pure virtual function called!");
}

void zGfxServer2::SetCamera(zCamera2& cam)
{
    this->camera = cam;
    // The projection is brought up to date first, because the matrices read below would otherwise
    // belong to the old camera settings.
    if (this->camera.IsProjDirty())
    {
        this->camera.UpdateProjMatrix();
    }
    // This also recomputes the combined matrices that contain the projection. The view is not
    // touched and must be set separately.
    this->SetTransform(Projection, this->camera.GetProjection());
    this->SetTransform(ShadowProjection, this->camera.GetShadowProjection());
}

int zGfxServer2::GetFeatureSet()
{
    // The base class has no device to ask, so no feature set is reported.
    return InvalidFeatureSet;
}

bool zGfxServer2::AreVertexShadersEmulated()
{
    FatalError("zGfxServer2::AreVertexShadersEmulated() called!");
}

bool zGfxServer2::OpenDisplay()
{
    // Open and close must alternate; a second open without a close between them asserts.
    z_assert(!this->displayOpen);
    this->displayOpen = true;
    return true;
}

void zGfxServer2::CloseDisplay()
{
    z_assert(this->displayOpen);
    this->displayOpen = false;
}

bool zGfxServer2::Trigger()
{
    return true;
}

int zGfxServer2::GetNumStencilBits() const
{
    return 0;
}

int zGfxServer2::GetNumDepthBits() const
{
    return 0;
}

void zGfxServer2::SetScissorRect(const rectangle& r)
{
    this->scissorRect = r;
}

void zGfxServer2::SetClipPlanes(const zArray<vector4>& planes)
{
    this->clipPlanes = planes;
}

void zGfxServer2::SetRenderTarget(int index, zTexture2* texture)
{
    z_assert((index >= 0) && (index < MaxRenderTargets));
    // taken before the old one is given back, so that setting the same texture again
    // never lets it die in between
    if (texture)
    {
        texture->AddRef();
    }
    zTexture2* old = this->refRenderTargets[index].get_unsafe();
    if (old)
    {
        // The slot is emptied before the release, so it never refers to a texture that this
        // release may destroy.
        this->refRenderTargets[index].set(nullptr);
        old->Release();
    }
    this->refRenderTargets[index].set(texture);
}

zTexture2* zGfxServer2::GetRenderTarget(int index) const
{
    z_assert((index >= 0) && (index < MaxRenderTargets));
    return this->refRenderTargets[index].get_unsafe();
}

//------------------------------------------------------------------------------
bool zGfxServer2::BeginFrame()
{
    // A frame cannot start inside another frame or scene.
    z_assert(!this->inBeginFrame);
    z_assert(!this->inBeginScene);
    this->inBeginFrame = true;
    // Goes up once per frame, so a stored value can be compared to see whether something was
    // already done in this frame.
    this->frameId++;
    return true;
}

bool zGfxServer2::BeginScene()
{
    z_assert(this->inBeginFrame);
    z_assert(!this->inBeginScene);
    if (!this->displayOpen)
    {
        // With the display closed the scene flag stays false, so after this result the caller must
        // not call EndScene, which would assert.
        return false;
    }
    // Lights last for one scene and have to be added again after each BeginScene.
    this->ClearLights();
    this->inBeginScene = true;
    return true;
}

void zGfxServer2::EndScene()
{
    z_assert(this->inBeginFrame);
    z_assert(this->inBeginScene);
    this->inBeginScene = false;
}

void zGfxServer2::PresentScene()
{
    // Presenting belongs after EndScene, not inside the scene.
    z_assert(!this->inBeginScene);
}

void zGfxServer2::EndFrame()
{
    z_assert(this->inBeginFrame);
    // An open scene must be ended before its frame.
    z_assert(!this->inBeginScene);
    this->inBeginFrame = false;
}

void zGfxServer2::Clear(int, float, float, float, float, float, int)
{
}

void zGfxServer2::EvictManagedResources()
{
}

//------------------------------------------------------------------------------
void zGfxServer2::ClearLights()
{
    this->lights.Clear();
}

void zGfxServer2::RemovePointLights()
{
    // The index moves on only past lights that stay. With two point lights followed by another
    // type, index 0 is removed twice, then the remaining light is kept and the loop ends at index
    // 1.
    int index = 0;
    while (index < this->lights.Size())
    {
        if (this->lights[index].GetType() == zLight::Point)
        {
            // the next light moved into this index
            this->RemoveLight(index);
        }
        else
        {
            index++;
        }
    }
}

void zGfxServer2::RemoveLight(int index)
{
    z_assert(index >= 0);
    this->lights.Erase(index);
}

int zGfxServer2::AddLight(const zLight& light)
{
    this->lights.Append(light);
    // This is the count after adding, so the new light's index is one less than the result.
    return this->lights.Size();
}

//------------------------------------------------------------------------------
void zGfxServer2::SetMesh(zMesh2* vertexMesh, zMesh2* indexMesh)
{
    // Vertices and indices may come from different meshes, and null for both clears the setting.
    this->refVertexMesh.set(vertexMesh);
    this->refIndexMesh.set(indexMesh);
}

void zGfxServer2::SetMeshArray(zMeshArray* meshArray)
{
    this->refMeshArray.set(meshArray);
}

zMesh2* zGfxServer2::GetVertexMesh() const
{
    return this->refVertexMesh.get_unsafe();
}

zMesh2* zGfxServer2::GetIndexMesh() const
{
    return this->refIndexMesh.get_unsafe();
}

zMeshArray* zGfxServer2::GetMeshArray() const
{
    return this->refMeshArray.get_unsafe();
}

//------------------------------------------------------------------------------
void zGfxServer2::SetTransform(TransformType type, const matrix44& matrix)
{
    // Only source matrices can be set: Model, View, Projection, Light and ShadowProjection. The
    // flags below record which products depend on the changed one, so that others are not
    // recomputed. A new Projection, for instance, refreshes ViewProjection and ModelViewProjection
    // but leaves ModelView alone.
    z_assert(type < NumTransformTypes);
    bool modelViewDirty = false;
    bool modelLightDirty = false;
    bool viewProjDirty = false;
    switch (type)
    {
        case Model:
            this->transforms[Model] = matrix;
            this->transforms[InvModel] = matrix;
            // The affine inverse is valid only for matrices without a projective part, so Model
            // and View must be affine.
            this->transforms[InvModel].invert_affine();
            modelViewDirty = true;
            modelLightDirty = true;
            break;
        case View:
            this->transforms[View] = matrix;
            this->transforms[InvView] = matrix;
            this->transforms[InvView].invert_affine();
            modelViewDirty = true;
            viewProjDirty = true;
            break;
        case Projection:
            this->transforms[Projection] = matrix;
            viewProjDirty = true;
            break;
        case Light:
        case ShadowProjection:
            this->transforms[type] = matrix;
            modelLightDirty = true;
            break;
        default:
            // The inverse and combined matrices are derived here, and a value set from outside
            // would no longer fit its sources.
            FatalError("zGfxServer2::SetTransform() Trying to set read-only transform type!");
    }
    matrix44* t = this->transforms;
    if (modelViewDirty)
    {
        // The product applies the left matrix first, so model space goes to world space and then
        // to view space.
        t[ModelView] = t[Model] * t[View];
        // The inverse of a product is the product of the inverses in reverse order, which saves
        // inverting ModelView itself.
        t[InvModelView] = t[InvView] * t[InvModel];
    }
    if (modelLightDirty)
    {
        t[ModelLight] = t[Model] * t[Light];
        t[InvModelLight] = t[Light] * t[InvModel];
    }
    if (viewProjDirty)
    {
        t[ViewProjection] = t[View] * t[Projection];
    }
    if (modelViewDirty || viewProjDirty)
    {
        // Has to come after the ModelView step above, because it reads that result.
        t[ModelViewProjection] = t[ModelView] * t[Projection];
    }
}

void zGfxServer2::PushTransform(TransformType type, const matrix44& matrix)
{
    z_assert(type < NumTransformTypes);
    z_assert(this->transformTopOfStack[type] < MaxTransformStackDepth);
    // Saves the current matrix before it is replaced. The counter names the next free slot, so the
    // first push writes slot 0 and leaves the counter at 1.
    this->transformStack[type][this->transformTopOfStack[type]++] = this->transforms[type];
    this->SetTransform(type, matrix);
}

const matrix44& zGfxServer2::PopTransform(TransformType type)
{
    z_assert(type < NumTransformTypes);
    // an unpaired pop would read below the stack
    z_assert(this->transformTopOfStack[type] > 0);
    // Stepping back first is needed because the counter points one past the last saved matrix: at
    // 1, the matrix to restore is in slot 0.
    --this->transformTopOfStack[type];
    // Restoring through SetTransform also brings the inverse and combined matrices back in line;
    // copying the matrix alone would leave them stale.
    this->SetTransform(type, this->transformStack[type][this->transformTopOfStack[type]]);
    return this->transforms[type];
}

// The draw calls are empty here, so nothing is drawn unless a subclass overrides them.
void zGfxServer2::DrawIndexed(PrimitiveType) {}
void zGfxServer2::Draw(PrimitiveType) {}
void zGfxServer2::DrawIndexedNS(PrimitiveType) {}
void zGfxServer2::DrawNS(PrimitiveType) {}

//------------------------------------------------------------------------------
void zGfxServer2::SetFont(zFont2* font)
{
    this->refFont.set(font);
}

zFont2* zGfxServer2::GetFont() const
{
    return this->refFont.get_unsafe();
}

void zGfxServer2::DrawTextWithBackground(const char*, const vector4&, const vector4&, const rectangle&,
                                         unsigned int, bool)
{
}

void zGfxServer2::DrawText(const char*, const vector4&, const rectangle&, unsigned int, bool)
{
}

void zGfxServer2::DrawTextBuffer()
{
}

vector2 zGfxServer2::GetTextExtent(const char*)
{
    // No text is measured in the base class, so layout code gets an extent of zero.
    return vector2(0.0f, 0.0f);
}

//------------------------------------------------------------------------------
void zGfxServer2::SetMouseCursor(const zMouseCursor& cursor)
{
    this->mouseCursor.Set(cursor);
    // The flag marks the change for later; nothing in this class applies the cursor or clears the
    // flag.
    this->cursorDirty = true;
}

const zMouseCursor& zGfxServer2::GetMouseCursor() const
{
    return this->mouseCursor;
}

void zGfxServer2::SetCursorVisibility(CursorVisibility type)
{
    this->cursorVisibility = type;
    this->cursorDirty = true;
}

zGfxServer2::CursorVisibility zGfxServer2::GetCursorVisibility() const
{
    return this->cursorVisibility;
}

void zGfxServer2::EnterDialogBoxMode()
{
    // Dialog box mode does not nest, so each enter needs its leave before the next enter.
    z_assert(!this->inDialogBoxMode);
    this->inDialogBoxMode = true;
}

void zGfxServer2::LeaveDialogBoxMode()
{
    z_assert(this->inDialogBoxMode);
    this->inDialogBoxMode = false;
}

bool zGfxServer2::SaveScreenshot(const char*, int)
{
    return false;
}

void zGfxServer2::CopyFromRenderTarget(zTexture2*, zTexture2*)
{
}

void zGfxServer2::CopyToRenderTarget(zTexture2*, zTexture2*)
{
}

//------------------------------------------------------------------------------
void zGfxServer2::BeginShapes()
{
    z_assert(!this->inBeginShapes);
    this->inBeginShapes = true;
}

void zGfxServer2::DrawShape(ShapeType, const matrix44&, const vector4&)
{
    // Shapes must be drawn between BeginShapes and EndShapes; the variant without shader handling
    // below makes no such check.
    z_assert(this->inBeginShapes);
}

void zGfxServer2::DrawShapeNS(ShapeType, const matrix44&)
{
}

void zGfxServer2::DrawShapePrimitives(PrimitiveType, int, const float*, int, const matrix44&, const vector4&)
{
}

void zGfxServer2::DrawShapeIndexedPrimitives(PrimitiveType, int, const float*, int, int, void*, int,
                                             const matrix44&, const vector4&)
{
}

void zGfxServer2::EndShapes()
{
    z_assert(this->inBeginShapes);
    this->inBeginShapes = false;
}

void zGfxServer2::BeginLines()
{
    // Line drawing is bracketed in the same way, with a flag of its own, so lines and shapes do
    // not exclude each other here.
    z_assert(!this->inBeginLines);
    this->inBeginLines = true;
}

void zGfxServer2::DrawLines(const vector2*, int, const vector4&)
{
}

void zGfxServer2::EndLines()
{
    z_assert(this->inBeginLines);
    this->inBeginLines = false;
}

void zGfxServer2::UpdateStats()
{
}

//------------------------------------------------------------------------------
line3 zGfxServer2::ComputeWorldMouseRay(const vector2& mousePos, float length)
{
    // Mouse positions run from 0 to 1 and are mapped to -1 to 1: 0.5 becomes 0 and 0.75 becomes
    // 0.5.
    const vector3 screen((mousePos.x - 0.5f) * 2.0f, (mousePos.y - 0.5f) * 2.0f, 1.0f);
    // The inverse projection used next is only right once pending camera changes have been worked
    // in.
    if (this->camera.IsProjDirty())
    {
        this->camera.UpdateProjMatrix();
    }
    vector3 view = screen * this->camera.GetInvProjection();
    // Scales the point by a little more than the near plane distance.
    view = view * (this->camera.GetNearPlane() * 1.1f);
    // Mouse y and view y run in opposite directions, so the sign is turned.
    view.y = -view.y;

    // This comes from the last View set through SetTransform, so the view must be current before a
    // ray is asked for.
    const matrix44& invView = this->transforms[InvView];
    const vector3 start = view * invView;
    // The translation of the inverse view is the eye position, so the direction leads from the eye
    // through the mouse point.
    vector3 dir = start - invView.translation();
    // At unit length the direction makes the length argument a distance in world units, counted
    // from the start point and not from the eye.
    dir.norm();
    return line3(start, start + dir * length);
}

//------------------------------------------------------------------------------
int zGfxServer2::StringToFeatureSet(const char* str)
{
    z_assert(str);
    for (int i = 0; i < NumFeatureSetNames; i++)
    {
        // The match is exact and case matters: "dx9" gives 3, while "DX9" gives InvalidFeatureSet.
        if (0 == std::strcmp(str, FeatureSetNames[i]))
        {
            return i;
        }
    }
    return InvalidFeatureSet;
}

const char* zGfxServer2::FeatureSetToString(int f)
{
    // The range check keeps InvalidFeatureSet and other unknown numbers from indexing outside the
    // table.
    if (f >= 0 && f < NumFeatureSetNames)
    {
        return FeatureSetNames[f];
    }
    return "invalid";
}

int zGfxServer2::GetNumPrimitives(PrimitiveType type, int count)
{
    // Lists use integer division, so leftover vertices are dropped: 7 vertices in a triangle list
    // give 2 triangles. In strips and fans each vertex after the first ones adds a primitive: 6
    // vertices give 5 lines or 4 triangles. The count must be at least 1 for a line strip and 2
    // for a triangle strip or fan, or the result is negative.
    switch (type)
    {
        case PointList: return count;
        case LineList: return count / 2;
        case LineStrip: return count - 1;
        case TriangleList: return count / 3;
        case TriangleStrip:
        case TriangleFan: return count - 2;
        default: return 0;
    }
}
