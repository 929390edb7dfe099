/*
 * Runs one pass of a render path: it binds the render target, clears it, sets shader parameters,
 * starts the pass shader and optionally draws the GUI and a full-screen quad. Validate must come
 * first, since it resolves the shader alias and acquires the shared shader and quad mesh that
 * Begin relies on. Begin returns the number of phases to render, and End then closes the shader
 * and restores the render target. Parameters bound to global variables are read again at each
 * Begin, so a changed variable takes effect the next time the pass runs.
 */
#include "renderpath/zrppass.h"

#include <cstdint>
#include <cstring>

#include "gfx2/zgfxserver2.h"
#include "gui/zguiserver.h"
#include "kernel/zlog.h"
#include "misc/zconserver.h"
#include "resource/zresourceserver.h"
#include "shadow2/zshadowserver2.h"
#include "variable/zvariableserver.h"
#include "renderpath/zrenderpath2.h"
#include "renderpath/zrpnames.h"

namespace
{
const char* const QuadMeshName = "_rpmesh";
const char* const SharedShaderName = "shared";
// The order must match the ShadowTechnique enum, because the index found here is cast straight to
// it: "Simple" is at index 1 and becomes the enum value 1.
const char* const ShadowTechniqueNames[] = {"NoShadows", "Simple", "MultiLight"};
}

//------------------------------------------------------------------------------
zRpPass::zRpPass() :
    renderPath(nullptr),
    inBegin(false),
    shaderIndex(-1),
    phases(0, 4),
    sharedVarBindings(0, 4),
    varBindings(0, 4),
    clearFlags(0),
    clearColor(0.0f, 0.0f, 0.0f, 1.0f),
    clearDepth(1.0f),
    clearStencil(0),
    shadowTechnique(NoShadows),
    drawQuad(false),
    drawGui(false),
    fixedCamera(false),
    shadowEnabledCondition(false),
    occlusionQuery(false),
    statsEnabled(true)
{
}

void zRpPass::Validate()
{
    z_assert(this->renderPath);
    for (int i = 0; i < this->phases.Size(); i++)
    {
        this->phases[i].SetRenderPath(this->renderPath);
        this->phases[i].Validate();
    }
    // An index that is already set is kept, so validating again does not repeat the lookup. With
    // an empty alias the index stays -1, GetShader returns null and the pass runs without a shader
    // of its own.
    if ((-1 == this->shaderIndex) && !this->shaderAlias.IsEmpty())
    {
        this->shaderIndex = this->renderPath->FindShaderIndex(this->shaderAlias);
        if (-1 == this->shaderIndex)
        {
            FatalError("zRpPass::Validate(): couldn't find shader alias '%s' in render path xml file!",
                       this->shaderAlias.Get());
        }
    }
    zGfxServer2* gfx = zGfxServer2::Instance();
    // taken once: the pass's count keeps the device's shared shader alive while it is used
    if (!this->refSharedShader.isvalid())
    {
        this->refSharedShader.Take(gfx->NewShader(SharedShaderName));
    }
    z_assert(this->refSharedShader->IsLoaded());
    if (!this->refQuadMesh.isvalid())
    {
        zMesh2* mesh = gfx->NewMesh(QuadMeshName);
        z_assert(mesh);
        // The mesh is requested by a fixed name, so it may already have been set up by another
        // pass; only the first user defines its layout. Four vertices and six indices are exactly
        // what DrawFullScreenQuad writes.
        if (!mesh->IsLoaded())
        {
            mesh->SetUsage(zMesh2::Dynamic);
            mesh->SetNumVertices(4);
            mesh->SetNumIndices(6);
            mesh->SetVertexComponents(zMesh2::Coord | zMesh2::Uv0);
            mesh->SetVertexWidth(zMesh2::GetVertexWidthFromMask(zMesh2::Coord | zMesh2::Uv0));
            mesh->Load();
        }
        this->refQuadMesh.Take(mesh);
    }
}

zRpPass::ShadowTechnique zRpPass::StringToShadowTechnique(const char* str)
{
    z_assert(str);
    const int technique = zRpFindName(str, ShadowTechniqueNames);
    if (-1 == technique)
    {
        FatalError("zRpPass::StringToShadowTechnique: Invalid string '%s'!", str);
    }
    return ShadowTechnique(technique);
}

bool zRpPass::IsShadowTechniqueName(const char* str)
{
    return -1 != zRpFindName(str, ShadowTechniqueNames);
}

//------------------------------------------------------------------------------
zShader2* zRpPass::GetShader() const
{
    if (-1 == this->shaderIndex)
    {
        return nullptr;
    }
    z_assert(this->renderPath);
    return this->renderPath->GetShader(this->shaderIndex).GetShader(zRpShader::Default);
}

zTexture2* zRpPass::ResolveRenderTarget()
{
    // The texture is looked up once and then reused while the reference stays valid.
    if (this->refRenderTarget.isvalid())
    {
        return this->refRenderTarget.get();
    }
    if (this->renderTargetName.IsEmpty())
    {
        // Null makes Begin select the default target.
        return nullptr;
    }
    zTexture2* texture = nullptr;
    const int index = this->renderPath->FindRenderTargetIndex(this->renderTargetName);
    // A target declared in the render path wins over a texture resource of the same name.
    if (-1 != index)
    {
        texture = this->renderPath->GetRenderTarget(index).GetTexture();
    }
    else
    {
        texture = static_cast<zTexture2*>(
            zResourceServer::Instance()->FindResource(this->renderTargetName.Get(), zResource::Texture));
    }
    if (!texture)
    {
        FatalError("zRpPass: invalid render target name: %s!", this->renderTargetName.Get());
    }
    this->refRenderTarget.set(texture);
    return texture;
}

int zRpPass::Begin()
{
    z_assert(!this->inBegin);
    z_assert(this->renderPath);
    zGfxServer2* gfx = zGfxServer2::Instance();
    // no stencil buffer, or shadows switched off: the shadow passes have nothing to draw
    if (this->shadowEnabledCondition)
    {
        zShadowServer2* shadowServer = zShadowServer2::InstanceIfAny();
        // Without a shadow server only the stencil check counts. Leaving here touches no device
        // state and keeps inBegin false, so a following End returns at once.
        if ((0 == gfx->GetNumStencilBits()) || (shadowServer && !shadowServer->GetEnableShadows()))
        {
            return 0;
        }
    }
    // The hint stays set on the device between passes, so both cases write it; otherwise a pass
    // would inherit the choice of the one before.
    if (this->statsEnabled)
    {
        gfx->SetHint(zGfxServer2::CountStats);
    }
    else
    {
        gfx->ClearHint(zGfxServer2::CountStats);
    }
    // The target is bound before the clear, so that the clear hits this pass's target and not the
    // previous one.
    gfx->SetRenderTarget(0, this->ResolveRenderTarget());
    if (0 != this->clearFlags)
    {
        gfx->Clear(this->clearFlags, this->clearColor.x, this->clearColor.y, this->clearColor.z, this->clearColor.w,
                   this->clearDepth, this->clearStencil);
    }
    if (this->sharedShaderParams.GetNumValidParams() > 0)
    {
        UpdateVariableShaderParams(this->sharedVarBindings, this->sharedShaderParams);
        this->refSharedShader->SetParams(this->sharedShaderParams);
    }
    zShader2* shader = this->GetShader();
    if (shader)
    {
        if (this->shaderParams.GetNumValidParams() > 0)
        {
            UpdateVariableShaderParams(this->varBindings, this->shaderParams);
            shader->SetParams(this->shaderParams);
        }
        if (!this->technique.IsEmpty())
        {
            shader->SetTechnique(this->technique.Get());
        }
        zRenderPath2::SetCurrentShader(shader);
        const int numShaderPasses = shader->Begin(true);
        // The shader's only pass stays open until End, so the quad, GUI and phases all draw inside
        // it. A technique with several passes would need the drawing repeated, which this flow
        // does not do.
        z_assert(1 == numShaderPasses);
        shader->BeginPass(0);
    }
    if (this->drawGui)
    {
        // THE GUI PASS: the one place where the frame draws the engine GUI. The GUI server's
        // widgets draw first, then the console (or its watchers) over them.
        zGuiServer* gui = zGuiServer::InstanceOrNull();
        if (gui && gui->IsOpen())
        {
            gui->Render();
        }
        zConServer* console = zConServer::Instance();
        if (console)
        {
            console->Render();
        }
    }
    if (this->drawQuad)
    {
        this->DrawFullScreenQuad();
    }
    this->inBegin = true;
    return this->phases.Size();
}

void zRpPass::End()
{
    z_assert(this->renderPath);
    if (!this->inBegin)
    {
        return;
    }
    zShader2* shader = this->GetShader();
    if (shader)
    {
        shader->EndPass();
        shader->End();
    }
    // A pass that never chose a target leaves the binding alone.
    if (!this->renderTargetName.IsEmpty() || this->refRenderTarget.isvalid())
    {
        zGfxServer2::Instance()->SetRenderTarget(0, nullptr);
    }
    this->inBegin = false;
}

void zRpPass::DrawFullScreenQuad()
{
    zGfxServer2* gfx = zGfxServer2::Instance();
    int width = gfx->GetDisplayMode().GetWidth();
    int height = gfx->GetDisplayMode().GetHeight();
    zTexture2* target = gfx->GetRenderTarget(0);
    // The size comes from the bound target, falling back to the display mode when none is bound,
    // since the texel offsets below depend on it.
    if (target)
    {
        width = target->GetWidth();
        height = target->GetHeight();
    }
    // One pixel measured as a fraction of the target, and half of it for the texture coordinates.
    // At width 100, pw is 0.01 and hpw is 0.005, so the quad spans x from -1 to 0.99 and u from
    // 0.005 to 0.995.
    const float pw = 1.0f / float(width);
    const float ph = 1.0f / float(height);
    const float hpw = pw * 0.5f;
    const float hph = ph * 0.5f;

    zMesh2* mesh = this->refQuadMesh.get();
    float* vPtr = mesh->LockVertices();
    z_assert(vPtr);
    // Each row is position x, y, z and then u, v, matching the Coord and Uv0 layout set in
    // Validate. The rows are top left, bottom left, top right, bottom right. They are rewritten on
    // every draw because passes sharing the mesh can have targets of different sizes.
    const float vertices[4][5] = {
        {-1.0f, 1.0f, 0.0f, hpw, hph},
        {-1.0f, ph - 1.0f, 0.0f, hpw, 1.0f - hph},
        {1.0f - pw, 1.0f, 0.0f, 1.0f - hpw, hph},
        {1.0f - pw, ph - 1.0f, 0.0f, 1.0f - hpw, 1.0f - hph},
    };
    memcpy(vPtr, vertices, sizeof(vertices));
    mesh->UnlockVertices();
    uint16_t* iPtr = mesh->LockIndices();
    z_assert(iPtr);
    // Two triangles that share the edge from bottom left (1) to top right (2), both wound the same
    // way.
    const uint16_t indices[6] = {0, 1, 2, 1, 3, 2};
    memcpy(iPtr, indices, sizeof(indices));
    mesh->UnlockIndices();

    matrix44 identity;
    // The vertices are already in clip space, so all three transforms are set to identity for the
    // draw and popped in reverse order afterwards.
    gfx->PushTransform(zGfxServer2::Model, identity);
    gfx->PushTransform(zGfxServer2::View, identity);
    gfx->PushTransform(zGfxServer2::Projection, identity);
    gfx->SetMesh(mesh, mesh);
    gfx->SetVertexRange(0, 4);
    gfx->SetIndexRange(0, 6);
    gfx->DrawIndexedNS(zGfxServer2::TriangleList);
    gfx->SetMesh(nullptr, nullptr);
    gfx->PopTransform(zGfxServer2::Projection);
    gfx->PopTransform(zGfxServer2::View);
    gfx->PopTransform(zGfxServer2::Model);
}

void zRpPass::UpdateVariableShaderParams(const zArray<zVariable>& bindings, zShaderParams& params)
{
    const zVariableContext& globals = zVariableServer::Instance()->GetGlobalVariableContext();
    for (int i = 0; i < bindings.Size(); i++)
    {
        const zVariable& binding = bindings[i];
        // A binding carries two things: its handle names the global variable that supplies the
        // value, and its integer is the shader parameter to fill. The global must exist by the
        // time the pass begins.
        const zVariable* valueVar = globals.GetVariable(binding.GetHandle());
        z_assert(valueVar);
        zShaderArg arg;
        switch (valueVar->GetType())
        {
        case zVariable::Int:
            arg.SetInt(valueVar->GetInt());
            break;
        case zVariable::Float:
            arg.SetFloat(valueVar->GetFloat());
            break;
        case zVariable::Float4:
            arg.SetVector4(valueVar->GetFloat4());
            break;
        case zVariable::Vector4:
            arg.SetVector4(valueVar->GetVector4());
            break;
        case zVariable::Object:
            // An object variable is handed over as a texture without a type check, so only
            // textures may be stored in variables bound this way.
            arg.SetTexture(static_cast<zRoot*>(valueVar->GetObj()));
            break;
        case zVariable::Matrix:
            arg.SetMatrix44(valueVar->GetMatrix());
            break;
        default:
            FatalError("zRpPass: Invalid shader arg datatype!");
        }
        params.SetArg(zShaderState::Param(binding.GetInt()), arg);
    }
}
