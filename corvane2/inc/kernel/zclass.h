#pragma once
//------------------------------------------------------------------------------
//  zClass: one registered engine class: its script name (the lower-case name
//  objects are created under, such as "zroot"), its super class, its proper
//  name ("zRoot"), its instance size, the two functions that register and
//  create it, and its script commands.
//
//  The commands are kept twice: the class's own ones in a list by name, and
//  the class's own together with every inherited one in a table sorted by
//  FourCC. Classes are made by the kernel server from the module table and
//  live until it shuts down.
//------------------------------------------------------------------------------
#include <cstdint>

#include "kernel/zassert.h"
#include "kernel/zcmdprotonative.h"
#include "util/zhashlist.h"
#include "util/zhashnode.h"
#include "util/zkeyarray.h"
#include "util/zstring.h"

class zKernelServer;
class zRoot;

class zClass : public zHashNode
{
public:
    // sets the proper name and instance size, links the super class, builds the commands
    typedef bool (*InitFunc)(zClass* cl, zKernelServer* ks);
    // allocates and constructs one instance
    typedef zRoot* (*NewFunc)();

    // stores the functions, then calls the init function
    zClass(const char* name, zKernelServer* ks, InitFunc initFunc, NewFunc newFunc);
    // leaves the super class and deletes the commands; no subclass may be left
    ~zClass();

    // a new, unnamed and unlinked instance of the class
    zRoot* NewObject();

    //--- command table, built by the init function ------------------------------
    void BeginCmds();
    // adds a command with its signature, FourCC (not 0) and handler
    void AddCmd(const char* proto_def, uint32_t id, zCmdProtoNative::Handler cmd_proc);
    // builds the id table of own and inherited commands; equal ids are fatal
    void EndCmds();
    // by bare command name, in this class, then in each super class; null when unknown
    zCmdProto* FindCmdByName(const char* name) const;
    // by FourCC, in this class's table or the nearest super class's; null when unknown
    zCmdProto* FindCmdById(uint32_t id) const;
    // the class's own commands, null before BeginCmds
    zHashList* GetCmdList() const;

    //--- description -------------------------------------------------------------
    const char* GetName() const;
    const char* GetProperName() const;
    void SetProperName(const char* name);
    zClass* GetSuperClass() const;
    // links the super class (one more subclass on it)
    void SetSuperClass(zClass* superClass);
    int GetInstanceSize() const;
    void SetInstanceSize(int size);
    // the number of registered subclasses
    int GetRefCount() const;
    void AddRef();
    // one subclass fewer; returns the new count
    int RemRef();

private:
    zClass* superClass;            // not owned; null only for zroot
    zString properName;
    zHashList* cmdList;            // owned with its prototypes; null until BeginCmds
    zKeyArray<zCmdProto*>* cmdTable;  // owned; null until EndCmds
    int refCount;
    int instanceSize;
    InitFunc initFunc;
    NewFunc newFunc;
};

//------------------------------------------------------------------------------
inline zHashList* zClass::GetCmdList() const
{
    return this->cmdList;
}

inline const char* zClass::GetName() const
{
    return zHashNode::GetName();
}

inline const char* zClass::GetProperName() const
{
    return this->properName.Get();
}

inline void zClass::SetProperName(const char* name)
{
    this->properName = name;
}

inline zClass* zClass::GetSuperClass() const
{
    return this->superClass;
}

inline void zClass::SetSuperClass(zClass* superClass)
{
    if (superClass)
    {
        superClass->AddRef();
    }
    this->superClass = superClass;
}

inline int zClass::GetInstanceSize() const
{
    return this->instanceSize;
}

inline void zClass::SetInstanceSize(int size)
{
    this->instanceSize = size;
}

inline int zClass::GetRefCount() const
{
    return this->refCount;
}

inline void zClass::AddRef()
{
    this->refCount++;
}

inline int zClass::RemRef()
{
    z_assert(this->refCount > 0);
    return --this->refCount;
}
