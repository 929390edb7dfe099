/*
 * Base sound object that stores playback and 3D settings and marks what has changed, but makes no
 * sound itself. A setter records its value and raises volumeDirty or props3DDirty; both flags
 * start true, so a derived class first sees everything as changed. Start, StopPlayback, Update and
 * Pause are empty here and IsPlaying reports false, so real playback comes from the overrides.
 */
#include "audio3/zsound3.h"

#include "kernel/zmodule.h"

z_implement_class(zsound3, zSound3, "zresource", nullptr)

//------------------------------------------------------------------------------
zSound3::zSound3() :
    numTracks(5),
    ambient(false),
    streaming(false),
    looping(false),
    priority(0),
    volume(1.0f),
    transform(matrix44::identity),
    velocity(0.0f, 0.0f, 0.0f),
    minDist(10.0f),
    maxDist(100.0f),
    insideConeAngle(0),
    outsideConeAngle(360),
    coneOutsideVolume(1.0f),
    category(0),
    volumeDirty(true),
    props3DDirty(true)
{
}

zSound3::~zSound3()
{
    // The derived part is already gone when this runs, so a subclass that holds a cue has to
    // unload in its own destructor, as zXACTSound3 does.
    this->Unload();
}

//------------------------------------------------------------------------------
void zSound3::Start()
{
}

void zSound3::StopPlayback()
{
}

void zSound3::Update()
{
}

bool zSound3::IsPlaying()
{
    return false;
}

void zSound3::Pause()
{
}

//------------------------------------------------------------------------------
void zSound3::SetVolume(float v)
{
    this->volume = v;
    this->volumeDirty = true;
}

void zSound3::SetTransform(const matrix44& m)
{
    this->transform = m;
    this->props3DDirty = true;
}

void zSound3::SetVelocity(const vector3& v)
{
    this->velocity = v;
    this->props3DDirty = true;
}

void zSound3::SetMinDist(float d)
{
    this->minDist = d;
    this->props3DDirty = true;
}

void zSound3::SetMaxDist(float d)
{
    this->maxDist = d;
    this->props3DDirty = true;
}

void zSound3::SetInsideConeAngle(int a)
{
    this->insideConeAngle = a;
    this->props3DDirty = true;
}

void zSound3::SetOutsideConeAngle(int a)
{
    this->outsideConeAngle = a;
    this->props3DDirty = true;
}

void zSound3::SetConeOutsideVolume(float v)
{
    this->coneOutsideVolume = v;
    this->props3DDirty = true;
}
