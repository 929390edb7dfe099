#pragma once
//------------------------------------------------------------------------------
//  zSound3: one sound instance (script class "zsound3"): its category,
//  volume, placement, cone and playback flags. It lives in the resource
//  server's sound-instance pool; its file name is the sound's name (a cue
//  name for XACT, a file name for DirectSound).
//
//  The setters are plain assignments that also raise the matching dirty flag;
//  the implementation clears the flags once it applied the change.
//------------------------------------------------------------------------------
#include "mathlib/matrix44.h"
#include "mathlib/vector3.h"
#include "resource/zresource.h"

class zSound3 : public zResource
{
public:
    zSound3();
    ~zSound3() override;

    //--- playback (nothing here; the implementations play) ----------------------------
    virtual void Start();
    // stops as the implementation stops by default (XACT: with its release phase)
    virtual void StopPlayback();
    virtual void Update();
    virtual bool IsPlaying();
    virtual void Pause();

    //--- description -------------------------------------------------------------------
    void SetNumTracks(int n) { this->numTracks = n; }
    int GetNumTracks() const { return this->numTracks; }
    void SetAmbient(bool b) { this->ambient = b; }
    bool GetAmbient() const { return this->ambient; }
    void SetStreaming(bool b) { this->streaming = b; }
    bool GetStreaming() const { return this->streaming; }
    void SetLooping(bool b) { this->looping = b; }
    bool GetLooping() const { return this->looping; }
    void SetPriority(int p) { this->priority = p; }
    int GetPriority() const { return this->priority; }
    void SetCategory(int c) { this->category = c; }
    int GetCategory() const { return this->category; }

    // 0..1, multiplied by the category's master volume where the implementation applies volume
    void SetVolume(float v);
    float GetVolume() const { return this->volume; }
    // row 3 position, row 2 forward (cone direction), row 1 up
    void SetTransform(const matrix44& m);
    const matrix44& GetTransform() const { return this->transform; }
    void SetVelocity(const vector3& v);
    const vector3& GetVelocity() const { return this->velocity; }
    void SetMinDist(float d);
    float GetMinDist() const { return this->minDist; }
    void SetMaxDist(float d);
    float GetMaxDist() const { return this->maxDist; }
    // degrees
    void SetInsideConeAngle(int a);
    int GetInsideConeAngle() const { return this->insideConeAngle; }
    void SetOutsideConeAngle(int a);
    int GetOutsideConeAngle() const { return this->outsideConeAngle; }
    void SetConeOutsideVolume(float v);
    float GetConeOutsideVolume() const { return this->coneOutsideVolume; }

    bool IsVolumeDirty() const { return this->volumeDirty; }
    void SetVolumeDirty(bool b) { this->volumeDirty = b; }
    bool IsProps3DDirty() const { return this->props3DDirty; }
    void SetProps3DDirty(bool b) { this->props3DDirty = b; }

protected:
    int numTracks;
    bool ambient;
    bool streaming;
    bool looping;
    int priority;
    float volume;
    matrix44 transform;
    vector3 velocity;
    float minDist;          // DirectSound rolloff range
    float maxDist;
    int insideConeAngle;    // degrees
    int outsideConeAngle;
    float coneOutsideVolume;
    int category;           // zAudioServer3::Category
    bool volumeDirty;
    bool props3DDirty;
};
