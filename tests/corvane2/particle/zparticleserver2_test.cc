/*
 * Drives the particle server through the ParticleTest fixture: emitters come from NewEmitter, time
 * moves by SetTime followed by Trigger, and results are read back by serial or pointer. The tests
 * cover emission and the enable switch, deletion and serials across Close and Open, and the calls
 * that must end in a fatal assertion.
 */
#include "particle/zparticleserver2.h"

#include <gtest/gtest.h>

#include "corvane2/particle/particlefixture.h"
#include "support/testenv.h"

namespace
{
using particletest::ParticleTest;
using E = zParticle2Emitter;

TEST_F(ParticleTest, TriggerUpdatesEveryEmitterWithTheServersTime)
{
    this->table.Set(E::EmissionFrequency, 8.0f);
    this->table.Set(E::ParticleLifeTime, 2.0f);
    std::string out = kerneltest::CaptureOutput([&] {
        this->NewEmitter();
        this->NewEmitter();
    });
    EXPECT_EQ("zParticleServer2: particle emitter created!\nzParticleServer2: particle emitter created!\n", out);
    // Serials are expected to count from 1 in order of creation, so 1 and 2 are the emitters made
    // above.
    E* a = this->server->FindParticleEmitter(1);
    E* b = this->server->FindParticleEmitter(2);
    ASSERT_TRUE(a && b);
    // The first Trigger only sets the starting time; the second covers half a second, and 8 per
    // second * 0.5 = 4 particles. With a lifetime of 2 seconds none has expired by 3.5.
    for (double t : {3.0, 3.5})
    {
        this->server->SetTime(t);
        this->server->Trigger();
    }
    EXPECT_EQ(3.5f, a->GetLastEmissionTime());
    EXPECT_EQ(4, a->GetParticleCount());
    EXPECT_EQ(4, b->GetParticleCount());
    // the master switch stops every update
    this->server->SetEnabled(false);
    this->server->SetTime(4.0);
    this->server->Trigger();
    EXPECT_EQ(3.5f, a->GetLastEmissionTime());
}

TEST_F(ParticleTest, DeletingRemovesOneEmitterAndCloseTheRestWhoseSerialsNeverComeBack)
{
    E* a = this->NewEmitter();
    E* b = this->NewEmitter();
    E* c = this->NewEmitter();
    // Taken while c is still alive, because Close destroys it and the serial is needed afterwards.
    const int serialC = this->server->GetEmitterSerial(c);
    this->server->DeleteParticleEmitter(b);
    EXPECT_EQ(2, this->server->GetNumEmitters());
    EXPECT_EQ(nullptr, this->server->FindParticleEmitter(2));
    EXPECT_EQ(c, this->server->FindParticleEmitter(serialC));
    this->server->Close();
    EXPECT_FALSE(this->server->IsOpen());
    EXPECT_EQ(0, this->server->GetNumEmitters());
    EXPECT_EQ(nullptr, this->server->FindParticleEmitter(serialC));
    this->server->Open();
    E* d = this->NewEmitter();
    // Numbering carries on after a reopen, so a stale serial cannot find a newer emitter.
    EXPECT_NE(serialC, this->server->GetEmitterSerial(d));
    EXPECT_EQ(0, this->server->GetEmitterSerial(a));
    // an emitter Close destroyed is ignored
    this->server->DeleteParticleEmitter(a);
    EXPECT_EQ(1, this->server->GetNumEmitters());
}

TEST_F(ParticleTest, BrokenInvariantsOfTheServerAreFatal)
{
    const struct
    {
        const char* name;
        void (*call)(zParticleServer2*);
        // A regular expression, hence the escaped parentheses.
        const char* text;
    } cases[] = {
        {"open twice", [](zParticleServer2* s) { s->Open(); }, "!this->IsOpen\\(\\)"},
        {"delete null", [](zParticleServer2* s) { s->DeleteParticleEmitter(nullptr); }, "0 != emitter"},
        {"trigger closed", [](zParticleServer2* s) { s->Close(); s->Trigger(); }, "this->IsOpen\\(\\)"},
        {"create closed", [](zParticleServer2* s) { s->Close(); s->NewParticleEmitter(); }, "this->IsOpen\\(\\)"},
        {"close closed", [](zParticleServer2* s) { s->Close(); s->Close(); }, "this->IsOpen\\(\\)"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Every case expects an open server at the start, so the ones that need it closed do the
        // closing inside the statement given to the macro.
        EXPECT_ENGINE_DEATH(c.call(this->server), c.text);
    }
}
}
