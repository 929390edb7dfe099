#pragma once
//------------------------------------------------------------------------------
//  zCharacter3Set: the per-instance skin choice of a character: which skins
//  are visible, which variation is selected and where the skin list file
//  is. One set lives in each render context of a character (its
//  "charSetPointer" variable), created and destroyed with the context.
//
//  So far the set holds its skin list file name, which the viewer scene
//  points at an automatic skin list next to a loaded character.
//------------------------------------------------------------------------------
#include "kernel/zrefcounted.h"
#include "util/zstring.h"

class zCharacter3Set : public zRefCounted
{
public:
    // no skin list
    zCharacter3Set();
    ~zCharacter3Set() override;

    void SetSkinListFileName(const zString& name);
    const zString& GetSkinListFileName() const;

private:
    zString skinListFileName;
};

//------------------------------------------------------------------------------
inline void zCharacter3Set::SetSkinListFileName(const zString& name)
{
    this->skinListFileName = name;
}

inline const zString& zCharacter3Set::GetSkinListFileName() const
{
    return this->skinListFileName;
}
