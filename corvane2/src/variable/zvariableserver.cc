/*
 * Keeps the variable declarations and a context of global variables. A handle is a declaration's
 * index in the registry, which this code only appends to, so handles stay valid as names are
 * added. DeclareVariable() registers a name with a four-character code, while
 * GetVariableHandleByName() registers an unknown name with code 0. The typed getters and setters
 * use the handle to find the value in the global context: setters create a missing one, getters
 * treat it as a fatal error.
 */
#include "variable/zvariableserver.h"

#include <cctype>
#include <cstring>

#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"

void zvariableserver_initcmds(zClass* cl);
z_implement_class(zvariableserver, zVariableServer, "zroot", zvariableserver_initcmds)

zVariableServer* zVariableServer::Singleton = nullptr;

//------------------------------------------------------------------------------
zVariableServer::zVariableServer() :
    registry(64, 64)
{
    // One server at a time: another can be made after the destructor has set Singleton back to
    // null.
    z_assert(0 == Singleton);
    Singleton = this;
}

zVariableServer::~zVariableServer()
{
    z_assert(Singleton);
    Singleton = nullptr;
}

zVariableServer* zVariableServer::Instance()
{
    z_assert(Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
uint32_t zVariableServer::StringToFourCC(const char* str)
{
    z_assert(str);
    // The first character goes into the lowest byte. Missing characters, and those that aren't
    // letters or digits, stay spaces: "ab_1" becomes 'a', 'b', ' ', '1', which packs to
    // 0x31206261. No byte is 0, so the result passes DeclareVariable()'s check for a non-zero
    // code.
    char chars[4] = {' ', ' ', ' ', ' '};
    for (int i = 0; (i < 4) && str[i]; i++)
    {
        // The cast is needed because isalnum is undefined for negative char values.
        if (std::isalnum(static_cast<unsigned char>(str[i])))
        {
            chars[i] = str[i];
        }
    }
    return uint32_t(uint8_t(chars[0])) | (uint32_t(uint8_t(chars[1])) << 8) |
           (uint32_t(uint8_t(chars[2])) << 16) | (uint32_t(uint8_t(chars[3])) << 24);
}

const char* zVariableServer::FourCCToString(uint32_t fourcc, char* buf, int bufSize)
{
    // Four characters and the terminator. Code 0 writes zero bytes throughout and so reads as an
    // empty text.
    z_assert(bufSize >= 5);
    for (int i = 0; i < 4; i++)
    {
        buf[i] = char((fourcc >> (8 * i)) & 0xff);
    }
    buf[4] = 0;
    return buf;
}

//------------------------------------------------------------------------------
zVariable::Handle zVariableServer::DeclareVariable(const char* varName, uint32_t varFourCC)
{
    z_assert(varName);
    z_assert(0 != varFourCC);
    const zVariable::Handle byName = this->FindVariableHandleByName(varName);
    const zVariable::Handle byFourCC = this->FindVariableHandleByFourCC(varFourCC);
    // Name and code must lead to the same entry. Repeating a declaration returns its handle; a
    // known name with a new code, or the reverse, is fatal. This includes a name first registered
    // by GetVariableHandleByName(): its entry has code 0, so the name is found and the code is
    // not. Declare such a variable before its name is first looked up that way.
    if ((zVariable::InvalidHandle != byName) || (zVariable::InvalidHandle != byFourCC))
    {
        if (byName == byFourCC)
        {
            return byName;
        }
        char buf[5];
        FatalError("Inconsistent variable declaration: '%s'/'%s'!\nEither the name or the fourcc code is already used",
                   varName, FourCCToString(varFourCC, buf, sizeof(buf)));
    }
    this->registry.Append(VariableDeclaration(varName, varFourCC));
    return this->registry.Size() - 1;
}

zVariable::Handle zVariableServer::GetVariableHandleByName(const char* varName)
{
    zVariable::Handle h = this->FindVariableHandleByName(varName);
    if (zVariable::InvalidHandle == h)
    {
        this->registry.Append(VariableDeclaration(varName, 0));
        h = this->registry.Size() - 1;
    }
    return h;
}

zVariable::Handle zVariableServer::FindVariableHandleByName(const char* varName) const
{
    z_assert(varName);
    const int num = this->registry.Size();
    for (int i = 0; i < num; i++)
    {
        const char* name = this->registry[i].GetName();
        // An entry without a name is compared as empty text, since strcmp can't take null.
        if (0 == std::strcmp(name ? name : "", varName))
        {
            return i;
        }
    }
    return zVariable::InvalidHandle;
}

zVariable::Handle zVariableServer::FindVariableHandleByFourCC(uint32_t varFourCC) const
{
    // Zero is refused because entries registered by name alone carry it, and the search would stop
    // at the first of them.
    z_assert(0 != varFourCC);
    const int num = this->registry.Size();
    for (int i = 0; i < num; i++)
    {
        if (this->registry[i].GetFourCC() == varFourCC)
        {
            return i;
        }
    }
    return zVariable::InvalidHandle;
}

const char* zVariableServer::GetVariableName(zVariable::Handle h) const
{
    z_assert(zVariable::InvalidHandle != h);
    return this->registry[h].GetName();
}

void zVariableServer::GetVariableAt(int index, const char*& varName, uint32_t& varFourCC) const
{
    const VariableDeclaration& decl = this->registry[index];
    varName = decl.GetName();
    varFourCC = decl.GetFourCC();
}

//------------------------------------------------------------------------------
const zVariable& zVariableServer::GetGlobalVariable(zVariable::Handle h, const char* msgFormat) const
{
    const zVariable* var = this->globalVariableContext.GetVariable(h);
    // msgFormat needs exactly one %s, which receives the variable's name.
    if (!var)
    {
        const char* name = this->GetVariableName(h);
        FatalError(msgFormat, name ? name : "");
    }
    return *var;
}

int zVariableServer::GetIntVariable(zVariable::Handle h) const
{
    return this->GetGlobalVariable(h, "Variable '%s' does not exist in global variable context!").GetInt();
}

float zVariableServer::GetFloatVariable(zVariable::Handle h) const
{
    return this->GetGlobalVariable(h, "Variable  %s does not exist in global variable context!").GetFloat();
}

const char* zVariableServer::GetStringVariable(zVariable::Handle h) const
{
    return this->GetGlobalVariable(h, "Variable '%s' does not exist in global variable context!").GetString();
}

vector4 zVariableServer::GetVectorVariable(zVariable::Handle h) const
{
    return this->GetGlobalVariable(h, "Variable '%s' does not exist in global variable context!").GetVector4();
}

void zVariableServer::SetIntVariable(zVariable::Handle h, int val)
{
    zVariable* var = this->globalVariableContext.GetVariable(h);
    if (var)
    {
        var->SetInt(val);
    }
    else
    {
        this->globalVariableContext.AddVariable(zVariable(h, val));
    }
}

void zVariableServer::SetFloatVariable(zVariable::Handle h, float val)
{
    zVariable* var = this->globalVariableContext.GetVariable(h);
    if (var)
    {
        var->SetFloat(val);
    }
    else
    {
        this->globalVariableContext.AddVariable(zVariable(h, val));
    }
}

void zVariableServer::SetStringVariable(zVariable::Handle h, const char* val)
{
    // An existing variable must already be a String, as zVariable::SetString() asserts; val must
    // not be null in either branch.
    zVariable* var = this->globalVariableContext.GetVariable(h);
    if (var)
    {
        var->SetString(val);
    }
    else
    {
        this->globalVariableContext.AddVariable(zVariable(h, val));
    }
}

void zVariableServer::SetVectorVariable(zVariable::Handle h, const vector4& val)
{
    zVariable* var = this->globalVariableContext.GetVariable(h);
    if (var)
    {
        var->SetVector4(val);
    }
    else
    {
        this->globalVariableContext.AddVariable(zVariable(zVariable::Vector4, h, val));
    }
}
