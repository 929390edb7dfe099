#include "vfx/guieffect.h"

#include "scene/zscenenode.h"
#include "ui/canvas.h"
#include "ui/server.h"
#include "ui/window.h"

FOUNDATION_IMPLEMENT_CLASS(VFX::GuiEffect, "VFX::GuiEffect", VFX::Effect);

namespace VFX
{
//------------------------------------------------------------------------------
GuiEffect::GuiEffect()
{
}

//------------------------------------------------------------------------------
//  A window is fatal to destroy while open: an effect dropped while it still
//  plays (its server gone with it) closes its window first.
//------------------------------------------------------------------------------
GuiEffect::~GuiEffect()
{
    if (this->window.isvalid() && this->window->IsOpen())
    {
        this->window->Close();
    }
}

//------------------------------------------------------------------------------
void GuiEffect::OnStart()
{
    z_assert(this->GetResourceName().IsValid());
    Effect::OnStart();
    this->window = UI::Window::Create();
    this->window->SetResourceName(this->resourceName);
    this->window->Open();
    // the window's animators count from the effect's start: a fade plays its keys from 0
    if (this->window->GetCanvas() && UI::Server::HasInstance())
    {
        this->window->GetCanvas()->SetTimeOrigin(UI::Server::Instance()->GetTime());
    }
    // the scene draws a shape whose resources it loads only from the frame after: a veil
    // that starts dark (a fade-in, a black screen) would leave its first frame lit
    zRoot* tree = this->window->GetResourceNode();
    if (tree && tree->IsA("zscenenode"))
    {
        static_cast<zSceneNode*>(tree)->PreloadResources();
    }
}

//------------------------------------------------------------------------------
void GuiEffect::OnFinish()
{
    if (this->window.isvalid())
    {
        if (this->window->IsOpen())
        {
            this->window->Close();
        }
        this->window = 0;
    }
    Effect::OnFinish();
}
}
