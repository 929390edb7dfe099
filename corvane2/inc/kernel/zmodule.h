#pragma once
//------------------------------------------------------------------------------
//  Registration of engine classes.
//
//  Every scriptable engine class has two functions the module table hands to
//  zKernelServer::AddModule: <scriptname>_init, which names the class, sets its
//  instance size, links its super class and builds its commands, and
//  <scriptname>_new, which makes one instance. The class's source file defines
//  both with z_implement_class; the module table (src/kernel/zmodules.cc)
//  lists the class with one line.
//------------------------------------------------------------------------------
#include "kernel/zclass.h"
#include "kernel/zkernelserver.h"

// Declares the two registration functions of the class with that script name.
#define z_declare_module(SCRIPTNAME)                                  \
    bool SCRIPTNAME##_init(zClass* cl, zKernelServer* ks);            \
    zRoot* SCRIPTNAME##_new();

// Defines the registration functions: SCRIPTNAME the script name (zenv), CLASS the class
// (zEnv), SUPERNAME the super class's script name ("zroot"; nullptr only for zroot),
// INITCMDS a function void(zClass*) that builds the command table, or nullptr.
#define z_implement_class(SCRIPTNAME, CLASS, SUPERNAME, INITCMDS)      \
    bool SCRIPTNAME##_init(zClass* cl, zKernelServer* ks)              \
    {                                                                  \
        cl->SetProperName(#CLASS);                                     \
        cl->SetInstanceSize(static_cast<int>(sizeof(CLASS)));          \
        const char* superName = SUPERNAME;                             \
        if (superName)                                                 \
        {                                                              \
            ks->AddClass(superName, cl);                               \
        }                                                              \
        void (*initCmds)(zClass*) = INITCMDS;                          \
        if (initCmds)                                                  \
        {                                                              \
            initCmds(cl);                                              \
        }                                                              \
        return true;                                                   \
    }                                                                  \
    zRoot* SCRIPTNAME##_new()                                          \
    {                                                                  \
        return new CLASS();                                            \
    }
