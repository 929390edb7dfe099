#pragma once
//------------------------------------------------------------------------------
//  zVariableServer: the object "/sys/servers/variable". It gives every render
//  variable name one handle for the whole process, and optionally a FourCC,
//  and it keeps the global variable context.
//
//  Rules:
//  - A handle is the index of the variable's declaration; declarations only
//    grow, so a handle stays valid while the server lives.
//  - A name and a FourCC are declared together once: declaring either again
//    with another partner is a fatal error. A name first met through
//    GetVariableHandleByName has FourCC 0 and cannot get one later.
//  - The server's FourCC texts have their first character in the lowest byte
//    (StringToFourCC("abcd") is 0x64636261), the opposite of the FourCCs of
//    script commands.
//  - Reading a variable the global context does not hold is a fatal error;
//    reading or writing one through an accessor of another type is an
//    assertion of the variable.
//  - A singleton; main thread only.
//------------------------------------------------------------------------------
#include <cstdint>

#include "kernel/zroot.h"
#include "mathlib/vector4.h"
#include "util/zarray.h"
#include "util/zstring.h"
#include "variable/zvariable.h"
#include "variable/zvariablecontext.h"

class zVariableServer : public zRoot
{
public:
    zVariableServer();
    ~zVariableServer() override;
    // the one instance; asserts "Singleton" when there is none
    static zVariableServer* Instance();

    //--- FourCC texts -----------------------------------------------------------------
    // up to the first four characters of str, first one in the lowest byte; characters
    // that are no letter or digit, and missing ones, become blanks; str must not be null
    static uint32_t StringToFourCC(const char* str);
    // the four characters of fourcc, lowest byte first, and a terminating zero in buf
    // (at least 5 bytes); returns buf. A zero FourCC gives an empty text
    static const char* FourCCToString(uint32_t fourcc, char* buf, int bufSize);

    //--- handles and declarations ---------------------------------------------------
    // the handle of the declaration with both name and fourcc (not 0), appended when
    // neither is known; fatal when only one of them is, or each belongs to another one
    zVariable::Handle DeclareVariable(const char* varName, uint32_t varFourCC);
    // the handle of the name, which is declared with FourCC 0 when unknown
    zVariable::Handle GetVariableHandleByName(const char* varName);
    // the handle of the name, or -1
    zVariable::Handle FindVariableHandleByName(const char* varName) const;
    // the handle of the FourCC (not 0), or -1
    zVariable::Handle FindVariableHandleByFourCC(uint32_t varFourCC) const;
    // the declared name of a valid handle (null for an empty name); valid while the server lives
    const char* GetVariableName(zVariable::Handle h) const;
    int GetNumVariables() const;
    // the name and FourCC of the declaration at index (0 .. GetNumVariables() - 1)
    void GetVariableAt(int index, const char*& varName, uint32_t& varFourCC) const;

    //--- values in the global context ---------------------------------------------------
    int GetIntVariable(zVariable::Handle h) const;
    float GetFloatVariable(zVariable::Handle h) const;
    // the context's own text, valid until the variable changes
    const char* GetStringVariable(zVariable::Handle h) const;
    vector4 GetVectorVariable(zVariable::Handle h) const;
    // set the variable of the handle, adding it when the global context has none
    void SetIntVariable(zVariable::Handle h, int val);
    void SetFloatVariable(zVariable::Handle h, float val);
    // the text is copied; it must not be null
    void SetStringVariable(zVariable::Handle h, const char* val);
    void SetVectorVariable(zVariable::Handle h, const vector4& val);
    // the global context itself, for callers that work on it directly
    zVariableContext& GetGlobalVariableContext();

private:
    // one declared variable: its handle is its index in the registry
    class VariableDeclaration
    {
    public:
        VariableDeclaration();
        VariableDeclaration(const char* varName, uint32_t varFourCC);
        // the name, or null when it is empty
        const char* GetName() const;
        uint32_t GetFourCC() const;

    private:
        zString name;
        uint32_t fourcc;  // 0 when the variable was only named
    };

    // the global variable of the handle; fatal (with msgFormat and the name) when missing
    const zVariable& GetGlobalVariable(zVariable::Handle h, const char* msgFormat) const;

    static zVariableServer* Singleton;

    // members go in reverse order: the declarations before the global context
    zVariableContext globalVariableContext;
    zArray<VariableDeclaration> registry;  // initial size 64
};

//------------------------------------------------------------------------------
inline zVariableServer::VariableDeclaration::VariableDeclaration() :
    fourcc(0)
{
}

inline zVariableServer::VariableDeclaration::VariableDeclaration(const char* varName, uint32_t varFourCC) :
    name(varName),
    fourcc(varFourCC)
{
}

inline const char* zVariableServer::VariableDeclaration::GetName() const
{
    return this->name.IsEmpty() ? nullptr : this->name.Get();
}

inline uint32_t zVariableServer::VariableDeclaration::GetFourCC() const
{
    return this->fourcc;
}

inline int zVariableServer::GetNumVariables() const
{
    return this->registry.Size();
}

inline zVariableContext& zVariableServer::GetGlobalVariableContext()
{
    return this->globalVariableContext;
}
