/*
 * Owns a set of particle emitters and updates them together on each Trigger. Creating, deleting
 * and updating emitters requires an open server, and Close deletes whatever emitters are left.
 * Every emitter is stored beside a serial number, so a caller can keep the number and look the
 * emitter up again instead of holding a pointer that may have gone stale.
 */
#include "particle/zparticleserver2.h"

#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"
#include "mathlib/zrandom.h"

z_implement_class(zparticleserver2, zParticleServer2, "zroot", nullptr)

zParticleServer2* zParticleServer2::Singleton = nullptr;

zParticleServer2::zParticleServer2() :
    isOpen(false),
    enabled(true),
    emitters(16, 16),
    time(0.0),
    nextSerial(1)
{
    z_assert(0 == Singleton);
    Singleton = this;
    zRandom::SeedFromClock();
}

zParticleServer2::~zParticleServer2()
{
    // Emitters still alive are freed here, so pointers handed out earlier die with the server.
    if (this->isOpen)
    {
        this->Close();
    }
    Singleton = nullptr;
}

zParticleServer2* zParticleServer2::Instance()
{
    z_assert(Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
void zParticleServer2::Open()
{
    z_assert(!this->IsOpen());
    this->isOpen = true;
}

void zParticleServer2::Close()
{
    z_assert(this->IsOpen());
    for (Entry& e : this->emitters)
    {
        delete e.emitter;
    }
    this->emitters.Clear();
    this->isOpen = false;
}

void zParticleServer2::Trigger()
{
    z_assert(this->IsOpen());
    const float t = static_cast<float>(this->time);
    for (int i = 0; i < this->emitters.Size(); i++)
    {
        this->emitters[i].emitter->Update(t);
    }
}

//------------------------------------------------------------------------------
zParticle2Emitter* zParticleServer2::NewParticleEmitter()
{
    z_assert(this->IsOpen());
    Entry e;
    e.emitter = new zParticle2Emitter;
    // Serials start at 1 and Close does not reset the counter: after three emitters the next one
    // gets 4, even if the first three are gone.
    e.serial = this->nextSerial++;
    this->emitters.Append(e);
    LogPrintf("zParticleServer2: particle emitter created!\n");
    return e.emitter;
}

void zParticleServer2::DeleteParticleEmitter(zParticle2Emitter* emitter)
{
    z_assert(this->IsOpen());
    z_assert(0 != emitter);
    for (int i = 0; i < this->emitters.Size(); i++)
    {
        // A pointer that is not in the list is left alone, neither deleted nor reported.
        if (this->emitters[i].emitter == emitter)
        {
            delete emitter;
            this->emitters.Erase(i);
            return;
        }
    }
}

int zParticleServer2::GetEmitterSerial(const zParticle2Emitter* emitter) const
{
    for (const Entry& e : this->emitters)
    {
        if (e.emitter == emitter)
        {
            return e.serial;
        }
    }
    // 0 can stand for "not found" because the first serial handed out is 1.
    return 0;
}

zParticle2Emitter* zParticleServer2::FindParticleEmitter(int serial) const
{
    for (const Entry& e : this->emitters)
    {
        if (e.serial == serial)
        {
            return e.emitter;
        }
    }
    return nullptr;
}
