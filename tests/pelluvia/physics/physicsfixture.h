#pragma once
// A physics world of the tests' own: a kernel (file server, log), the sample's material table
// read from the built data folder as the program reads it, ODE opened, and a world with the
// common, static and dynamic spaces made current, as an active level has them. Step runs the
// level's step loop in small: bodies before, collision into contacts, the world step, bodies
// after.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <ode/ode.h>

#include "foundation/ptr.h"
#include "kernel/zkernelserver.h"
#include "mathlib/matrix44.h"
#include "physics/server.h"
#include "physics/simulationspaces.h"
#include "support/capturinglog.h"
#include "support/testenv.h"

namespace Physics
{
class Composite;
class RigidBody;
class Shape;
}

namespace physicstest
{
class PhysicsTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // n steps of the step size; contacts between touching shapes use the material table
    void Step(int n);
    // the body or composite takes part in Step (before and after each step)
    void Simulate(Physics::RigidBody* body);
    void Simulate(Physics::Composite* composite);
    // the number of near-callback calls of the last Step
    int NearCallbacks() const { return this->nearCallbacks; }

    // the material index of a sample material; the test fails when there is none
    static int Material(const char* name);
    // a transform: rotation of degrees about y, then translation
    static matrix44 Place(const vector3& pos, float degreesY = 0.0f);

    zKernelServer* ks = nullptr;
    testenv::CapturingLog log;
    // closed: physics entities register with it
    Ptr<Physics::Server> server;
    Physics::SimulationSpaces spaces;
    dJointGroupID contactGroup = 0;

private:
    static void NearCallback(void* data, dGeomID o1, dGeomID o2);

    std::vector<Physics::RigidBody*> bodies;
    std::vector<Physics::Composite*> composites;
    int nearCallbacks = 0;
};

// the "data:" assign set to a fresh folder holding materials.xml with the given text
void WriteMaterialFile(const std::string& label, const std::string& xml);
}
