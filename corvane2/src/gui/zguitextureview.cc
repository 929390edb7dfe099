/*
 * Draws a texture over the widget's rectangle, on top of the default brush.
 */
#include "gui/zguitextureview.h"

#include "gui/zguiserver.h"
#include "kernel/zmodule.h"

z_implement_class(zguitextureview, zGuiTextureView, "zguiwidget", nullptr)

zGuiTextureView::zGuiTextureView() :
    color(1.0f, 1.0f, 1.0f, 1.0f),
    uvRect(vector2(0.0f, 0.0f), vector2(1.0f, 1.0f))
{
}

zGuiTextureView::~zGuiTextureView()
{
}

bool zGuiTextureView::Render()
{
    if (!this->shown)
    {
        return false;
    }
    zGuiServer* gui = zGuiServer::Instance();
    const rectangle r = this->GetScreenSpaceRect();
    gui->DrawBrush(r, this->defaultBrush);
    zTexture2* tex = this->refTexture.get_unsafe();
    if (!tex)
    {
        // Without a texture the brush alone counts as drawn.
        return true;
    }
    // The global colour is shared by everything the GUI server draws, so it is white for this
    // texture only and then restored.
    const vector4 saved = gui->GetGlobalColor();
    gui->SetGlobalColor(vector4(1.0f, 1.0f, 1.0f, 1.0f));
    gui->DrawTexture(r, this->uvRect, this->color, tex);
    gui->SetGlobalColor(saved);
    return true;
}
