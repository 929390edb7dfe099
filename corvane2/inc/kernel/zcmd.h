#pragma once
//------------------------------------------------------------------------------
//  zCmd: one call of a script command, with its output and input arguments.
//
//  The arguments sit in one array, outputs first, then inputs. In hands out the
//  inputs in order and Out the outputs; Rewind starts both over. A call is
//  made and given back by its prototype (zCmdProto::NewCmd, RelCmd).
//------------------------------------------------------------------------------
#include <cstdint>

#include "kernel/zassert.h"
#include "kernel/zcmdproto.h"
#include "kernel/zarg.h"

class zCmd
{
public:
    enum
    {
        MaxArgs = 32,
    };

    // every argument untyped; proto must not be null
    explicit zCmd(zCmdProto* proto);
    // the same prototype, rewound; the prototype's arguments copied by type
    zCmd(const zCmd& rhs);
    zCmd& operator=(const zCmd&) = delete;

    // the next input
    zArg* In();
    // the next output
    zArg* Out();
    // outputs and inputs start over
    void Rewind();
    zCmdProto* GetProto() const;
    uint32_t GetId() const;
    int GetNumInArgs() const;
    int GetNumOutArgs() const;

private:
    zCmdProto* cmdProto;   // not owned, never null
    int outArgIndex;       // next output, from 0
    int inArgIndex;        // next input, from the number of outputs
    zArg args[MaxArgs];    // outputs, then inputs
};

//------------------------------------------------------------------------------
inline zArg* zCmd::In()
{
    z_assert(this->inArgIndex < this->cmdProto->GetNumArgs());
    return &this->args[this->inArgIndex++];
}

inline zArg* zCmd::Out()
{
    z_assert(this->outArgIndex < this->GetNumOutArgs());
    return &this->args[this->outArgIndex++];
}

inline void zCmd::Rewind()
{
    this->outArgIndex = 0;
    this->inArgIndex = this->cmdProto->GetNumOutArgs();
}

inline zCmdProto* zCmd::GetProto() const
{
    return this->cmdProto;
}

inline uint32_t zCmd::GetId() const
{
    return this->cmdProto->GetId();
}

inline int zCmd::GetNumInArgs() const
{
    return this->cmdProto->GetNumInArgs();
}

inline int zCmd::GetNumOutArgs() const
{
    return this->cmdProto->GetNumOutArgs();
}
