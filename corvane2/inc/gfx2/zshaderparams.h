#pragma once
//------------------------------------------------------------------------------
//  zShaderParams: a block of shader arguments, at most one per parameter of
//  zShaderState, handed to a shader in one call.
//
//  Rules:
//  - One signed byte per parameter says whether it has an argument (-1: none)
//    and where: the arguments are packed densely, in the order in which their
//    parameters were first set, so a shader walks only what is set.
//  - A byte slot reaches index 127, so a block holds at most 128 arguments;
//    one more is an assertion rather than a slot that reads as another index.
//  - Clear keeps the argument block, so a block refilled every frame
//    allocates once.
//------------------------------------------------------------------------------
#include <cstdint>

#include "gfx2/zshaderarg.h"
#include "gfx2/zshaderstate.h"
#include "kernel/zassert.h"
#include "util/zarray.h"

class zShaderParams
{
public:
    enum
    {
        MaxArgs = 128,  // what a signed byte slot can index
    };

    // no argument for any parameter; the argument block grows by 8
    zShaderParams();

    // every parameter without argument; the argument block stays
    void Clear();
    // gives p (0 .. NumParameters - 1) the argument: overwritten in place when p has one
    void SetArg(zShaderState::Param p, const zShaderArg& arg);
    // the argument of p, which must have one; valid until the block changes
    const zShaderArg& GetArg(zShaderState::Param p) const;
    // p has an argument
    bool IsParameterValid(zShaderState::Param p) const;

    //--- the packed arguments, in first-set order ------------------------------------
    int GetNumValidParams() const;
    zShaderState::Param GetParamByIndex(int index) const;
    const zShaderArg& GetArgByIndex(int index) const;

private:
    // one packed argument with its parameter
    class ParamArg
    {
    public:
        ParamArg();
        ParamArg(zShaderState::Param p, const zShaderArg& a);

        zShaderState::Param param;
        zShaderArg arg;
    };

    int8_t paramIndex[zShaderState::NumParameters];  // index into args, or -1
    zArray<ParamArg> args;
};

//------------------------------------------------------------------------------
inline zShaderParams::ParamArg::ParamArg() :
    param(zShaderState::InvalidParameter)
{
}

inline zShaderParams::ParamArg::ParamArg(zShaderState::Param p, const zShaderArg& a) :
    param(p),
    arg(a)
{
}

inline zShaderParams::zShaderParams() :
    args(0, 8)
{
    this->Clear();
}

inline void zShaderParams::Clear()
{
    for (int i = 0; i < zShaderState::NumParameters; i++)
    {
        this->paramIndex[i] = -1;
    }
    this->args.Reset();
}

inline void zShaderParams::SetArg(zShaderState::Param p, const zShaderArg& arg)
{
    z_assert((p >= 0) && (p < zShaderState::NumParameters));
    const int index = this->paramIndex[p];
    if (-1 == index)
    {
        z_assert(this->args.Size() < MaxArgs);
        this->args.Append(ParamArg(p, arg));
        this->paramIndex[p] = static_cast<int8_t>(this->args.Size() - 1);
    }
    else
    {
        ParamArg& entry = this->args[index];
        entry.param = p;
        entry.arg = arg;
    }
}

inline const zShaderArg& zShaderParams::GetArg(zShaderState::Param p) const
{
    z_assert((p >= 0) && (p < zShaderState::NumParameters));
    const int index = this->paramIndex[p];
    z_assert(index != -1);
    return this->args[index].arg;
}

inline bool zShaderParams::IsParameterValid(zShaderState::Param p) const
{
    z_assert((p >= 0) && (p < zShaderState::NumParameters));
    return -1 != this->paramIndex[p];
}

inline int zShaderParams::GetNumValidParams() const
{
    return this->args.Size();
}

inline zShaderState::Param zShaderParams::GetParamByIndex(int index) const
{
    return this->args[index].param;
}

inline const zShaderArg& zShaderParams::GetArgByIndex(int index) const
{
    return this->args[index].arg;
}
