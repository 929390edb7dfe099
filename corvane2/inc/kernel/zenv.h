#pragma once
//------------------------------------------------------------------------------
//  zEnv: an object of the tree that holds one typed value.
//
//  The engine publishes small shared values this way under well-known paths:
//  statistics and heap counters under "/sys/var/", the main window's handle at
//  "/sys/env/hwnd", the file server's assigns. The value's type (Int, Float,
//  String, Bool, Object or Float4) is fixed by its first set: a set or get of
//  another type is an assertion; nothing is converted.
//
//  A window handle is a 64-bit value here and has its own slot (SetHandle),
//  apart from the script-visible value.
//------------------------------------------------------------------------------
#include <cstdint>

#include "kernel/zroot.h"
#include "kernel/zarg.h"

class zEnv : public zRoot
{
public:
    zEnv();
    // releases the value, then the zRoot destructor runs
    ~zEnv() override;

    //--- the value: a set keeps the first type, a text is copied ------------------
    void SetI(int i);
    void SetF(float f);
    void SetB(bool b);
    // null stays null
    void SetS(const char* s);
    // not owned; the object must outlive the value or be cleared
    void SetO(zRoot* o);
    void SetF4(float x, float y, float z, float w);
    int GetI() const;
    float GetF() const;
    bool GetB() const;
    // owned by the value, valid until the next set
    const char* GetS() const;
    zRoot* GetO() const;
    void GetF4(float& x, float& y, float& z, float& w) const;
    // the value's zArg type code (Void until the first set)
    int GetType() const;
    // the type's name: "int", "float", "string", "bool", "object", "float4", else "void"
    const char* GetTypeName() const;

    //--- persistence -------------------------------------------------------------------
    // zRoot's commands, then the one set command that restores the value with its type
    // (none for a value that was never set); the handle is not saved
    bool SaveCmds(zPersistServer* ps) override;

    //--- a 64-bit handle (such as the main window's) --------------------------------
    void SetHandle(uint64_t h);
    // the handle; asserts that one was set
    uint64_t GetHandle() const;
    bool HasHandle() const;

private:
    zArg value;
    uint64_t handle;
    bool hasHandle;
};
