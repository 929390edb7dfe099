/*
 * Renders into a named texture by temporarily changing state that the rest of the engine shares.
 * Open makes the texture from the configured name, size and format, and Close releases it. Between
 * them, a subclass's Render calls BeginRender, draws, then calls EndRender. BeginRender copies the
 * graphics and scene server settings into the saved members before it replaces them, and EndRender
 * writes them back. There is one set of saved members, so the two calls must come in pairs and
 * must not nest on the same renderer.
 */
#include "graphics/offscreenrendererbase.h"

#include "gfx2/zgfxserver2.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "renderpath/zrenderpath2.h"
#include "renderpath/zrpsection.h"
#include "scene/zsceneserver.h"

FOUNDATION_IMPLEMENT_CLASS(Graphics::OffscreenRendererBase, "Graphics::OffscreenRendererBase",
                           Foundation::RefCounted);

namespace Graphics
{
int OffscreenRendererBase::uniqueCounter = 0;

// the render target is both drawn into and made empty, not read from a file
static const int RenderTargetUsage = zTexture2::CreateEmpty | zTexture2::RenderTargetColor;

// the value of key becomes value, whether or not the key was there
static void SetValue(zDictionary<zString, vector4>& dict, const zString& key, const vector4& value)
{
    int index = dict.FindIndex(key);
    if (-1 != index)
    {
        dict.ValueAtIndex(index) = value;
    }
    else
    {
        dict.Add(key, value);
    }
}

OffscreenRendererBase::OffscreenRendererBase() :
    renderTargetName("PelluviaOffscreen"),
    width(160),
    height(96),
    format(zTexture2::A8R8G8B8),
    renderPathSection("default"),
    isOpen(false)
{
    // every renderer needs a name of its own: the graphics server shares textures by name
    this->renderTargetName.AppendInt(++uniqueCounter);
}

// By the time this runs, a subclass that overrides Close has to have closed already. The flag is
// then false and nothing is released twice.
OffscreenRendererBase::~OffscreenRendererBase()
{
    if (this->isOpen)
    {
        OffscreenRendererBase::Close();
    }
}

void OffscreenRendererBase::SetRenderTargetName(const zString& name)
{
    // The given name replaces the numbered one, so keeping it distinct from other renderers' names
    // is now up to the caller.
    z_assert(!name.IsEmpty());
    this->renderTargetName = name;
}

// The pass name is not checked here. BeginRender looks it up and skips a name that the section
// does not have.
void OffscreenRendererBase::SetPassClearColor(const zString& passName, const vector4& color)
{
    SetValue(this->passClearColors, passName, color);
}

// Name, size and format are read only here, so changing them on an open renderer has no effect
// until it is closed and opened again.
void OffscreenRendererBase::Open()
{
    z_assert(!this->isOpen);
    zTexture2* texture = zGfxServer2::Instance()->NewRenderTarget(this->renderTargetName.Get(), this->width,
                                                                   this->height, this->format, RenderTargetUsage);
    this->renderTarget.set(texture);
    z_assert(this->renderTarget.isvalid());
    this->isOpen = true;
}

void OffscreenRendererBase::Close()
{
    z_assert(this->isOpen);
    this->renderTarget->Release();
    this->renderTarget.set(nullptr);
    this->isOpen = false;
}

void OffscreenRendererBase::Render()
{
    z_assert(this->IsOpen());
}

zTexture2* OffscreenRendererBase::GetRenderTargetTexture() const
{
    return this->renderTarget.get();
}

// Reads the state through the texture reference, so it needs an open renderer.
bool OffscreenRendererBase::IsRenderTargetLost() const
{
    int state = this->renderTarget->GetState();
    return zResource::Lost == state || zResource::Empty == state;
}

// The section is looked up by name on each call and no reference is kept between renderings.
zRpSection& OffscreenRendererBase::FindSection() const
{
    zRenderPath2& renderPath = zSceneServer::Instance()->GetRenderPath();
    int sectionIndex = renderPath.FindSectionIndex(this->renderPathSection);
    if (-1 == sectionIndex)
    {
        FatalError("OffscreenRendererBase: invalid render path section '%s'!", this->renderPathSection.Get());
    }
    return renderPath.GetSection(sectionIndex);
}

void OffscreenRendererBase::SaveGraphicsState()
{
    zGfxServer2* gfx = zGfxServer2::Instance();
    this->savedCamera = gfx->GetCamera();
    this->savedView = gfx->GetTransform(zGfxServer2::View);
    this->savedProjection = gfx->GetTransform(zGfxServer2::Projection);
}

void OffscreenRendererBase::RestoreGraphicsState()
{
    zGfxServer2* gfx = zGfxServer2::Instance();
    gfx->SetCamera(this->savedCamera);
    gfx->SetTransform(zGfxServer2::View, this->savedView);
    gfx->SetTransform(zGfxServer2::Projection, this->savedProjection);
    // the contents are fresh again, whatever the device did to them before
    this->renderTarget->SetState(zResource::Valid);
}

void OffscreenRendererBase::BeginRender()
{
    this->SaveGraphicsState();

    zRpSection& section = this->FindSection();
    section.SetRenderTarget(section.GetMainRenderTarget(), this->renderTarget.get());

    for (int i = 0; i < this->passClearColors.Size(); i++)
    {
        const zString& passName = this->passClearColors.KeyAtIndex(i);
        int passIndex = section.FindPassIndex(passName);
        if (-1 != passIndex)
        {
            zRpPass& pass = section.GetPass(passIndex);
            // The old colour must be read before the next line overwrites it. With a pass that
            // clears to black and red configured here, black is saved, the pass clears to red
            // while drawing, and EndRender puts black back.
            SetValue(this->savedPassClearColors, passName, pass.GetClearColor());
            pass.SetClearColor(this->passClearColors.ValueAtIndex(i));
        }
    }

    zSceneServer* sceneServer = zSceneServer::Instance();
    this->savedSection = sceneServer->GetSectionName();
    sceneServer->SetSectionName(this->renderPathSection);
}

// Finds the section and passes again from the configuration, so the section name and the set of
// pass colours must stay unchanged since BeginRender. Otherwise it would restore a different
// section or ask for a colour that was not saved.
void OffscreenRendererBase::EndRender()
{
    zRpSection& section = this->FindSection();
    for (int i = 0; i < this->passClearColors.Size(); i++)
    {
        const zString& passName = this->passClearColors.KeyAtIndex(i);
        int passIndex = section.FindPassIndex(passName);
        if (-1 != passIndex)
        {
            section.GetPass(passIndex).SetClearColor(this->savedPassClearColors[passName]);
        }
    }
    section.ResetRenderTargets();

    zSceneServer::Instance()->SetSectionName(this->savedSection);
    this->RestoreGraphicsState();
}
}
