#pragma once
// The physics world as the program has it: a kernel with the sample's assigns, the physics server
// opened (the sample's material table), its mesh cache opened, and a level made current. The level
// records the collision sounds it would play. Helpers build simple bodies as entities.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/ptr.h"
#include "kernel/zkernelserver.h"
#include "mathlib/matrix44.h"
#include "mathlib/vector3.h"
#include "physics/level.h"
#include "physics/server.h"
#include "support/capturinglog.h"

namespace Physics
{
class Composite;
class Entity;
class RigidBody;
}

namespace physicstest
{
// one sound the level asked for
struct PlayedSound
{
    std::string name;
    vector3 position;
    vector3 velocity;
    float volume;
};

// a level that keeps the sounds instead of playing them, and counts its activations
class RecordingLevel : public Physics::Level
{
    FOUNDATION_DECLARE_CLASS(RecordingLevel);

public:
    void OnActivate() override;
    void OnDeactivate() override;

    std::vector<PlayedSound> sounds;
    int activations = 0;
    int deactivations = 0;

protected:
    void PlayCollisionSound(const zString& soundName, const vector3& position, const vector3& velocity,
                            float volume) override;
};

class LevelTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // the server's time becomes t and the level steps to it
    void TriggerAt(double t);
    // steps from the current time by n fixed steps, one Trigger per step
    void StepFrames(int n);

    // the material index of a sample material; the test fails when there is none
    static int Material(const char* name);
    static matrix44 Place(const vector3& pos);
    // a composite of one body with one box (or, radius > 0, one sphere) of the material
    static Ptr<Physics::Composite> BodyComposite(const char* material, const vector3& boxSize, float radius = 0.0f);
    // a composite of one static box
    static Ptr<Physics::Composite> StaticBoxComposite(const char* material, const vector3& size);
    // attaches an entity with the composite at pos to the level
    Ptr<Physics::Entity> AttachEntity(Physics::Entity* entity, Physics::Composite* composite, const vector3& pos);

    zKernelServer* ks = nullptr;
    testenv::CapturingLog log;
    Ptr<Physics::Server> server;
    Ptr<RecordingLevel> level;
    double time = 0.0;
};
}
