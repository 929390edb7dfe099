/*
 * Draws a frame by walking a render path section from passes to phases to sequences, and matching
 * each sequence with the shapes that carry its shader index. The caller fills the shape, light and
 * caster lists first, and they stay until Clear. Shadow and occlusion passes leave the ordinary
 * phase loop for routines of their own. An occlusion pass writes the occluded flags that
 * CollectBucket reads, so it affects only what is drawn after it in the same section. The bucket
 * is scratch storage, refilled for each sequence.
 */
#include "renderpath/zrpscenewalker.h"

#include <algorithm>

#include "gfx2/zgfxserver2.h"
#include "gfx2/zmesh2.h"
#include "gfx2/zocclusionquery.h"
#include "gfx2/zshader2.h"
#include "gfx2/zshaderstate.h"
#include "kernel/zassert.h"
#include "renderpath/zrenderpath2.h"
#include "renderpath/zrpshader.h"
#include "shadow2/zshadowcaster2.h"
#include "shadow2/zshadowserver2.h"

namespace
{
// the light counts of the two shadow techniques
const int MaxSimpleShadowLights = 1;
// Each light takes one component of the four-component ShadowIndex vector, so this cannot grow
// past 4 without another way to address the target.
const int MaxMultiLightShadowLights = 4;
// Direct3D blend values the lit shaders take as AlphaDstBlend: the first light replaces what the
// unlit pass drew (or blends with its alpha), every further light adds
const int BlendOne = 2;
const int BlendInvSrcAlpha = 6;

// Picks the shader file variant for a light from its type and its shadow flag. Light types other
// than point and directional get the Default variant.
int LightVariant(const zLight& light)
{
    switch (light.GetType())
    {
        case zLight::Point:
            return light.GetCastShadows() ? zRpShader::PointLightShadow : zRpShader::PointLight;
        case zLight::Directional:
            return light.GetCastShadows() ? zRpShader::DirLightShadow : zRpShader::DirLight;
        default:
            return zRpShader::Default;
    }
}

// The translation sits in the fourth row of the matrix, as row vectors are used here.
vector3 Translation(const matrix44& m)
{
    return vector3(m.m[3][0], m.m[3][1], m.m[3][2]);
}
}

//------------------------------------------------------------------------------
zRpSceneWalker::zRpSceneWalker() :
    shapes(16, 16),
    lights(4, 4),
    casters(8, 8),
    bucket(16, 16),
    occlusionQuery(nullptr),
    guiEnabled(true)
{
}

// The query exists only if an occlusion pass has run and the device supplied one.
zRpSceneWalker::~zRpSceneWalker()
{
    if (this->occlusionQuery)
    {
        this->occlusionQuery->Release();
        this->occlusionQuery = nullptr;
    }
}

// The returned index is the shape's place in the list and goes stale with the next Clear. The mesh
// must be non-null because drawing and occlusion tests read its groups.
int zRpSceneWalker::AddShape(const Shape& shape)
{
    z_assert(shape.mesh);
    this->shapes.Append(shape);
    return this->shapes.Size() - 1;
}

// Empties the scene lists but keeps the occlusion query, which serves later frames too.
void zRpSceneWalker::Clear()
{
    this->shapes.Reset();
    this->lights.Reset();
    this->casters.Reset();
}

//------------------------------------------------------------------------------
bool zRpSceneWalker::RenderFrame(zRenderPath2& renderPath, const zString& sectionName)
{
    // Returns false only if the frame could not begin. If just the scene fails to begin, drawing
    // and presenting are skipped, but the frame is still ended and the result is true.
    zGfxServer2* gfx = zGfxServer2::Instance();
    if (!gfx->BeginFrame())
    {
        return false;
    }
    if (gfx->BeginScene())
    {
        this->RenderSection(renderPath, sectionName);
        // the texts queued by the GUI pass (console, watchers) lie over the finished scene
        gfx->DrawTextBuffer();
        gfx->EndScene();
        gfx->PresentScene();
    }
    gfx->EndFrame();
    return true;
}

// Each pass takes one route: a GUI pass is skipped while the GUI is off, then shadow technique is
// checked before occlusion query, and what remains is drawn phase by phase. The section name must
// exist in the render path.
void zRpSceneWalker::RenderSection(zRenderPath2& renderPath, const zString& sectionName)
{
    const int sectionIndex = renderPath.FindSectionIndex(sectionName);
    z_assert(-1 != sectionIndex);
    // Results of an earlier section or frame must not hide anything here. Shapes that no query
    // tests also keep this false and are drawn.
    for (int i = 0; i < this->shapes.Size(); i++)
    {
        this->shapes[i].occluded = false;
    }
    zRpSection& section = renderPath.GetSection(sectionIndex);
    const int numPasses = section.Begin();
    for (int passIndex = 0; passIndex < numPasses; passIndex++)
    {
        zRpPass& pass = section.GetPass(passIndex);
        if (pass.GetDrawGui() && !this->guiEnabled)
        {
            // The skip comes before pass.Begin, so no End is owed.
            continue;
        }
        if (zRpPass::NoShadows != pass.GetShadowTechnique())
        {
            this->RenderShadowPass(pass);
            continue;
        }
        if (pass.GetOcclusionQuery())
        {
            this->RenderOcclusionPass(pass);
            continue;
        }
        const int numPhases = pass.Begin();
        for (int phaseIndex = 0; phaseIndex < numPhases; phaseIndex++)
        {
            this->RenderPhase(pass.GetPhase(phaseIndex));
        }
        pass.End();
    }
    section.End();
}

//------------------------------------------------------------------------------
void zRpSceneWalker::RenderPhase(zRpPhase& phase)
{
    // Off and FFP draw the sequences once with the Default variant. Shader mode repeats the whole
    // phase for each light, so its cost grows with the light count, and with an empty light list
    // it draws nothing.
    zGfxServer2* gfx = zGfxServer2::Instance();
    if (zRpPhase::Shader != phase.GetLightMode())
    {
        const bool fixedFunction = (zRpPhase::FFP == phase.GetLightMode());
        gfx->SetLightMode(fixedFunction ? zGfxServer2::FFP : zGfxServer2::Off);
        if (fixedFunction)
        {
            // the device lights them all at once
            gfx->ClearLights();
            for (int i = 0; i < this->lights.Size(); i++)
            {
                gfx->AddLight(this->lights[i]);
            }
        }
        phase.Begin();
        this->RenderSequences(phase, zRpShader::Default, true);
        phase.End();
        return;
    }
    gfx->SetLightMode(zGfxServer2::Shader);
    for (int i = 0; i < this->lights.Size(); i++)
    {
        // one light at a time: the lit shaders read the shared light parameters
        gfx->ClearLights();
        gfx->AddLight(this->lights[i]);
        phase.Begin();
        // The first light is flagged because it blends differently. With three lights, light 0
        // uses BlendInvSrcAlpha, and lights 1 and 2 use BlendOne to add their share on top.
        this->RenderSequences(phase, LightVariant(this->lights[i]), 0 == i);
        phase.End();
    }
}

// Fills the bucket with the indices of visible shapes that use this shader, then sorts them by
// depth if the phase asks for an order. Indices are stored rather than shapes, so the sort moves
// only integers.
void zRpSceneWalker::CollectBucket(int shaderIndex, int sortingOrder)
{
    this->bucket.Reset();
    for (int i = 0; i < this->shapes.Size(); i++)
    {
        if ((this->shapes[i].shaderIndex == shaderIndex) && !this->shapes[i].occluded)
        {
            this->bucket.Append(i);
        }
    }
    if ((zRpPhase::None == sortingOrder) || (this->bucket.Size() < 2))
    {
        return;
    }
    // distance along the view direction: the camera looks down its -z axis
    const matrix44& view = zGfxServer2::Instance()->GetTransform(zGfxServer2::View);
    // Negating z makes the depth grow with distance: a shape at view-space z = -5 has depth 5 and
    // comes after one at z = -3 when sorting front to back. The shape's origin is measured, not
    // its nearest point.
    auto depth = [&](int shape) {
        vector3 p;
        view.transform_coord(p, Translation(this->shapes[shape].model));
        return -p.z;
    };
    const bool frontToBack = (zRpPhase::FrontToBack == sortingOrder);
    // A stable sort keeps shapes of equal depth in the order they were added, so their draw order
    // does not change from frame to frame.
    std::stable_sort(this->bucket.begin(), this->bucket.end(), [&](int a, int b) {
        return frontToBack ? (depth(a) < depth(b)) : (depth(a) > depth(b));
    });
}

// Draws each sequence's bucket once per shader pass. The variant selects the shader file for the
// current light; firstLight matters only in phases with light mode Shader.
void zRpSceneWalker::RenderSequences(zRpPhase& phase, int variant, bool firstLight)
{
    zGfxServer2* gfx = zGfxServer2::Instance();
    const bool lit = (zRpPhase::Shader == phase.GetLightMode());
    for (int s = 0; s < phase.GetNumSequences(); s++)
    {
        zRpSequence& sequence = phase.GetSequence(s);
        this->CollectBucket(sequence.GetShaderIndex(), phase.GetSortingOrder());
        // An empty bucket is left before sequence.Begin, so no shader is started for nothing and
        // Begin and End stay paired.
        if (this->bucket.IsEmpty())
        {
            continue;
        }
        const int numPasses = sequence.Begin(variant);
        // the shapes' draws commit the parameters of the sequence's shader
        zShader2* shader = sequence.GetCurrentShader();
        gfx->SetShader(shader);
        for (int pass = 0; pass < numPasses; pass++)
        {
            sequence.BeginPass(pass);
            for (int b = 0; b < this->bucket.Size(); b++)
            {
                const Shape& shape = this->shapes[this->bucket[b]];
                gfx->SetTransform(zGfxServer2::Model, shape.model);
                // an effect without one of these parameters (a fallback, a plain one) just ignores it
                if (sequence.GetShaderUpdatesEnabled() && shader->IsParameterUsed(zShaderState::MatDiffuse))
                {
                    shader->SetVector4(zShaderState::MatDiffuse, shape.color);
                }
                if (lit && shader->IsParameterUsed(zShaderState::AlphaBlendEnable))
                {
                    // Further lights must blend or they would overwrite the earlier ones. For the
                    // first light the sequence's firstLightAlpha setting decides.
                    shader->SetBool(zShaderState::AlphaBlendEnable,
                                    firstLight ? sequence.GetFirstLightAlphaEnabled() : true);
                }
                if (lit && shader->IsParameterUsed(zShaderState::AlphaDstBlend))
                {
                    shader->SetInt(zShaderState::AlphaDstBlend, firstLight ? BlendInvSrcAlpha : BlendOne);
                }
                // A mesh can hold several groups, so the vertex and index ranges limit the draw to
                // the one this shape names.
                const zMeshGroup& group = shape.mesh->GetGroup(shape.groupIndex);
                gfx->SetMesh(shape.mesh, shape.mesh);
                gfx->SetVertexRange(group.GetFirstVertex(), group.GetNumVertices());
                gfx->SetIndexRange(group.GetFirstIndex(), group.GetNumIndices());
                gfx->DrawIndexedNS(zGfxServer2::TriangleList);
            }
            sequence.EndPass();
        }
        sequence.End();
    }
    gfx->SetMesh(nullptr, nullptr);
}

//------------------------------------------------------------------------------
void zRpSceneWalker::RenderShadowPass(zRpPass& pass)
{
    // Lets the shadow server draw the casters of each shadow-casting light, up to the technique's
    // limit. With MultiLight, each light's result is then written to its own channel of the pass's
    // target. The projection, the hint and the render target set here are undone at the end
    // whether or not a shadow was drawn.
    zGfxServer2* gfx = zGfxServer2::Instance();
    const bool multiLight = (zRpPass::MultiLight == pass.GetShadowTechnique());
    const int maxLights = multiLight ? MaxMultiLightShadowLights : MaxSimpleShadowLights;
    if (multiLight)
    {
        zTexture2* renderTarget = pass.ResolveRenderTarget();
        z_assert(renderTarget);
        gfx->SetRenderTarget(0, renderTarget);
        // All channels start at zero, so a channel that no light uses holds a defined value.
        gfx->Clear(zGfxServer2::ColorBuffer, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0);
    }
    gfx->SetLightMode(zGfxServer2::Off);
    gfx->SetHint(zGfxServer2::MvpOnly);
    gfx->PushTransform(zGfxServer2::Projection, gfx->GetTransform(zGfxServer2::ShadowProjection));

    zShadowServer2* shadowServer = zShadowServer2::InstanceIfAny();
    int numShadowLights = 0;
    for (int i = 0; i < this->lights.Size(); i++)
    {
        numShadowLights += this->lights[i].GetCastShadows() ? 1 : 0;
    }
    // BeginScene stands last so that short-circuiting starts a shadow scene only when there are
    // both lights and casters. EndScene is then owed only if it returned true.
    if (shadowServer && (numShadowLights > 0) && (this->casters.Size() > 0) && shadowServer->BeginScene())
    {
        // The translation of the inverse view matrix is the camera position in world space.
        const vector3 eye = Translation(gfx->GetTransform(zGfxServer2::InvView));
        const float shadowDistance = shadowServer->GetShadowDistance();
        int lightIndex = 0;
        // lightIndex counts only shadow-casting lights, while i counts all of them. With lights
        // {plain, shadow, shadow}, the simple technique draws light 1 and stops; MultiLight gives
        // light 1 channel 0 and light 2 channel 1.
        for (int i = 0; (i < this->lights.Size()) && (lightIndex < maxLights); i++)
        {
            const zLight& light = this->lights[i];
            if (!light.GetCastShadows())
            {
                continue;
            }
            gfx->ClearLights();
            gfx->AddLight(light);
            shadowServer->BeginLight(light);
            for (int c = 0; c < this->casters.Size(); c++)
            {
                const Caster& caster = this->casters[c];
                // The distance runs from the eye to the caster's origin and ignores its size, so a
                // large caster can drop out while part of it is still in range. A caster at
                // exactly the shadow distance is left out.
                if ((Translation(caster.model) - eye).len() < shadowDistance)
                {
                    shadowServer->RenderShadowCaster(caster.caster, caster.model);
                }
            }
            shadowServer->EndLight();
            if (multiLight)
            {
                // the pass shader moves this light's stencil result into its channel of the target
                zShader2* shader = pass.GetShader();
                z_assert(shader);
                // One component is set to 1 to select the channel: the third shadow light has
                // lightIndex 2 and passes (0, 0, 1, 0).
                vector4 shadowIndex(0.0f, 0.0f, 0.0f, 0.0f);
                (&shadowIndex.x)[lightIndex] = 1.0f;
                shader->SetVector4(zShaderState::ShadowIndex, shadowIndex);
                gfx->SetShader(shader);
                shader->Begin(true);
                shader->BeginPass(0);
                pass.DrawFullScreenQuad();
                shader->EndPass();
                shader->End();
            }
            lightIndex++;
        }
        shadowServer->EndScene();
    }
    gfx->SetMesh(nullptr, nullptr);
    if (multiLight)
    {
        gfx->SetRenderTarget(0, nullptr);
    }
    gfx->PopTransform(zGfxServer2::Projection);
    gfx->ClearHint(zGfxServer2::MvpOnly);
}

// Tests the bounding boxes of the shapes marked for it and stores the answers in their occluded
// flags. The query object is made on first use and kept. If none can be made, the flags stay false
// and every shape is drawn.
void zRpSceneWalker::RenderOcclusionPass(zRpPass& pass)
{
    zGfxServer2* gfx = zGfxServer2::Instance();
    if (!this->occlusionQuery)
    {
        this->occlusionQuery = gfx->NewOcclusionQuery();
        if (!this->occlusionQuery)
        {
            return;
        }
    }
    // the boxes test against the depth the earlier passes left in the pass's target
    zTexture2* renderTarget = pass.ResolveRenderTarget();
    gfx->SetRenderTarget(0, renderTarget);
    this->occlusionQuery->Begin();
    for (int i = 0; i < this->shapes.Size(); i++)
    {
        const Shape& shape = this->shapes[i];
        if (!shape.occlusionTest)
        {
            continue;
        }
        // the device's box spans -0.5..0.5 on each axis
        const bbox3& box = shape.mesh->GetGroup(shape.groupIndex).GetBoundingBox();
        matrix44 boxMatrix;
        // The scale must come before the translation, or the offset would be scaled too. A box
        // from (1,0,0) to (3,2,2) has size (2,2,2) and center (2,1,1), so the unit box's 0.5 on x
        // becomes 0.5 * 2 + 2 = 3.
        boxMatrix.scale(box.size());
        boxMatrix.translate(box.center());
        // Shapes without a test are skipped, so query numbers and shape indices drift apart, and
        // the shape index travels along as user data. If only shapes 0 and 2 are tested, query 1
        // leads back to shape 2.
        this->occlusionQuery->AddShapeQuery(zGfxServer2::Box, boxMatrix * shape.model, uintptr_t(i));
    }
    this->occlusionQuery->End();
    for (int q = 0; q < this->occlusionQuery->GetNumQueries(); q++)
    {
        const int shapeIndex = int(this->occlusionQuery->GetUserData(q));
        this->shapes[shapeIndex].occluded = this->occlusionQuery->GetOccluded(q);
    }
    // With no target of its own, slot 0 was already set to null above and needs no reset.
    if (renderTarget)
    {
        gfx->SetRenderTarget(0, nullptr);
    }
}
