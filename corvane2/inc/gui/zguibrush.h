#pragma once
//------------------------------------------------------------------------------
//  zGuiBrush: the name of a skin image as a widget holds it. It resolves to
//  the skin's record on first use (the current skin, else the other one of
//  the GUI server) and keeps pointing at that record until its name is set
//  again. The record is the skin's; the brush does not own it.
//------------------------------------------------------------------------------
#include "kernel/zref.h"
#include "util/zstring.h"

class zGuiResource;
class zGuiSkin;

class zGuiBrush
{
public:
    zGuiBrush();
    explicit zGuiBrush(const char* n);
    ~zGuiBrush();
    zGuiBrush(const zGuiBrush& rhs);
    zGuiBrush& operator=(const zGuiBrush& rhs);

    // forgets a resolved record, so the next use resolves the new name
    void SetName(const char* n);
    const char* GetName() const { return this->name.Get(); }
    bool IsEmpty() const { return this->name.IsEmpty(); }
    // resolves when needed and marks the record used this frame; null for an empty name
    zGuiResource* GetGuiResource();
    // false for an empty name; a name that no skin defines is fatal
    bool Load();
    // forgets the record and the skin
    void Unload();
    bool IsResolved() const;
    // the skin the name was resolved in, or null
    zGuiSkin* GetSkin() const;

private:
    zString name;
    zRef<zGuiSkin> refSkin;
    zGuiResource* resource;  // the skin's record; valid while the skin's generation holds
    int generation;          // the skin's brush generation when resolved
};
