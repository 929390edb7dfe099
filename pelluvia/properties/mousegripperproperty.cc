/*
 * Turns mouse input into forces on a body through three frame callbacks that share the contact,
 * the position loop and the released flag. OnBeginFrame traces the mouse ray: with nothing held it
 * refreshes the contact, otherwise it sets the loop's goal and places the dummy body. OnMoveBefore
 * reads the buttons and calls Grab, which works on the contact stored by that trace, or Drop.
 * OnMoveAfter reads the joint's feedback and may call Drop as well. ODE ids may outlive their
 * world here, so they are used only after IsGrabWorldAlive has confirmed the level and world of
 * the grab.
 */
#include "properties/mousegripperproperty.h"

#include <algorithm>
#include <cmath>

#include "game/entity.h"
#include "gfx2/zgfxserver2.h"
#include "input2/inputevent.h"
#include "input2/inputserver.h"
#include "input2/key.h"
#include "input2/keyboard.h"
#include "input2/mouse.h"
#include "kernel/zassert.h"
#include "mathlib/line3.h"
#include "physics/entity.h"
#include "physics/filterset.h"
#include "physics/level.h"
#include "physics/materialtable.h"
#include "physics/odeconvert.h"
#include "physics/rigidbody.h"
#include "physics/server.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::MouseGripperProperty, "Properties::MouseGripperProperty", Game::Property);

namespace Attr
{
const FloatAttributeDefinition MaxDistance("MaxDistance", ReadOnly, 20.0f);
const BoolAttributeDefinition Enabled("Enabled", ReadOnly, true);
}

namespace Properties
{
namespace
{
// the position loop: 1 ms steps pulling at 2 per second
const float LoopStepSize = 0.001f;
const float LoopGain = -2.0f;
// the dummy body: a sphere of water, 10 cm across
const dReal DummyDensity = 1000.0;
const dReal DummyRadius = 0.1;
// the angular motor damps, never drives
const dReal AMotorMaxForce = 0.5;

// An ODE vector has a fourth element that is only padding, so just the first three are tested.
bool IsFiniteForce(const dReal* f)
{
    return std::isfinite(f[0]) && std::isfinite(f[1]) && std::isfinite(f[2]);
}

float ForceLength(const dReal* f)
{
    return float(std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]));
}
}

//------------------------------------------------------------------------------
MouseGripperProperty::MouseGripperProperty() :
    mousePosition(0.0f, 0.0f),
    grabDistance(0.0f),
    released(true),
    localGrabPoint(0.0f, 0.0f, 0.0f),
    dummyJointId(0),
    aMotorId(0),
    jointFeedback(),
    dummyBodyId(0),
    grabWorldId(0)
{
}

//------------------------------------------------------------------------------
MouseGripperProperty::~MouseGripperProperty()
{
    // Deactivation has to come before destruction: nothing is dropped here, and ODE would keep a
    // pointer to the jointFeedback member of a dead object.
    z_assert(this->released);
}

//------------------------------------------------------------------------------
int MouseGripperProperty::GetActiveEntityPools() const
{
    return Game::Entity::LivePool;
}

//------------------------------------------------------------------------------
void MouseGripperProperty::SetupDefaultAttributes()
{
    Game::Property::SetupDefaultAttributes();
    Game::Entity* entity = this->GetEntity();
    entity->AddAttr(Attr::MaxDistance);
    entity->AddAttr(Attr::Enabled);
}

//------------------------------------------------------------------------------
void MouseGripperProperty::SetupCallbacks()
{
    Game::Entity* entity = this->GetEntity();
    entity->RegisterPropertyCallback(this, Game::Property::BeginFrame);
    entity->RegisterPropertyCallback(this, Game::Property::MoveBefore);
    entity->RegisterPropertyCallback(this, Game::Property::MoveAfter);
    entity->RegisterPropertyCallback(this, Game::Property::Render);
}

//------------------------------------------------------------------------------
//  The dummy body and the joints would otherwise keep pulling the body after
//  the property is gone.
//------------------------------------------------------------------------------
void MouseGripperProperty::OnDeactivate()
{
    // With nothing held Drop is skipped, so the last contact under the mouse stays readable after
    // deactivation.
    if (!this->released)
    {
        this->Drop();
    }
    Game::Property::OnDeactivate();
}

//------------------------------------------------------------------------------
void MouseGripperProperty::OnBeginFrame()
{
    // This stands before the level check below, so a grip is also let go when its level has gone
    // and no new one has come.
    if (!this->released && (0 == this->GetHeldBody()))
    {
        this->Drop();
    }
    Physics::Server* server = Physics::Server::Instance();
    if (0 == server->GetLevel())
    {
        return;
    }

    // track the mouse
    const float reach = this->released ? this->GetEntity()->GetFloat(Attr::MaxDistance) : this->grabDistance;
    Physics::FilterSet excludeSet;
    const int character = Physics::MaterialTable::StringToMaterial("Character");
    // With -1 the filter stays empty and the trace excludes no material.
    if (-1 != character)
    {
        excludeSet.AddMaterialType(character);
    }
    const Physics::ContactPoint* closest = server->GetClosestContactUnderMouse(this->mousePosition, reach, excludeSet);
    // The mouse position is the one the last OnMoveBefore stored, or (0, 0) before the first.
    const vector3 mousePoint = this->MousePoint(reach);
    // a mouse ray out of this world (a broken camera) leaves the loop where it was
    const bool mousePointFinite = Physics::IsFinite(mousePoint);
    // While holding, only the goal moves. The contact must stay as it was grabbed, because
    // GetHeldBody finds the body through it.
    if (!this->released)
    {
        if (mousePointFinite)
        {
            this->positionLoop.SetGoal(mousePoint);
        }
    }
    else if (0 != closest)
    {
        this->contact = *closest;
        this->positionLoop.Reset(server->GetTime(), LoopStepSize, LoopGain, this->contact.position);
    }
    else
    {
        if (mousePointFinite)
        {
            this->positionLoop.Reset(server->GetTime(), LoopStepSize, LoopGain, mousePoint);
        }
        // Forgetting the old contact keeps a click on empty space from grabbing the body that was
        // last under the mouse.
        this->contact = Physics::ContactPoint();
    }
    this->positionLoop.Update(server->GetTime());

    // the physics step lets the ball joint pull the body after the dummy
    const dBodyID held = this->GetHeldBody();
    if (!this->released && (0 != held))
    {
        z_assert(this->dummyBodyId != 0);
        // ODE leaves disabled bodies out of the step, and setting a position does not wake one.
        // Without these calls a pair that came to rest would ignore the mouse.
        dBodyEnable(held);
        dBodyEnable(this->dummyBodyId);
        const vector3& pos = this->positionLoop.GetState();
        if (Physics::IsFinite(pos))
        {
            // Only the position is set. The gap this opens between the joint's two anchor points
            // is what ODE's error correction turns into the pull on the held body.
            dBodySetPosition(this->dummyBodyId, pos.x, pos.y, pos.z);
        }
    }
}

//------------------------------------------------------------------------------
//  Tools and tests may run the frame without the framework input: then there
//  is no mouse to follow.
//------------------------------------------------------------------------------
void MouseGripperProperty::OnMoveBefore()
{
    if (!Input2::InputServer::HasInstance())
    {
        return;
    }
    Input2::InputServer* input = Input2::InputServer::Instance();
    const Input2::Mouse* mouse = input->GetMouse();
    z_assert(0 != mouse);
    this->mousePosition = mouse->GetScreenPos();
    const Input2::Keyboard* keyboard = input->GetKeyboard();
    // The keyboard is optional, unlike the mouse: without one a left click counts as made without
    // the control key.
    const bool control = (0 != keyboard) && keyboard->KeyPressed(Input2::LeftControl);
    if (!control && mouse->ButtonDown(Input2::InputEvent::LeftButton))
    {
        this->Grab();
    }
    // Tested after the grab, so a left button reported down and up in the same step grabs and
    // drops at once.
    if (!this->released && (mouse->ButtonDown(Input2::InputEvent::RightButton) ||
                            mouse->ButtonUp(Input2::InputEvent::LeftButton)))
    {
        this->Drop();
    }
}

//------------------------------------------------------------------------------
void MouseGripperProperty::OnMoveAfter()
{
    if (this->released)
    {
        return;
    }
    z_assert(this->dummyJointId);
    // ODE writes the forces during the world step into the jointFeedback member that Grab
    // registered.
    const dJointFeedback* jf = dJointGetFeedback(this->dummyJointId);
    z_assert(jf);
    // a pull that is not finite has broken the simulation of the grip: it breaks too
    if (!IsFiniteForce(jf->f1) || !IsFiniteForce(jf->f2))
    {
        // The length test below would miss a NaN, since comparing it with BreakForce is false.
        this->Drop();
        return;
    }
    // f1 is the joint's force on the dummy body, f2 its force on the held one; the larger of the
    // two decides.
    const float force = std::max(ForceLength(jf->f1), ForceLength(jf->f2));
    // The limit itself still holds: a force of (60, 80, 0) has length 100 and keeps the grip, (60,
    // 81, 0) has about 100.8 and breaks it.
    if (force > BreakForce)
    {
        this->Drop();
    }
}

//------------------------------------------------------------------------------
void MouseGripperProperty::OnRender()
{
}

//------------------------------------------------------------------------------
//  A contact with a static shape, or with a body that is gone, grabs
//  nothing; nor does one whose place is not finite.
//------------------------------------------------------------------------------
void MouseGripperProperty::Grab()
{
    // A second grab would overwrite the ids of a dummy body and joints still in the world, and
    // Drop could no longer destroy them.
    if (!this->released || (0 == this->contact.GetEntity()))
    {
        return;
    }
    Physics::RigidBody* body = this->contact.GetRigidBody();
    if ((0 == body) || !body->IsAttached())
    {
        return;
    }
    Physics::Server* server = Physics::Server::Instance();
    // Only the start of this ray is used, so its length of 1 does not matter.
    const line3 ray = zGfxServer2::Instance()->ComputeWorldMouseRay(this->mousePosition, 1.0f);
    const vector3& pos = this->contact.position;
    // Later frames put the goal at this distance along the mouse ray. A ray from (0, 2, 0) to a
    // contact at (3, 2, 4) gives 5.
    const float distance = (ray.start() - pos).len();
    // Up to here only locals were written, so a refused grab leaves the members and the ODE world
    // untouched.
    if (!Physics::IsFinite(pos) || !std::isfinite(distance))
    {
        return;
    }
    this->grabDistance = distance;
    const dBodyID bodyId = body->GetBodyId();
    dVector3 local;
    // Converts the world point into the body's own coordinates. The value is kept for
    // GetLocalGrabPoint; the joint below takes its anchor from the world point.
    dBodyGetPosRelPoint(bodyId, pos.x, pos.y, pos.z, local);
    this->localGrabPoint = Physics::OdeToVector3(local);
    // Starting the loop at the contact lets the dummy begin where the body was grabbed, with no
    // jump from an earlier state.
    this->positionLoop.Reset(server->GetTime(), LoopStepSize, LoopGain, pos);

    const dWorldID world = server->GetOdeWorldId();
    this->dummyBodyId = dBodyCreate(world);
    // Gravity would otherwise make the dummy sag and drag the held body down with it.
    dBodySetGravityMode(this->dummyBodyId, 0);
    dBodySetPosition(this->dummyBodyId, pos.x, pos.y, pos.z);
    dMass mass;
    // The mass is 4/3 * pi * 0.1^3 * 1000, about 4.19; with gravity off it counts as inertia only.
    dMassSetSphere(&mass, DummyDensity, DummyRadius);
    dBodySetMass(this->dummyBodyId, &mass);

    // Group 0 means the joint belongs to no joint group, so Drop has to destroy it by its id.
    this->dummyJointId = dJointCreateBall(world, 0);
    // ODE keeps this address, so the member has to outlive the joint.
    dJointSetFeedback(this->dummyJointId, &this->jointFeedback);
    // The dummy is body 0 of the joint and the held body is body 1, the index GetHeldBody asks
    // for. Attaching comes before the anchor, which ODE stores relative to the attached bodies.
    dJointAttach(this->dummyJointId, this->dummyBodyId, bodyId);
    dJointSetBallAnchor(this->dummyJointId, pos.x, pos.y, pos.z);

    this->aMotorId = dJointCreateAMotor(world, 0);
    dJointAttach(this->aMotorId, this->dummyBodyId, bodyId);
    dJointSetAMotorMode(this->aMotorId, dAMotorEuler);
    // Euler mode wants axis 0 fixed to the first body (1) and axis 2 to the second (2), at right
    // angles; ODE derives axis 1 itself.
    dJointSetAMotorAxis(this->aMotorId, 0, 1, 1.0, 0.0, 0.0);
    dJointSetAMotorAxis(this->aMotorId, 2, 2, 0.0, 0.0, 1.0);
    // A target speed of 0 makes the motor brake relative turning on all three axes. The FMax
    // values cap the torque it may use; at 0, ODE's default, the motor would be off.
    dJointSetAMotorParam(this->aMotorId, dParamVel, 0.0);
    dJointSetAMotorParam(this->aMotorId, dParamVel2, 0.0);
    dJointSetAMotorParam(this->aMotorId, dParamVel3, 0.0);
    dJointSetAMotorParam(this->aMotorId, dParamFMax, AMotorMaxForce);
    dJointSetAMotorParam(this->aMotorId, dParamFMax2, AMotorMaxForce);
    dJointSetAMotorParam(this->aMotorId, dParamFMax3, AMotorMaxForce);

    this->grabLevel = server->GetLevel();
    this->grabWorldId = world;
    this->released = false;
}

//------------------------------------------------------------------------------
//  ODE destroyed the joints and the dummy body with their world when the
//  level went first: then they are only forgotten.
//------------------------------------------------------------------------------
void MouseGripperProperty::Drop()
{
    this->contact = Physics::ContactPoint();
    this->released = true;
    // Asked before grabLevel and grabWorldId are cleared below, since the answer depends on both.
    const bool alive = this->IsGrabWorldAlive();
    if (0 != this->dummyJointId)
    {
        if (alive)
        {
            dJointDestroy(this->dummyJointId);
        }
        // The id is cleared whether or not the joint was destroyed, so a further Drop finds
        // nothing to destroy.
        this->dummyJointId = 0;
    }
    if (0 != this->aMotorId)
    {
        if (alive)
        {
            dJointDestroy(this->aMotorId);
        }
        this->aMotorId = 0;
    }
    if (0 != this->dummyBodyId)
    {
        if (alive)
        {
            dBodyDestroy(this->dummyBodyId);
        }
        this->dummyBodyId = 0;
    }
    this->grabLevel = 0;
    this->grabWorldId = 0;
}

//------------------------------------------------------------------------------
vector3 MouseGripperProperty::MousePoint(float length) const
{
    return zGfxServer2::Instance()->ComputeWorldMouseRay(this->mousePosition, length).end();
}

//------------------------------------------------------------------------------
//  The contact names the body by its unique id through its physics entity.
//  ODE leaves the joints of a destroyed body in limbo, so the ball joint must
//  still hold the body's ODE body (one that came back to the level has a new
//  one, possibly at the old address).
//------------------------------------------------------------------------------
dBodyID MouseGripperProperty::GetHeldBody() const
{
    // The world test has to come first: the joint id read below is dangling once its world is
    // destroyed.
    if (this->released || !this->IsGrabWorldAlive())
    {
        return 0;
    }
    const Physics::RigidBody* body = this->contact.GetRigidBody();
    if ((0 == body) || !body->IsAttached() || (dJointGetBody(this->dummyJointId, 1) != body->GetBodyId()))
    {
        return 0;
    }
    return body->GetBodyId();
}

//------------------------------------------------------------------------------
bool MouseGripperProperty::IsGrabWorldAlive() const
{
    if (!this->grabLevel.isvalid() || !Physics::Server::HasInstance())
    {
        return false;
    }
    // The level must be the current one and active, and still have the same ODE world. A level
    // object that now has another world fails the last test, because the ids of the grab belong to
    // the old one.
    return (Physics::Server::Instance()->GetLevel() == this->grabLevel.get_unsafe()) && this->grabLevel->IsActive() &&
           (this->grabLevel->GetOdeWorldId() == this->grabWorldId);
}
}
