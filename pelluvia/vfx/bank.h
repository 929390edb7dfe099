#pragma once
//------------------------------------------------------------------------------
//  VFX::Bank: the graphics-effect templates of the effects table, a
//  spreadsheet whose first worksheet has the column titles in row 0 and one
//  template per further row: "Name" (unique), "File" (the graphics object;
//  a row without one defines nothing), "Timeout" (playing time in seconds,
//  above 0) and the optional "Hotspot" (seconds the waiting ends early; 0
//  without the column).
//
//  A row that would break a template's rules (an empty name, a timeout not
//  above 0, a name used before) is reported with its row number and skipped:
//  one bad row costs that effect only, not the table. Owned by the effect
//  server. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "mathlib/matrix44.h"
#include "util/zarray.h"
#include "util/zstring.h"
#include "vfx/graphicseffect.h"

namespace VFX
{
class Bank : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Bank);

public:
    Bank();
    ~Bank() override;

    //--- virtual operations after the root's, in this order ---------------------------
    // reads the table's templates; a file that cannot be read is fatal; a table without
    // rows or without one of the required columns is logged and gives false
    virtual bool Open();
    // forgets the templates
    virtual void Close();
    // a template; fatal with an empty name, a duration not above 0 or a name held
    // already. An empty file name adds nothing
    virtual void AddGraphicsEffect(const zString& effectName, const zString& file, double duration,
                                   double hotspot);
    // a new effect made from the template of that name, at the transform; null when no
    // template has the name. Fatal with an empty name
    virtual GraphicsEffect* CreateEffect(const zString& templateEffectName, const matrix44& transform);

    // fatal when empty
    void SetFilename(const zString& name);
    const zString& GetFilename() const;
    // the first template of exactly that name, or null; fatal with an empty name
    GraphicsEffect* FindEffect(const zString& name) const;
    int GetNumEffects() const;
    GraphicsEffect* GetEffectAt(int index) const;

private:
    zArray<Ptr<GraphicsEffect>> templates;
    zString filename;
};

//------------------------------------------------------------------------------
inline const zString& Bank::GetFilename() const
{
    return this->filename;
}

inline int Bank::GetNumEffects() const
{
    return this->templates.Size();
}

inline GraphicsEffect* Bank::GetEffectAt(int index) const
{
    return this->templates[index];
}
}
