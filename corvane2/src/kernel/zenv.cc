/*
 * Holds one value of a changing type as an object that scripts can read, write and save. Setters
 * and getters pass straight to the shared value, whose current type decides the name reported and
 * the command written on saving. A separate 64-bit handle can be attached; it takes no part in the
 * value or in what is saved here.
 */
#include "kernel/zenv.h"

#include "kernel/zassert.h"
#include "kernel/zcmd.h"
#include "kernel/zcmdproto.h"
#include "kernel/zmodule.h"
#include "script/zpersistserver.h"

void zenv_initcmds(zClass* cl);
z_implement_class(zenv, zEnv, "zroot", zenv_initcmds)

zEnv::zEnv() :
    handle(0),
    hasHandle(false)
{
}

zEnv::~zEnv()
{
    this->value.Delete();
}

void zEnv::SetI(int i)
{
    this->value.SetI(i);
}

void zEnv::SetF(float f)
{
    this->value.SetF(f);
}

void zEnv::SetB(bool b)
{
    this->value.SetB(b);
}

void zEnv::SetS(const char* s)
{
    this->value.SetS(s);
}

void zEnv::SetO(zRoot* o)
{
    this->value.SetO(o);
}

void zEnv::SetF4(float x, float y, float z, float w)
{
    this->value.SetF4(vector4(x, y, z, w));
}

// Saves the value as the script command that would set it again: an int of 5 becomes a SETI call
// with input 5. The ids must match those registered in zenv_initcmds, or loading cannot find the
// setter.
bool zEnv::SaveCmds(zPersistServer* ps)
{
    zRoot::SaveCmds(ps);
    uint32_t id = 0;
    switch (this->value.GetType())
    {
        case zArg::Int: id = FourCC("SETI"); break;
        case zArg::Float: id = FourCC("SETF"); break;
        case zArg::String: id = FourCC("SETS"); break;
        case zArg::Bool: id = FourCC("SETB"); break;
        case zArg::Object: id = FourCC("SETO"); break;
        case zArg::Float4: id = FourCC("STV4"); break;
        // A value of another type, such as an unset one, writes no command and still counts as
        // saved.
        default: return true;
    }
    zCmd* cmd = ps->GetCmd(this, id);
    switch (this->value.GetType())
    {
        case zArg::Int: cmd->In()->SetI(this->value.GetI()); break;
        case zArg::Float: cmd->In()->SetF(this->value.GetF()); break;
        case zArg::String: cmd->In()->SetS(this->value.GetS()); break;
        case zArg::Bool: cmd->In()->SetB(this->value.GetB()); break;
        case zArg::Object: cmd->In()->SetO(this->value.GetO()); break;
        // Only Float4 gets here, since other types have returned above. Its parts go in as four
        // floats in the order x, y, z, w that n_setf4 reads.
        default:
        {
            const vector4 v = this->value.GetF4();
            cmd->In()->SetF(v.x);
            cmd->In()->SetF(v.y);
            cmd->In()->SetF(v.z);
            cmd->In()->SetF(v.w);
            break;
        }
    }
    ps->PutCmd(cmd);
    return true;
}

int zEnv::GetI() const
{
    return this->value.GetI();
}

float zEnv::GetF() const
{
    return this->value.GetF();
}

bool zEnv::GetB() const
{
    return this->value.GetB();
}

const char* zEnv::GetS() const
{
    return this->value.GetS();
}

zRoot* zEnv::GetO() const
{
    return static_cast<zRoot*>(this->value.GetO());
}

void zEnv::GetF4(float& x, float& y, float& z, float& w) const
{
    const vector4 f4 = this->value.GetF4();
    x = f4.x;
    y = f4.y;
    z = f4.z;
    w = f4.w;
}

int zEnv::GetType() const
{
    return this->value.GetType();
}

const char* zEnv::GetTypeName() const
{
    switch (this->value.GetType())
    {
        case zArg::Int: return "int";
        case zArg::Float: return "float";
        case zArg::String: return "string";
        case zArg::Bool: return "bool";
        case zArg::Object: return "object";
        case zArg::Float4: return "float4";
        default: return "void";
    }
}

// The flag is kept apart from the number, so 0 is a valid handle too.
void zEnv::SetHandle(uint64_t h)
{
    this->handle = h;
    this->hasHandle = true;
}

// Asking before SetHandle was called is an error; check HasHandle first.
uint64_t zEnv::GetHandle() const
{
    z_assert(this->hasHandle);
    return this->handle;
}

bool zEnv::HasHandle() const
{
    return this->hasHandle;
}
