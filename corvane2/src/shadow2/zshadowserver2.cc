/*
 * Draws stencil shadow volumes light by light, with one shadow shader shared by the casters. Open
 * fetches and loads that shader and Close releases it. In between, the calls nest strictly:
 * BeginScene, then for a light BeginLight, RenderShadowCaster per caster and EndLight, and at the
 * end EndScene. BeginScene chooses the stencil operations, while BeginLight keeps the light and
 * the number of shader passes that RenderShadowCaster and EndLight read later. Two flags with
 * assertions guard the nesting.
 */
#include "shadow2/zshadowserver2.h"

#include "gfx2/zgfxserver2.h"
#include "gfx2/zshader2.h"
#include "gfx2/zshaderstate.h"
#include "kernel/zassert.h"
#include "kernel/zmodule.h"
#include "resource/zresource.h"
#include "resource/zresourceserver.h"
#include "shadow2/zshadowcaster2.h"

z_implement_class(zshadowserver2, zShadowServer2, "zroot", nullptr)

zShadowServer2* zShadowServer2::Singleton = nullptr;

namespace
{
const char* const ShadowShaderName = "shaders:shadow.fx";
}

//------------------------------------------------------------------------------
zShadowServer2::zShadowServer2() :
    isOpen(false),
    inBeginScene(false),
    inBeginLight(false),
    useZFail(true),
    enableShadows(true),
    numShaderPasses(0),
    shadowDistance(30.0f)
{
    z_assert(0 == Singleton);
    Singleton = this;
}

zShadowServer2::~zShadowServer2()
{
    if (this->isOpen)
    {
        this->Close();
    }
    Singleton = nullptr;
}

zShadowServer2* zShadowServer2::Instance()
{
    z_assert(Singleton);
    return Singleton;
}

zShadowServer2* zShadowServer2::InstanceIfAny()
{
    return Singleton;
}

//------------------------------------------------------------------------------
zShadowCaster2* zShadowServer2::NewShadowCaster(int kind, const char* rsrcName)
{
    // An unknown kind leaves the class name null, so no resource is requested and the assertion
    // below stops the program.
    const char* className = nullptr;
    if (Static == kind)
    {
        className = "zstaticshadowcaster2";
    }
    else if (Skinned == kind)
    {
        className = "zskinnedshadowcaster2";
    }
    zShadowCaster2* newCaster = nullptr;
    if (className)
    {
        newCaster = static_cast<zShadowCaster2*>(
            zResourceServer::Instance()->NewResource(className, rsrcName, zResource::Mesh));
    }
    z_assert(newCaster);
    return newCaster;
}

//------------------------------------------------------------------------------
bool zShadowServer2::Open()
{
    z_assert(!this->isOpen);
    zShader2* shader = zGfxServer2::Instance()->NewShader(ShadowShaderName);
    z_assert(shader);
    shader->SetFilename(ShadowShaderName);
    // NewShader may hand back a shader that is loaded already, in which case loading is skipped.
    if (!shader->IsLoaded())
    {
        const bool shadowShaderLoaded = shader->Load();
        z_assert(shadowShaderLoaded);
    }
    this->refShadowShader.set(shader);
    this->isOpen = true;
    return true;
}

void zShadowServer2::Close()
{
    z_assert(this->isOpen);
    // at shutdown the resource server may have destroyed the shader already
    zShader2* shader = this->refShadowShader.get_unsafe();
    // The reference is cleared before Release, so it never points at a shader that this server has
    // given up.
    this->refShadowShader.set(nullptr);
    if (shader)
    {
        shader->Release();
    }
    this->isOpen = false;
}

//------------------------------------------------------------------------------
bool zShadowServer2::BeginScene()
{
    z_assert(!this->inBeginScene);
    zGfxServer2* gfxServer = zGfxServer2::Instance();
    // On this path inBeginScene stays false. A caller that gets false must leave out BeginLight
    // and EndScene too, as both assert the flag.
    if (!this->enableShadows || (gfxServer->GetNumStencilBits() < 1) ||
        (zGfxServer2::Intel_82865G == gfxServer->GetDeviceIdentifier()))
    {
        return false;
    }
    // Direct3D stencil operations: 1 keep, 7 increment, 8 decrement
    zShader2* shader = this->refShadowShader.get();
    // Z-fail counts volume faces hidden behind the scene. For a point inside a volume only the
    // back face is hidden, giving +1; for a point in front of the volume both faces are hidden,
    // giving +1 - 1 = 0. Z-pass counts the visible faces instead, and goes wrong when the camera
    // itself stands inside a volume.
    if (this->useZFail)
    {
        shader->SetInt(zShaderState::StencilFrontZFailOp, 8);
        shader->SetInt(zShaderState::StencilFrontPassOp, 1);
        shader->SetInt(zShaderState::StencilBackZFailOp, 7);
        shader->SetInt(zShaderState::StencilBackPassOp, 1);
    }
    else
    {
        shader->SetInt(zShaderState::StencilFrontZFailOp, 1);
        shader->SetInt(zShaderState::StencilFrontPassOp, 7);
        shader->SetInt(zShaderState::StencilBackZFailOp, 1);
        shader->SetInt(zShaderState::StencilBackPassOp, 8);
    }
    this->inBeginScene = true;
    return true;
}

void zShadowServer2::BeginLight(const zLight& light)
{
    z_assert(this->inBeginScene);
    z_assert(!this->inBeginLight);
    zShader2* shader = this->refShadowShader.get();
    shader->SetInt(zShaderState::LightType, light.GetType());
    shader->SetFloat(zShaderState::LightRange, light.GetRange());
    zGfxServer2::Instance()->SetShader(shader);
    this->numShaderPasses = shader->Begin(true);
    // With a single pass, the pass is opened here and stays open until EndLight, so it isn't begun
    // and ended again for each caster.
    if (1 == this->numShaderPasses)
    {
        shader->BeginPass(0);
    }
    this->currentLight = light;
    this->inBeginLight = true;
}

void zShadowServer2::RenderShadowCaster(zShadowCaster2* caster, const matrix44& modelMatrix)
{
    z_assert(caster);
    zGfxServer2* gfxServer = zGfxServer2::Instance();
    gfxServer->SetTransform(zGfxServer2::Model, modelMatrix);
    // The inverse model matrix is read after SetTransform has set this caster's model matrix. It
    // brings the light into model space: a light at x = 10 and a model moved to x = 4 give a light
    // at x = 6.
    const matrix44 modelLight = this->currentLight.GetTransform() * gfxServer->GetTransform(zGfxServer2::InvModel);
    zShader2* shader = this->refShadowShader.get();
    const bool directional = (zLight::Directional == this->currentLight.GetType());
    // A directional light has no meaningful position, so its z axis is passed as a direction in
    // the same shader parameter.
    shader->SetVector3(zShaderState::ModelLightPos, directional ? modelLight.z_axis() : modelLight.translation());
    caster->SetupShadowVolume(this->currentLight, modelLight);
    if (1 == this->numShaderPasses)
    {
        caster->RenderShadowVolume();
    }
    else
    {
        // With several passes the volume is drawn once in each, from the one setup done above.
        for (int i = 0; i < this->numShaderPasses; i++)
        {
            shader->BeginPass(i);
            caster->RenderShadowVolume();
            shader->EndPass();
        }
    }
}

void zShadowServer2::EndLight()
{
    z_assert(this->inBeginScene);
    z_assert(this->inBeginLight);
    zShader2* shader = this->refShadowShader.get();
    // Counterpart of the single pass opened in BeginLight; with several passes RenderShadowCaster
    // has already ended each one.
    if (1 == this->numShaderPasses)
    {
        shader->EndPass();
    }
    shader->End();
    this->inBeginLight = false;
}

void zShadowServer2::EndScene()
{
    z_assert(this->inBeginScene);
    z_assert(!this->inBeginLight);
    this->inBeginScene = false;
}
