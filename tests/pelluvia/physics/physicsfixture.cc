/*
 * Builds a bare ODE world for shape, body and composite tests, with the sample's material table
 * loaded but no level. Tests register what they want moved through Simulate, and Step then runs
 * the whole cycle for it: callbacks before, collision, the solver, callbacks after. NearCallback
 * turns touching geometries into contact joints, taking friction and bounce from the material
 * table. The joints live in one group that is emptied after every step.
 */
#include "physicsfixture.h"

#include <cmath>
#include <filesystem>
#include <string>

#include "file/zfileserver2.h"
#include "kernel/zlog.h"
#include "physics/composite.h"
#include "physics/materialtable.h"
#include "physics/odelibrary.h"
#include "physics/rigidbody.h"
#include "physics/server.h"
#include "physics/shape.h"
#include "support/testenv.h"

namespace physicstest
{
void PhysicsTest::SetUp()
{
    this->ks = new zKernelServer;
    this->ks->SetLogHandler(&this->log);
    this->server = Physics::Server::Create();
    zFileServer2* fs = zFileServer2::Instance();
    fs->SetAssign("data", BRINHOLT_DATA_DIR "/data/");
    fs->SetAssign("export", BRINHOLT_DATA_DIR "/export/");
    fs->SetAssign("meshes", BRINHOLT_DATA_DIR "/export/meshes/");
    ASSERT_TRUE(Physics::MaterialTable::Load());
    // Opened before the first ODE call and closed in TearDown after the world is destroyed.
    Physics::OdeLibrary::Open();
    this->spaces.world = dWorldCreate();
    dWorldSetGravity(this->spaces.world, 0.0, -9.81, 0.0);
    dWorldSetERP(this->spaces.world, 0.2);
    dWorldSetCFM(this->spaces.world, 0.001);
    dWorldSetContactSurfaceLayer(this->spaces.world, 0.001);
    // A body that stays below both thresholds for 5 steps, 0.05 s at this step size, is put to
    // sleep by ODE and stops moving until something wakes it.
    dWorldSetAutoDisableFlag(this->spaces.world, 1);
    dWorldSetAutoDisableSteps(this->spaces.world, 5);
    dWorldSetAutoDisableLinearThreshold(this->spaces.world, 0.05);
    dWorldSetAutoDisableAngularThreshold(this->spaces.world, 0.1);
    this->spaces.commonSpace = dSimpleSpaceCreate(0);
    // Both spaces are children of the common one, which is why TearDown destroys them before their
    // parent.
    this->spaces.dynamicSpace = dSimpleSpaceCreate(this->spaces.commonSpace);
    this->spaces.staticSpace = dSimpleSpaceCreate(this->spaces.commonSpace);
    this->spaces.stepSize = 0.01;
    Physics::SimulationSpaces::SetCurrent(&this->spaces);
    this->contactGroup = dJointGroupCreate(0);
}

void PhysicsTest::TearDown()
{
    // The current spaces are a pointer into this fixture, so it is cleared before they are
    // destroyed.
    Physics::SimulationSpaces::SetCurrent(nullptr);
    dJointGroupDestroy(this->contactGroup);
    // spaces do not own what is left in them: the tests' shapes destroy their own geometries
    dSpaceSetCleanup(this->spaces.dynamicSpace, 0);
    dSpaceSetCleanup(this->spaces.staticSpace, 0);
    dSpaceSetCleanup(this->spaces.commonSpace, 0);
    dSpaceDestroy(this->spaces.dynamicSpace);
    dSpaceDestroy(this->spaces.staticSpace);
    dSpaceDestroy(this->spaces.commonSpace);
    dWorldDestroy(this->spaces.world);
    Physics::OdeLibrary::Close();
    this->server = 0;
    delete this->ks;
    this->ks = nullptr;
}

void PhysicsTest::Simulate(Physics::RigidBody* body)
{
    this->bodies.push_back(body);
}

void PhysicsTest::Simulate(Physics::Composite* composite)
{
    this->composites.push_back(composite);
}

void PhysicsTest::Step(int n)
{
    // Counts over all n steps of one call, and includes calls for pairs of spaces as well as pairs
    // of geometries.
    this->nearCallbacks = 0;
    for (int i = 0; i < n; i++)
    {
        for (Physics::RigidBody* body : this->bodies)
        {
            body->OnStepBefore();
        }
        for (Physics::Composite* composite : this->composites)
        {
            composite->OnStepBefore();
        }
        // Dynamic against static first, then the dynamic geometries among themselves; static ones
        // are not tested against each other.
        dSpaceCollide2(reinterpret_cast<dGeomID>(this->spaces.dynamicSpace),
                       reinterpret_cast<dGeomID>(this->spaces.staticSpace), this, &NearCallback);
        dSpaceCollide(this->spaces.dynamicSpace, this, &NearCallback);
        dWorldQuickStep(this->spaces.world, this->spaces.stepSize);
        // Contacts hold for one step only. Left in the group, they would go on acting in the next
        // step at outdated positions.
        dJointGroupEmpty(this->contactGroup);
        for (Physics::RigidBody* body : this->bodies)
        {
            body->OnStepAfter();
        }
        for (Physics::Composite* composite : this->composites)
        {
            composite->OnStepAfter();
        }
    }
}

void PhysicsTest::NearCallback(void* data, dGeomID o1, dGeomID o2)
{
    PhysicsTest* self = static_cast<PhysicsTest*>(data);
    self->nearCallbacks++;
    // A nested space is opened up by calling back for its contents until two plain geometries
    // remain; only those carry a shape.
    if (dGeomIsSpace(o1) || dGeomIsSpace(o2))
    {
        dSpaceCollide2(o1, o2, data, &NearCallback);
        return;
    }
    Physics::Shape* shape1 = Physics::Shape::GetShapeFromGeom(o1);
    Physics::Shape* shape2 = Physics::Shape::GetShapeFromGeom(o2);
    dContact contacts[16];
    // The surfaces are filled in first because dCollide writes just the geom part of each contact.
    for (dContact& c : contacts)
    {
        c.surface.mode = dContactBounce | dContactSoftCFM;
        c.surface.mu = Physics::MaterialTable::GetFriction(shape1->GetMaterialType(), shape2->GetMaterialType());
        // ODE reads mu2 only when the mode has dContactMu2, so mu applies in both friction
        // directions.
        c.surface.mu2 = 0.0;
        c.surface.bounce = Physics::MaterialTable::GetBounce(shape1->GetMaterialType(), shape2->GetMaterialType());
        // Below this approach speed ODE applies no bounce, which lets objects come to rest.
        c.surface.bounce_vel = 1.0;
        c.surface.soft_cfm = 0.0001;
    }
    // The stride is the size of a whole dContact, since the geom parts are embedded in the array
    // of contacts.
    const int num = dCollide(o1, o2, 16, &contacts[0].geom, sizeof(dContact));
    if (0 == num)
    {
        return;
    }
    // both are asked; either may veto the contact
    const bool allowed1 = shape1->OnCollide(shape2);
    const bool allowed2 = shape2->OnCollide(shape1);
    // Tested only after both calls, so a veto by the first shape does not keep the second from
    // being told.
    if (!allowed1 || !allowed2)
    {
        return;
    }
    for (int i = 0; i < num; i++)
    {
        dJointID contact = dJointCreateContact(self->spaces.world, self->contactGroup, &contacts[i]);
        // A geometry without a body gives 0 here, which ties the joint to the static world.
        dJointAttach(contact, dGeomGetBody(o1), dGeomGetBody(o2));
    }
}

int PhysicsTest::Material(const char* name)
{
    const int t = Physics::MaterialTable::StringToMaterial(name);
    EXPECT_NE(-1, t) << "the sample has no material " << name;
    return t;
}

matrix44 PhysicsTest::Place(const vector3& pos, float degreesY)
{
    matrix44 m;
    // Turned before it is moved, so pos is the final position whatever the angle; 90 degrees
    // becomes about 1.5708 radians.
    m.rotate_y(degreesY * 3.14159265f / 180.0f);
    m.translate(pos);
    return m;
}

void WriteMaterialFile(const std::string& label, const std::string& xml)
{
    const std::string dir = testenv::MakeTempDir(label);
    const std::string tables = dir + "/tables";
    std::filesystem::create_directories(tables);
    testenv::WriteFile(tables + "/materials.xml", xml);
    // Replaces the "data" assign until it is set again, as the next SetUp does. The file server
    // must exist by now, so call this only after SetUp.
    zFileServer2::Instance()->SetAssign("data", (dir + "/").c_str());
}
}
