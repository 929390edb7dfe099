#include "kernel/zenv.h"

#include "kernel/zassert.h"
#include "kernel/zmodule.h"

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

void zEnv::SetHandle(uint64_t h)
{
    this->handle = h;
    this->hasHandle = true;
}

uint64_t zEnv::GetHandle() const
{
    z_assert(this->hasHandle);
    return this->handle;
}

bool zEnv::HasHandle() const
{
    return this->hasHandle;
}
