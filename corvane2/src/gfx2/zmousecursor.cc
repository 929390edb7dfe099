/*
 * Holds a cursor's file name, hotspot and counted texture reference. Copying shares the texture
 * instead of duplicating it: a cursor that takes the pointer adds a reference and gives it back
 * through SetTexture(nullptr), which Unload calls. Assignment goes through Set, which unloads
 * before it copies.
 */
#include "gfx2/zmousecursor.h"

#include "gfx2/ztexture2.h"
#include "kernel/zassert.h"

//------------------------------------------------------------------------------
zMouseCursor::zMouseCursor() :
    hotspotX(0),
    hotspotY(0)
{
}

zMouseCursor::zMouseCursor(const zMouseCursor& rhs) :
    hotspotX(0),
    hotspotY(0)
{
    this->Copy(rhs);
}

zMouseCursor& zMouseCursor::operator=(const zMouseCursor& rhs)
{
    if (this != &rhs)
    {
        this->Set(rhs);
    }
    return *this;
}

zMouseCursor::~zMouseCursor()
{
    this->Unload();
}

//------------------------------------------------------------------------------
void zMouseCursor::Set(const zMouseCursor& rhs)
{
    if (this == &rhs)
    {
        return;
    }
    this->Unload();
    this->Copy(rhs);
}

void zMouseCursor::Copy(const zMouseCursor& rhs)
{
    // The pointer is overwritten below without a release, so the cursor must hold no texture here;
    // Set makes sure of that by unloading first.
    z_assert(!this->refTexture.isvalid());
    this->filename = rhs.filename;
    this->hotspotX = rhs.hotspotX;
    this->hotspotY = rhs.hotspotY;
    zTexture2* tex = rhs.refTexture.get_unsafe();
    if (tex)
    {
        this->refTexture.set(tex);
        tex->AddRef();
    }
}

void zMouseCursor::Unload()
{
    this->filename.Delete();
    this->SetTexture(nullptr);
}

//------------------------------------------------------------------------------
void zMouseCursor::SetFilename(const zString& name)
{
    this->filename = name;
}

void zMouseCursor::SetTexture(zTexture2* tex)
{
    // The new texture gains its reference before the old one is released, so setting the texture
    // already held cannot drop its count to zero.
    if (tex)
    {
        tex->AddRef();
    }
    zTexture2* old = this->refTexture.get_unsafe();
    this->refTexture.set(tex);
    if (old)
    {
        old->Release();
    }
}

zTexture2* zMouseCursor::GetTexture() const
{
    return this->refTexture.get_unsafe();
}
