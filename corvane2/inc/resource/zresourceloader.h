#pragma once
//------------------------------------------------------------------------------
//  zResourceLoader: an object, named by path, that fills a resource in place
//  of the resource's own file reading. The base class fills nothing.
//------------------------------------------------------------------------------
#include "kernel/zroot.h"

class zResource;

class zResourceLoader : public zRoot
{
public:
    zResourceLoader() = default;
    ~zResourceLoader() override = default;

    // prepares the description of callingResource (counts, groups) before its buffers
    // are made; filename is the resource's file name, possibly empty. false here.
    virtual bool InitResource(const char* filename, zResource* callingResource);
    // fills callingResource's contents; false here
    virtual bool Load(const char* filename, zResource* callingResource);
};
