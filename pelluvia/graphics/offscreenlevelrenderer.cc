#include "graphics/offscreenlevelrenderer.h"

#include "gfx2/zgfxserver2.h"
#include "graphics/cameraentity.h"
#include "graphics/level.h"
#include "graphics/serverlink.h"
#include "kernel/zassert.h"

FOUNDATION_IMPLEMENT_CLASS(Graphics::OffscreenLevelRenderer, "Graphics::OffscreenLevelRenderer",
                           Graphics::OffscreenRendererBase);

namespace Graphics
{
OffscreenLevelRenderer::OffscreenLevelRenderer()
{
}

OffscreenLevelRenderer::~OffscreenLevelRenderer()
{
    // the base destructor would only reach the base Close and leave the camera behind
    if (this->IsOpen())
    {
        this->Close();
    }
}

void OffscreenLevelRenderer::Open()
{
    OffscreenRendererBase::Open();
    this->camera = CameraEntity::Create();
}

void OffscreenLevelRenderer::Close()
{
    this->camera = nullptr;
    OffscreenRendererBase::Close();
}

CameraEntity* OffscreenLevelRenderer::GetCamera() const
{
    return this->camera.get_unsafe();
}

void OffscreenLevelRenderer::Render()
{
    z_assert(this->IsOpen());
    // the graphics server's current level, through the link it keeps up to date
    Level* level = ServerLink::GetLevel();
    z_assert(0 != level);

    this->BeginRender();
    // the level is seen through this renderer's camera for this one rendering only
    Ptr<CameraEntity> levelCamera = level->GetCamera();
    if (this->camera.isvalid())
    {
        level->SetCamera(this->camera.get());
    }
    if (level->BeginRender())
    {
        level->Render();
        level->EndRender();
        // the frame ends without presentation: the picture stays in the render target
        zGfxServer2* gfx = zGfxServer2::Instance();
        gfx->EndScene();
        gfx->EndFrame();
    }
    level->SetCamera(levelCamera.get_unsafe());
    this->EndRender();
}
}
