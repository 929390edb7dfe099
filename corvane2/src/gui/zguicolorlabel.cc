/*
 * Draws a rectangle filled with one colour by tinting a texture from the current skin. The texture
 * is created and loaded on show, released on hide, and released by the destructor if no hide came
 * first. Render needs it and draws nothing while the widget is hidden.
 */
#include "gui/zguicolorlabel.h"

#include "gfx2/zgfxserver2.h"
#include "gui/zguiserver.h"
#include "gui/zguiskin.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"

z_implement_class(zguicolorlabel, zGuiColorLabel, "zguiwidget", nullptr)

zGuiColorLabel::zGuiColorLabel() :
    color(1.0f, 1.0f, 1.0f, 1.0f)
{
}

zGuiColorLabel::~zGuiColorLabel()
{
    if (this->refTexture.isvalid())
    {
        this->refTexture->Release();
    }
}

//------------------------------------------------------------------------------
void zGuiColorLabel::OnShow()
{
    zGuiWidget::OnShow();
    const zGuiSkin* skin = zGuiServer::Instance()->GetSkin();
    z_assert(skin);
    zString texName = skin->GetTexturePrefix();
    texName.Append("white");
    texName.Append(skin->GetTexturePostfix());
    if (!this->refTexture.isvalid())
    {
        zTexture2* tex = zGfxServer2::Instance()->NewTexture(texName.Get());
        z_assert(tex);
        this->refTexture.set(tex);
    }
    zTexture2* tex = this->refTexture.get();
    // A texture found loaded is used as it stands; otherwise a failed load ends in FatalError, so
    // Render can count on it.
    if (!tex->IsLoaded())
    {
        tex->SetFilename(texName);
        if (!tex->Load())
        {
            FatalError("zGuiColorLabel: failed to load texture '%s'!\n", texName.Get());
        }
    }
}

void zGuiColorLabel::OnHide()
{
    if (this->refTexture.isvalid())
    {
        zTexture2* tex = this->refTexture.get();
        // The reference is cleared first, so the destructor finds nothing left and the texture is
        // released once.
        this->refTexture.set(nullptr);
        tex->Release();
    }
    zGuiWidget::OnHide();
}

bool zGuiColorLabel::Render()
{
    if (!this->shown)
    {
        return false;
    }
    z_assert(this->refTexture.isvalid());
    zGuiServer::Instance()->DrawTexture(this->GetScreenSpaceRect(), rectangle(vector2(0.0f, 0.0f), vector2(1.0f, 1.0f)),
                                        this->color, this->refTexture.get());
    return zGuiWidget::Render();
}
