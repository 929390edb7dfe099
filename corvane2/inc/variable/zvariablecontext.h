#pragma once
//------------------------------------------------------------------------------
//  zVariableContext: the render variables of one render context, or the
//  variable server's global ones, searched by handle.
//
//  Its writers keep one variable per handle (SetVariable replaces in place);
//  a lookup takes the first match from the front. Lookups are linear scans:
//  a context holds a handful of variables. The context owns copies of the
//  variables handed to it.
//------------------------------------------------------------------------------
#include "util/zarray.h"
#include "variable/zvariable.h"

class zVariableContext
{
public:
    // empty; the first block holds 4 variables
    zVariableContext();

    // the first variable with the handle, or null; valid until the context changes
    zVariable* GetVariable(zVariable::Handle h);
    const zVariable* GetVariable(zVariable::Handle h) const;
    // appends a copy of var
    void AddVariable(const zVariable& var);
    // replaces the variable with var's handle by a copy of var, or appends one
    void SetVariable(const zVariable& var);

    int GetNumVariables() const;
    zVariable& GetVariableAt(int index);
    const zVariable& GetVariableAt(int index) const;
    // releases every variable; the block stays
    void Clear();

private:
    zArray<zVariable> varArray;
};

//------------------------------------------------------------------------------
inline zVariableContext::zVariableContext() :
    varArray(4, 4)
{
}

inline const zVariable* zVariableContext::GetVariable(zVariable::Handle h) const
{
    const int num = this->varArray.Size();
    for (int i = 0; i < num; i++)
    {
        if (this->varArray[i].GetHandle() == h)
        {
            return &this->varArray[i];
        }
    }
    return nullptr;
}

inline zVariable* zVariableContext::GetVariable(zVariable::Handle h)
{
    return const_cast<zVariable*>(static_cast<const zVariableContext*>(this)->GetVariable(h));
}

inline void zVariableContext::AddVariable(const zVariable& var)
{
    this->varArray.Append(var);
}

inline void zVariableContext::SetVariable(const zVariable& var)
{
    zVariable* existing = this->GetVariable(var.GetHandle());
    if (existing)
    {
        *existing = var;
    }
    else
    {
        this->AddVariable(var);
    }
}

inline int zVariableContext::GetNumVariables() const
{
    return this->varArray.Size();
}

inline zVariable& zVariableContext::GetVariableAt(int index)
{
    return this->varArray[index];
}

inline const zVariable& zVariableContext::GetVariableAt(int index) const
{
    return this->varArray[index];
}

inline void zVariableContext::Clear()
{
    this->varArray.Clear();
}
