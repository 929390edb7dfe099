/*
 * Ties a named brush to a rectangle of a texture and loads that texture on first need. The
 * accessors for the UV rectangle and the texture's size call Load when the texture is not usable,
 * and Load finishes by working out the UV rectangle. Each record holds one count on its texture:
 * Load obtains it, copying adds one for the copy, and Unload or the destructor gives it back.
 */
#include "gui/zguiresource.h"

#include "file/zfileserver2.h"
#include "gfx2/zgfxserver2.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"

//------------------------------------------------------------------------------
zGuiResource::zGuiResource() :
    rect(vector2(0.0f, 0.0f), vector2(0.0f, 0.0f)),
    uvRect(vector2(0.0f, 0.0f), vector2(0.0f, 0.0f)),
    color(1.0f, 1.0f, 1.0f, 1.0f),
    dynamic(false),
    usedThisFrame(false)
{
}

zGuiResource::~zGuiResource()
{
    if (this->IsValid())
    {
        this->Unload();
    }
    else if (this->refTexture.isvalid())
    {
        // a texture that went invalid underneath us still holds our count
        zTexture2* tex = this->refTexture.get();
        this->refTexture.set(nullptr);
        tex->Release();
    }
}

// The assignment does the real work, including the texture's count. The new record has no texture
// yet, so there is nothing old to release.
zGuiResource::zGuiResource(const zGuiResource& rhs) :
    rect(rhs.rect),
    uvRect(rhs.uvRect),
    color(rhs.color),
    dynamic(false),
    usedThisFrame(false)
{
    *this = rhs;
}

zGuiResource& zGuiResource::operator=(const zGuiResource& rhs)
{
    if (this == &rhs)
    {
        return *this;
    }
    this->name = rhs.name;
    this->texName = rhs.texName;
    this->rect = rhs.rect;
    this->uvRect = rhs.uvRect;
    this->color = rhs.color;
    // the reference is a counted one: the copy takes a count of its own, so each record
    // gives back exactly what it holds
    zTexture2* old = this->refTexture.get_unsafe();
    zTexture2* tex = rhs.refTexture.get_unsafe();
    // The new count is taken before the old one is released. If both records share a texture,
    // releasing first could drop its last count and destroy it.
    if (tex)
    {
        tex->AddRef();
    }
    this->refTexture.set(tex);
    if (old)
    {
        old->Release();
    }
    this->dynamic = rhs.dynamic;
    this->usedThisFrame = rhs.usedThisFrame;
    return *this;
}

//------------------------------------------------------------------------------
void zGuiResource::SetName(const char* n)
{
    z_assert(n);
    this->name = n;
}

void zGuiResource::SetTextureName(const char* n)
{
    // The loaded texture belongs to the old name; once it is gone, the next UV or size query loads
    // the new one.
    if (this->IsValid())
    {
        this->Unload();
    }
    this->texName = n;
}

bool zGuiResource::IsValid() const
{
    zTexture2* tex = this->refTexture.get_unsafe();
    // Holding a reference is not enough: a texture that exists but is not loaded counts as
    // invalid, and Load can then fill it.
    return tex && tex->IsLoaded();
}

//------------------------------------------------------------------------------
bool zGuiResource::Load()
{
    // Callers must test IsValid first. Load either returns true or ends in FatalError, so the
    // accessors ignore its result.
    z_assert(!this->IsValid());
    zGfxServer2* gfx = zGfxServer2::Instance();
    if (this->dynamic)
    {
        // an unnamed render target of the brush's size; the first corner is (0, 0)
        zTexture2* tex = gfx->NewRenderTarget(nullptr, int(this->rect.hi.x), int(this->rect.hi.y),
                                              zTexture2::X8R8G8B8,
                                              zTexture2::CreateEmpty | zTexture2::RenderTargetColor |
                                                  zTexture2::Dynamic);
        if (!tex)
        {
            LogPrintf("zGuiResource: the device made no %dx%d render target for brush '%s'\n",
                      int(this->rect.hi.x), int(this->rect.hi.y), this->name.Get());
            FatalError("zGuiResource: could not load texture %s!", this->name.Get());
        }
        this->refTexture.set(tex);
        this->UpdateUvRect();
        return true;
    }
    z_assert(!this->texName.IsEmpty());
    // A texture object that is still referenced is used again, so the record does not take a
    // second count.
    if (!this->refTexture.isvalid())
    {
        zTexture2* tex = gfx->NewTexture(this->texName.Get());
        z_assert(tex);
        this->refTexture.set(tex);
    }
    zTexture2* tex = this->refTexture.get();
    // The texture may already be loaded when it is handed out; then only the UV rectangle is left
    // to do.
    if (!tex->IsLoaded())
    {
        // the device would stand a placeholder in for a missing file; a skin that names a
        // texture it does not ship is a fault of the skin
        const bool exists = zFileServer2::Instance()->FileExists(this->texName);
        tex->SetFilename(this->texName);
        if (!exists || !tex->Load())
        {
            LogPrintf("zGuiResource: brush '%s' names texture '%s', which cannot be read\n", this->name.Get(),
                      this->texName.Get());
            FatalError("zGuiResource: could not load texture %s!", this->texName.Get());
        }
    }
    this->UpdateUvRect();
    return true;
}

void zGuiResource::Unload()
{
    z_assert(this->IsValid());
    zTexture2* tex = this->refTexture.get();
    // The reference is emptied before the release, so the record does not point at a texture that
    // this call may destroy.
    this->refTexture.set(nullptr);
    tex->Release();
}

//------------------------------------------------------------------------------
void zGuiResource::UpdateUvRect()
{
    zTexture2* tex = this->refTexture.get();
    const float w = float(tex->GetWidth());
    const float h = float(tex->GetHeight());
    // Guards the divisions below; an empty rectangle stands for a texture without size.
    if (w <= 0.0f || h <= 0.0f)
    {
        this->uvRect.set(vector2(0.0f, 0.0f), vector2(0.0f, 0.0f));
        return;
    }
    const float x = this->rect.lo.x;
    const float y = this->rect.lo.y;
    const float bw = this->rect.width();
    const float bh = this->rect.height();
    // the half texel goes on the left and top edges only
    this->uvRect.lo.x = (x + 0.5f) / w;
    // Pixel rows count from the top and V from the bottom, so the lower edge gives lo.y. For a 64
    // x 32 brush at (16, 32) in a 256 x 128 texture, U runs from 16.5/256 to 80/256, and V from 1
    // - 64/128 = 0.5 to 1 - 32.5/128, about 0.746.
    this->uvRect.lo.y = 1.0f - (y + bh) / h;
    this->uvRect.hi.x = (x + bw) / w;
    this->uvRect.hi.y = 1.0f - (y + 0.5f) / h;
}

const rectangle& zGuiResource::GetUvRect()
{
    if (!this->IsValid())
    {
        this->Load();
    }
    // The reference points into this record, so it must not outlive it, and a later load rewrites
    // what it shows.
    return this->uvRect;
}

int zGuiResource::GetTextureWidth()
{
    if (!this->IsValid())
    {
        this->Load();
    }
    return this->refTexture->GetWidth();
}

int zGuiResource::GetTextureHeight()
{
    if (!this->IsValid())
    {
        this->Load();
    }
    return this->refTexture->GetHeight();
}

zTexture2* zGuiResource::GetTexture()
{
    // Unlike the size and UV accessors, this does not start a first load: with no texture
    // referenced the caller gets null.
    if (!this->refTexture.isvalid())
    {
        return nullptr;
    }
    if (!this->IsValid())
    {
        this->Load();
    }
    return this->refTexture.get();
}
