#pragma once
//------------------------------------------------------------------------------
//  zParticleServer2: owns every particle emitter and updates them once per
//  frame. The framework opens it when a level starts, writes its system time
//  into it every frame, triggers it before rendering and closes it when the
//  level ends; particle nodes create and delete one emitter per render
//  context through it. Kernel path "/sys/servers/particle2".
//
//  Closing destroys the emitters that are left. A render context keeps its
//  emitter's serial number rather than its address, so a context that
//  outlives Close finds its emitter gone instead of following a freed one.
//------------------------------------------------------------------------------
#include "kernel/zroot.h"
#include "particle/zparticle2emitter.h"
#include "util/zarray.h"

class zParticleServer2 : public zRoot
{
public:
    // registers the singleton and seeds the process-wide random generator from the clock
    zParticleServer2();
    ~zParticleServer2() override;

    static zParticleServer2* Instance();
    // null when no server exists
    static zParticleServer2* InstanceIfAny() { return Singleton; }

    void Open();
    // destroys every emitter
    void Close();
    bool IsOpen() const { return this->isOpen; }
    // updates every emitter with the time
    void Trigger();

    // the master switch: when off no emitter updates or draws
    void SetEnabled(bool b) { this->enabled = b; }
    bool IsEnabled() const { return this->enabled; }
    // seconds, written by the framework's system time source every frame
    void SetTime(double t) { this->time = t; }
    double GetTime() const { return this->time; }

    // a new emitter, owned by the server
    zParticle2Emitter* NewParticleEmitter();
    // destroys the emitter; one the server no longer holds (Close took it) is ignored
    void DeleteParticleEmitter(zParticle2Emitter* emitter);
    // the serial number of an emitter the server holds (never reused, never 0)
    int GetEmitterSerial(const zParticle2Emitter* emitter) const;
    // the emitter of that serial number, null when it is gone
    zParticle2Emitter* FindParticleEmitter(int serial) const;
    int GetNumEmitters() const { return this->emitters.Size(); }

private:
    struct Entry
    {
        zParticle2Emitter* emitter;  // owned
        int serial;
    };

    static zParticleServer2* Singleton;
    bool isOpen;
    bool enabled;
    zArray<Entry> emitters;
    double time;
    int nextSerial;
};
