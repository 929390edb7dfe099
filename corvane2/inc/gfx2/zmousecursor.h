#pragma once
//------------------------------------------------------------------------------
//  zMouseCursor: the graphics server's custom cursor: a texture with the
//  hotspot (in pixels) that the pointer tip sits on.
//
//  A cursor holds one counted reference on its texture while it has one, so
//  copies share the texture and each gives its own reference back.
//------------------------------------------------------------------------------
#include "kernel/zref.h"
#include "util/zstring.h"

class zTexture2;

class zMouseCursor
{
public:
    // no file, no texture, hotspot (0, 0)
    zMouseCursor();
    // shares rhs's texture (one more reference)
    zMouseCursor(const zMouseCursor& rhs);
    zMouseCursor& operator=(const zMouseCursor& rhs);
    // unloads
    ~zMouseCursor();

    // drops the current texture, then takes rhs's file name, hotspot and texture
    void Set(const zMouseCursor& rhs);
    // clears the file name and gives the texture's reference back
    void Unload();

    void SetFilename(const zString& name);
    const zString& GetFilename() const;
    // takes one reference on tex (null: no texture); the previous texture's is given back
    void SetTexture(zTexture2* tex);
    // the texture, null when there is none; valid while the cursor holds it
    zTexture2* GetTexture() const;
    void SetHotspot(int x, int y);
    int GetHotspotX() const;
    int GetHotspotY() const;

private:
    // copies rhs into a cursor without a texture
    void Copy(const zMouseCursor& rhs);

    zString filename;
    zRef<zTexture2> refTexture;  // one counted reference while valid
    int hotspotX;
    int hotspotY;
};

//------------------------------------------------------------------------------
inline const zString& zMouseCursor::GetFilename() const
{
    return this->filename;
}

inline void zMouseCursor::SetHotspot(int x, int y)
{
    this->hotspotX = x;
    this->hotspotY = y;
}

inline int zMouseCursor::GetHotspotX() const
{
    return this->hotspotX;
}

inline int zMouseCursor::GetHotspotY() const
{
    return this->hotspotY;
}
