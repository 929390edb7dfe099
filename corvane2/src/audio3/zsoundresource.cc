/*
 * Sound resource that starts with five tracks and its playback flags off, and unloads itself when
 * destroyed.
 */
#include "audio3/zsoundresource.h"

#include "kernel/zmodule.h"

z_implement_class(zsoundresource, zSoundResource, "zresource", nullptr)

//------------------------------------------------------------------------------
zSoundResource::zSoundResource() :
    numTracks(5),
    ambient(false),
    streaming(false),
    looping(false)
{
}

zSoundResource::~zSoundResource()
{
    this->Unload();
}
