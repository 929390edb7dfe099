/*
 * Turns movement messages into motion of a character's physics body and copies the result back
 * into the game entity. Requests for a go-to or a follow become a path, which the move-before
 * callback walks point by point by sending walk messages to the entity itself, steering round
 * whatever a probe sphere touches. The move-after callback then smooths the body's position and
 * heading into the entity's transform and moves the probe along. The body exists only between
 * EnablePhysics and DisablePhysics. Since a message sent to the entity can end the go-to or the
 * property's activity, code that sends one checks its state again before going on.
 */
#include "properties/actorphysicsproperty.h"

#include <cmath>

#include "attr/frameworkattributes.h"
#include "game/entity.h"
#include "game/gametimesource.h"
#include "gfx2/zgfxserver2.h"
#include "graphics/cameraentity.h"
#include "graphics/server.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/entitymanager.h"
#include "mathlib/polar2.h"
#include "mathlib/zmath.h"
#include "message/movedirection.h"
#include "message/movefollow.h"
#include "message/movegoto.h"
#include "message/moverotate.h"
#include "message/movesetvelocity.h"
#include "message/movestop.h"
#include "message/moveturn.h"
#include "message/settransform.h"
#include "message/updatetransform.h"
#include "navigation/path3d.h"
#include "navigation/server.h"
#include "physics/charentity.h"
#include "physics/contactpoint.h"
#include "physics/filterset.h"
#include "physics/level.h"
#include "physics/materialtable.h"
#include "physics/odeconvert.h"
#include "physics/probesphere.h"
#include "physics/server.h"
#include "properties/currentphysicslevel.h"
#include "properties/entitylogname.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::ActorPhysicsProperty, "Properties::ActorPhysicsProperty",
                           Properties::AbstractPhysicsProperty);

namespace Properties
{
namespace
{
const vector3 Up(0.0f, 1.0f, 0.0f);

// the heading about the vertical axis of a matrix's z axis
float Heading(const matrix44& m)
{
    // The angle is taken from the z axis alone, so pitch and roll do not come back when
    // OnMoveAfter rebuilds a transform from it.
    polar2 p;
    p.set(m.z_axis());
    return p.rho;
}

vector3 Flat(vector3 v)
{
    v.y = 0.0f;
    return v;
}

vector3 Normalised(vector3 v)
{
    v.norm();
    return v;
}

vector3 Rotated(vector3 v, float angle)
{
    v.rotate(Up, angle);
    return v;
}

float Clamp(float v, float lo, float hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

// the game entity whose body is the physics entity of the unique id, when it is live
Game::Entity* GameEntityOfBody(unsigned int physicsEntityId)
{
    // Two kinds of id meet here: the argument is the physics server's id, as found in a contact,
    // while the body's user data holds the game entity's unique id, written by EnablePhysics.
    // Mixing them up would find a different entity or none.
    Physics::Entity* body = Physics::Server::Instance()->FindEntityByUniqueId(physicsEntityId);
    if (0 == body || !Managers::EntityManager::HasInstance())
    {
        return 0;
    }
    return Managers::EntityManager::Instance()->GetEntityByUniqueId(body->GetUserData(), true);
}

// the entity's actor physics property when it is active and enabled
ActorPhysicsProperty* ActiveActorPhysics(Game::Entity* entity)
{
    // The result is null for an entity without this property as well as for one whose property is
    // switched off, so the evading code treats both as plain obstacles.
    ActorPhysicsProperty* other = static_cast<ActorPhysicsProperty*>(entity->FindProperty(ActorPhysicsProperty::RTTI));
    return (0 != other && other->IsActive() && other->IsEnabled()) ? other : 0;
}
}

//------------------------------------------------------------------------------
ActorPhysicsProperty::ActorPhysicsProperty() :
    probeClearance(0.4f),
    probeRadius(1.0f),
    gotoDistance(0.1f),
    nodeReachedDistance(0.2f),
    followDistance(4.0f),
    currentNode(0),
    lastGotoTime(0.0),
    headingGain(-6.0f),
    positionGain(-25.0f),
    autoEvade(true),
    evadeStatic(true),
    placementPending(false)
{
    // These settings only give the loops a defined state. ResetSmoothing puts in the working gains
    // and the real start values when a body is created or placed.
    this->positionSmoothing.Reset(0.0, 0.001f, -1.0f, vector3(0.0f, 0.0f, 0.0f));
    this->headingSmoothing = AngularFeedbackLoop(0.0, 0.001f, -1.0f);
}

//------------------------------------------------------------------------------
vector3 ActorPhysicsProperty::DirectionRecord::GetDirection()
{
    // The result is the unit vector from the second entity towards the first. It is stored in the
    // record, so once one of the two is gone the last known direction is still returned.
    if (this->first.isvalid() && this->second.isvalid() && this->first->HasAttr(Attr::Transform))
    {
        this->vector = this->first->GetMatrix44(Attr::Transform).translation() -
                       this->second->GetMatrix44(Attr::Transform).translation();
        this->vector.norm();
        this->state = 0;
    }
    return this->vector;
}

//------------------------------------------------------------------------------
ActorPhysicsProperty::~ActorPhysicsProperty()
{
    // OnDeactivate lets go of the body, so the property has to be deactivated before it is
    // destroyed.
    z_assert(!this->physicsEntity.isvalid());
}

//------------------------------------------------------------------------------
//  Entities may be activated while a level is set up, before the game's time
//  source exists: the loops then start at 0 and catch up (half a second at most)
//  on their first update.
double ActorPhysicsProperty::GameTime()
{
    return Game::GameTimeSource::HasInstance() ? Game::GameTimeSource::Instance()->GetTime() : 0.0;
}

//------------------------------------------------------------------------------
void ActorPhysicsProperty::SetupAcceptedMessages()
{
    // The ids listed here are the ones HandleMessage has a branch for; a new message needs an
    // entry in both places.
    this->RegisterMessage(Message::MoveDirection::Id);
    this->RegisterMessage(Message::MoveFollow::Id);
    this->RegisterMessage(Message::MoveGoto::Id);
    this->RegisterMessage(Message::MoveStop::Id);
    this->RegisterMessage(Message::SetTransform::Id);
    this->RegisterMessage(Message::MoveTurn::Id);
    this->RegisterMessage(Message::MoveSetVelocity::Id);
    this->RegisterMessage(Message::MoveRotate::Id);
    AbstractPhysicsProperty::SetupAcceptedMessages();
}

//------------------------------------------------------------------------------
void ActorPhysicsProperty::HandleMessage(Message::Msg* msg)
{
    z_assert(0 != msg);
    // The handlers for walking, turning, rotating and placing use physicsEntity without testing
    // it. While physics is disabled there is no body, so the message goes to the base class and
    // none of them runs.
    if (!this->IsEnabled())
    {
        AbstractPhysicsProperty::HandleMessage(msg);
        return;
    }
    if (msg->CheckId(Message::MoveDirection::Id))
    {
        const Message::MoveDirection* walk = static_cast<Message::MoveDirection*>(msg);
        this->Walk(walk->GetDirection(), walk->GetCamRelative(), walk->GetFactor());
    }
    else if (msg->CheckId(Message::MoveFollow::Id))
    {
        const Message::MoveFollow* follow = static_cast<Message::MoveFollow*>(msg);
        this->Follow(follow->GetTargetEntityId(), follow->GetDistance());
    }
    else if (msg->CheckId(Message::MoveGoto::Id))
    {
        const Message::MoveGoto* go = static_cast<Message::MoveGoto*>(msg);
        this->Goto(go->GetPosition(), go->GetDistance());
    }
    else if (msg->CheckId(Message::MoveStop::Id))
    {
        this->Stop();
    }
    else if (msg->CheckId(Message::SetTransform::Id))
    {
        this->Place(static_cast<Message::SetTransform*>(msg)->GetMatrix());
    }
    else if (msg->CheckId(Message::MoveTurn::Id))
    {
        const Message::MoveTurn* turn = static_cast<Message::MoveTurn*>(msg);
        this->Turn(turn->GetDirection(), turn->GetCamRelative());
    }
    else if (msg->CheckId(Message::MoveSetVelocity::Id))
    {
        this->SetRelVelocity(static_cast<Message::MoveSetVelocity*>(msg)->GetRelVelocity());
    }
    else if (msg->CheckId(Message::MoveRotate::Id))
    {
        this->Rotate(static_cast<Message::MoveRotate*>(msg)->GetAngle());
    }
    else
    {
        AbstractPhysicsProperty::HandleMessage(msg);
    }
}

//------------------------------------------------------------------------------
void ActorPhysicsProperty::SetupDefaultAttributes()
{
    AbstractPhysicsProperty::SetupDefaultAttributes();
    Game::Entity* entity = this->GetEntity();
    // Walk multiplies MaxVelocity by RelVelocity to get its speed. Moving and Following are the
    // state flags that Stop clears, and TargetEntityId is looked up again on each follow step
    // rather than keeping a pointer to the target.
    entity->AddAttr(Attr::VelocityVector);
    entity->AddAttr(Attr::RelVelocity);
    entity->AddAttr(Attr::MaxVelocity);
    entity->AddAttr(Attr::Following);
    entity->AddAttr(Attr::Moving);
    entity->AddAttr(Attr::TargetEntityId);
}

//------------------------------------------------------------------------------
void ActorPhysicsProperty::SetupCallbacks()
{
    Game::Entity* entity = this->GetEntity();
    // Steering belongs before the physics step, so that the body moves with the new desired
    // velocity, and the transform is read back after it.
    entity->RegisterPropertyCallback(this, Game::Property::MoveBefore);
    entity->RegisterPropertyCallback(this, Game::Property::MoveAfter);
    entity->RegisterPropertyCallback(this, Game::Property::RenderDebug);
    entity->RegisterPropertyCallback(this, Game::Property::LoseActivity);
}

//------------------------------------------------------------------------------
//  The probe ahead of the character never blocks another character: every
//  body excludes the material "Probe" (EnablePhysics).
//------------------------------------------------------------------------------
void ActorPhysicsProperty::OnActivate()
{
    // The base class goes first because the probe needs the body as its owner, which the asserts
    // below check. EnablePhysics copes with the probe not existing yet at that time.
    AbstractPhysicsProperty::OnActivate();
    AbstractPhysicsProperty* physicsProperty = AbstractPhysicsProperty::FindIn(this->GetEntity());
    z_assert(0 != physicsProperty);
    z_assert(0 != physicsProperty->GetPhysicsEntity());
    this->autoEvadeProbe = Physics::ProbeSphere::Create();
    z_assert(this->autoEvadeProbe.isvalid());
    matrix44 m = this->GetEntity()->GetMatrix44(Attr::Transform);
    // The sphere's centre is lifted by clearance plus radius, with the default values 0.4 + 1.0 =
    // 1.4, so its lowest point hangs 0.4 above the entity's origin and stays off flat ground.
    // OnMoveAfter uses the same offset.
    m.translate(vector3(0.0f, this->probeClearance + this->probeRadius, 0.0f));
    this->autoEvadeProbe->SetTransform(m);
    this->autoEvadeProbe->SetOwner(physicsProperty->GetPhysicsEntity());
    this->autoEvadeProbe->SetRadius(this->probeRadius);
    this->autoEvadeProbe->SetMaterialType(Physics::MaterialTable::StringToMaterial("Probe"));
    CurrentPhysicsLevel()->AttachShape(this->autoEvadeProbe);
    this->autoEvade = true;
}

//------------------------------------------------------------------------------
void ActorPhysicsProperty::OnDeactivate()
{
    // The flag also records that the probe is attached to the level, so changing autoEvade
    // elsewhere without attaching or removing the shape would upset this step and OnMoveAfter.
    if (this->autoEvade)
    {
        Physics::Level* physicsLevel = Physics::Server::Instance()->GetLevel();
        z_assert(0 != physicsLevel);
        physicsLevel->RemoveShape(this->autoEvadeProbe);
        this->autoEvade = false;
    }
    // The probe is dropped before the base class deactivates, so a DisablePhysics that runs after
    // this point finds no probe whose owner it would have to clear.
    this->autoEvadeProbe = 0;
    AbstractPhysicsProperty::OnDeactivate();
    this->physicsEntity = 0;
}

//------------------------------------------------------------------------------
Physics::Entity* ActorPhysicsProperty::GetPhysicsEntity() const
{
    return this->physicsEntity.get_unsafe();
}

//------------------------------------------------------------------------------
void ActorPhysicsProperty::EnablePhysics()
{
    z_assert(!this->IsEnabled());
    Game::Entity* entity = this->GetEntity();
    // The body gets its user data, resource name and transform before it is attached to the level.
    // The base class is called last, so IsEnabled still answers false during the steps in between.
    this->physicsEntity = Physics::CharEntity::Create();
    this->physicsEntity->SetUserData(entity->GetUniqueId());
    if (entity->HasAttr(Attr::Physics))
    {
        this->physicsEntity->SetResourceName(entity->GetString(Attr::Physics));
    }
    const matrix44& transform = entity->GetMatrix44(Attr::Transform);
    this->physicsEntity->SetTransform(transform);
    CurrentPhysicsLevel()->AttachEntity(this->physicsEntity);
    // Stop needs the new body to give it a zero velocity, and it also clears movement flags left
    // on the entity. The smoothing then starts at the entity's own transform, so the character
    // does not glide in from an older place.
    this->Stop();
    this->ResetSmoothing(transform);
    Physics::Entity* body = this->GetPhysicsEntity();
    z_assert(0 != body && body->IsA(Physics::CharEntity::RTTI));
    // The body's present filter set is copied and extended, which keeps the exclusions it already
    // has.
    Physics::FilterSet exclusion = this->physicsEntity->GetGroundFilterSet();
    exclusion.AddMaterialType(Physics::MaterialTable::StringToMaterial("Probe"));
    this->physicsEntity->SetGroundFilterSet(exclusion);
    if (this->autoEvadeProbe.isvalid())
    {
        // enabled again: the probe ignores the new body
        this->autoEvadeProbe->SetOwner(this->physicsEntity);
    }
    AbstractPhysicsProperty::EnablePhysics();
}

//------------------------------------------------------------------------------
void ActorPhysicsProperty::DisablePhysics()
{
    z_assert(this->IsEnabled());
    // Stop comes first, while the body can still take a zero velocity and a path search can still
    // be cancelled. After that the level, the probe and this property each let go of the body.
    this->Stop();
    CurrentPhysicsLevel()->RemoveEntity(this->physicsEntity);
    if (this->autoEvadeProbe.isvalid())
    {
        // the probe does not count its owner
        this->autoEvadeProbe->SetOwner(0);
    }
    this->physicsEntity = 0;
    AbstractPhysicsProperty::DisablePhysics();
}

//------------------------------------------------------------------------------
void ActorPhysicsProperty::ResetSmoothing(const matrix44& m)
{
    const double now = GameTime();
    // Setting the loops' time to now matters as much as setting their state: with an old time, the
    // next update would also run through the time that passed before the reset.
    this->positionSmoothing.Reset(now, 0.001f, this->positionGain, m.translation());
    // the goal stays: the next move-after sets it from the body
    this->headingSmoothing.time = now;
    this->headingSmoothing.stepSize = 0.001f;
    this->headingSmoothing.gain = this->headingGain;
    this->headingSmoothing.state = Heading(m);
}

//------------------------------------------------------------------------------
void ActorPhysicsProperty::OnLoseActivity()
{
    if (this->IsEnabled())
    {
        // Only the body is halted. The path and the Moving and Following flags stay, so the next
        // move-before takes up the go-to or the following where it was.
        this->physicsEntity->SetDesiredVelocity(vector3(0.0f, 0.0f, 0.0f), 1.0f);
    }
}

//------------------------------------------------------------------------------
void ActorPhysicsProperty::Stop()
{
    // A search that is still running is cancelled before the path is released, as its result is no
    // longer wanted. A completed path is simply released.
    if (this->gotoPath.isvalid() && !this->gotoPath->IsCompleted() && Navigation::Server::HasInstance())
    {
        Navigation::Server::Instance()->CancelPathSearch(this->gotoPath);
    }
    this->gotoPath = 0;
    // Stop also runs when there is no body, and then only the path and the attributes are reset.
    // The desired heading is left alone, so a stopped character keeps facing the way it was told
    // to.
    if (this->physicsEntity.isvalid())
    {
        this->physicsEntity->SetDesiredVelocity(vector3(0.0f, 0.0f, 0.0f), 1.0f);
    }
    Game::Entity* entity = this->GetEntity();
    entity->SetBool(Attr::Moving, false);
    entity->SetBool(Attr::Following, false);
    entity->SetVector3(Attr::VelocityVector, vector3(0.0f, 0.0f, 0.0f));
}

//------------------------------------------------------------------------------
vector3 ActorPhysicsProperty::FlatDirection(vector3 d, bool camRelative)
{
    if (camRelative)
    {
        Graphics::CameraEntity* camera = Graphics::Server::Instance()->GetCamera();
        z_assert(camera);
        matrix44 m = camera->GetTransform();
        // Without its translation the camera's matrix only turns the direction; otherwise the
        // camera's position would be added to it.
        m.set_translation(vector3(0.0f, 0.0f, 0.0f));
        d = d * m;
    }
    // Height is removed after the camera's rotation, since a camera that looks down tilts a level
    // direction. Normalising afterwards makes the walking speed independent of that tilt.
    d.y = 0.0f;
    d.norm();
    return d;
}

//------------------------------------------------------------------------------
//  The speed factor scales every later walk: one that is not finite would
//  give the body a velocity that is not either.
//------------------------------------------------------------------------------
void ActorPhysicsProperty::SetRelVelocity(float relVelocity)
{
    if (!std::isfinite(relVelocity))
    {
        LogPrintf("Properties::ActorPhysicsProperty: entity '%s': a speed factor that is not finite is ignored\n",
                  EntityLogName(this->GetEntity()).Get());
        return;
    }
    this->GetEntity()->SetFloat(Attr::RelVelocity, relVelocity);
}

//------------------------------------------------------------------------------
void ActorPhysicsProperty::Walk(const vector3& direction, bool camRelative, float maxMovement)
{
    if (!Physics::IsFinite(direction) || !std::isfinite(maxMovement))
    {
        LogPrintf("Properties::ActorPhysicsProperty: entity '%s': a walk in a direction that is not finite is "
                  "ignored\n",
                  EntityLogName(this->GetEntity()).Get());
        return;
    }
    // The path is not touched here, because ContinueGoto steers through this same handler by way
    // of MoveDirection messages; stopping the go-to at this point would end each one at its first
    // step.
    Game::Entity* entity = this->GetEntity();
    const vector3 d = FlatDirection(direction, camRelative);
    // For example, a MaxVelocity of 4 and a RelVelocity of 0.5 give a speed of 2. The length of
    // the direction passed in plays no part, as d has been normalised.
    const float speed = entity->GetFloat(Attr::MaxVelocity) * entity->GetFloat(Attr::RelVelocity);
    this->physicsEntity->SetDesiredVelocity(d * speed, maxMovement);
    // A direction without length gives the body nothing to face, so it keeps its desired heading.
    if (d.len() > 0.0f)
    {
        this->physicsEntity->SetDesiredHeading(d);
    }
    entity->SetBool(Attr::Moving, true);
}

//------------------------------------------------------------------------------
void ActorPhysicsProperty::Turn(const vector3& direction, bool camRelative)
{
    if (!Physics::IsFinite(direction))
    {
        LogPrintf("Properties::ActorPhysicsProperty: entity '%s': a turn to a direction that is not finite is "
                  "ignored\n",
                  EntityLogName(this->GetEntity()).Get());
        return;
    }
    // Only the desired heading changes; velocity, path and the Moving flag stay as they are, so a
    // character can turn on the spot.
    const vector3 d = FlatDirection(direction, camRelative);
    if (d.len() > 0.0f)
    {
        this->physicsEntity->SetDesiredHeading(d);
    }
}

//------------------------------------------------------------------------------
void ActorPhysicsProperty::Rotate(float angle)
{
    if (!std::isfinite(angle))
    {
        LogPrintf("Properties::ActorPhysicsProperty: entity '%s': a rotation by an angle that is not finite is "
                  "ignored\n",
                  EntityLogName(this->GetEntity()).Get());
        return;
    }
    // The angle is added to the desired heading and not to the one the body has reached, so two
    // rotations by 0.5 in quick succession add up to 1.0 even if the body is still turning.
    vector3 heading = Rotated(this->physicsEntity->GetDesiredHeading(), angle);
    if (heading.len() > 0.0f)
    {
        heading.norm();
        this->physicsEntity->SetDesiredHeading(heading);
    }
}

//------------------------------------------------------------------------------
void ActorPhysicsProperty::Place(const matrix44& m)
{
    if (!Physics::IsFinite(m))
    {
        LogPrintf("Properties::ActorPhysicsProperty: entity '%s': a placement that is not finite is ignored\n",
                  EntityLogName(this->GetEntity()).Get());
        return;
    }
    // A go-to in progress is not ended: its path stays and is followed from the new place. The
    // entity's transform attribute changes only in the next move-after.
    this->physicsEntity->SetTransform(m);
    this->ResetSmoothing(m);
    // the loops now rest where the body is: without this the move-after would see nothing to
    // smooth and "Transform" would stay where it was
    this->placementPending = true;
}

//------------------------------------------------------------------------------
bool ActorPhysicsProperty::SendToSelf(Message::Msg* msg)
{
    // Handlers may drop the last other reference to the message or the entity, so both are held
    // until the call returns. The result tells whether the body may still be used; on false the
    // caller has to leave without touching it.
    Ptr<Message::Msg> keep = msg;
    Ptr<Game::Entity> entity = this->GetEntity();
    entity->HandleMessage(msg);
    return this->IsActive() && this->IsEnabled();
}

//------------------------------------------------------------------------------
void ActorPhysicsProperty::SendStop()
{
    // The stop goes through the entity as a message, rather than as a direct call of Stop, so that
    // the entity's other properties can react to it too.
    Ptr<Message::MoveStop> stop = Message::MoveStop::Create();
    this->SendToSelf(stop);
}

//------------------------------------------------------------------------------
void ActorPhysicsProperty::Goto(const vector3& position, float distance)
{
    if (!Physics::IsFinite(position) || !std::isfinite(distance))
    {
        LogPrintf("Properties::ActorPhysicsProperty: entity '%s': a go-to a position that is not finite is "
                  "ignored\n",
                  EntityLogName(this->GetEntity()).Get());
        return;
    }
    // Stop cancels the earlier search and also clears Following, so a plain go-to replaces a
    // follow. It must come before the new path is stored, or it would release that one.
    this->Stop();
    const vector3 from = this->GetEntity()->GetMatrix44(Attr::Transform).translation();
    this->gotoPath = this->FindPath(from, position);
    // ContinueGoto indexes the points without testing for an empty list, so a completed path has
    // to contain something to walk.
    z_assert(!this->gotoPath->IsCompleted() || this->gotoPath->CountSegments() > 0);
    this->currentNode = 0;
    this->gotoDistance = distance;
    // This time serves two purposes: ContinueGoto measures the search timeout from it, and
    // ContinueFollowing keeps at least a second between two go-tos with it.
    this->lastGotoTime = GameTime();
    this->GetEntity()->SetBool(Attr::Moving, true);
    // The first step is taken at once, so a go-to to a place already reached has ended, with its
    // path released, by the time this method returns.
    this->ContinueGoto();
}

//------------------------------------------------------------------------------
Ptr<Navigation::Path3D> ActorPhysicsProperty::FindPath(const vector3& from, const vector3& to)
{
    return Navigation::Server::Instance()->FindPath(from, to);
}

//------------------------------------------------------------------------------
//  An incomplete search is waited for, but not for ever: a search that can
//  never finish (its map closed under it) would hold the character in
//  "Moving" with nothing happening.
//------------------------------------------------------------------------------
void ActorPhysicsProperty::ContinueGoto()
{
    z_assert(this->gotoPath.isvalid());
    if (!this->gotoPath->IsCompleted())
    {
        if (GameTime() - this->lastGotoTime > SearchTimeout)
        {
            LogPrintf("Properties::ActorPhysicsProperty: entity '%s': the path search did not finish in %.0f "
                      "seconds, the go-to is given up\n",
                      EntityLogName(this->GetEntity()).Get(), SearchTimeout);
            this->SendStop();
        }
        return;
    }
    // Passed points are dropped before c is read, since this changes currentNode. It stops at the
    // last point, so c is a valid index.
    this->SkipPassedPoints();
    const zArray<vector3>& p = this->gotoPath->GetPoints();
    const int last = p.Size() - 1;
    const int c = this->currentNode;
    const vector3 pos = this->GetEntity()->GetMatrix44(Attr::Transform).translation();
    vector3 toNode = Flat(p[c] - pos);
    const float dist = toNode.len();
    toNode.norm();

    // arrived when the rest of the path lies within the go-to distance of its end as well
    if ((p[last] - pos).len() < this->gotoDistance)
    {
        bool restNear = true;
        for (int i = c; i <= last && restNear; i++)
        {
            restNear = (p[i] - p[last]).len() < this->gotoDistance;
        }
        if (restNear)
        {
            this->SendStop();
            return;
        }
    }
    if (c == last)
    {
        // At the last point only the flat distance counts, so an end point that lies somewhat
        // above or below the entity's origin can still be reached.
        if (dist < this->gotoDistance)
        {
            this->SendStop();
            return;
        }
    }
    else if (dist < this->nodeReachedDistance)
    {
        // No walk is sent in this step; the body keeps its last desired velocity until the next
        // move-before steers for the new point.
        this->currentNode++;
        return;
    }
    const vector3 direction = this->autoEvade ? this->ComputeEvadeDirection() : toNode;
    if (!this->IsActive() || !this->IsEnabled() || !this->gotoPath.isvalid())
    {
        // the steering stopped the entity (its goal is occupied)
        return;
    }
    if (direction.len() > 1e-7f)
    {
        Ptr<Message::MoveDirection> walk = Message::MoveDirection::Create();
        walk->SetDirection(direction);
        walk->SetCamRelative(false);
        // The walk's limit is the flat distance to the current point, even when evading bends the
        // direction: a point 0.6 away gives a limit of 0.6.
        walk->SetFactor(dist);
        this->SendToSelf(walk);
    }
}

//------------------------------------------------------------------------------
//  Height counts twice in the distance test, so that points on another floor
//  are not taken as passed.
//------------------------------------------------------------------------------
void ActorPhysicsProperty::SkipPassedPoints()
{
    const zArray<vector3>& p = this->gotoPath->GetPoints();
    const vector3 pos = this->GetEntity()->GetMatrix44(Attr::Transform).translation();
    // The loop ends before the last point, so that one is never skipped and currentNode stays a
    // valid index. Several points can be passed in one call.
    while (this->currentNode < p.Size() - 1)
    {
        const int i = this->currentNode;
        // A negative product means the character is beyond the plane through the point, square to
        // the segment leading there. From (0,0,0) to (2,0,0) with the character at (2.5,0,0) it is
        // 2 * -0.5 = -1, so the point is passed. The first point has no such segment.
        bool skip = (i >= 1) && (dot(p[i] - p[i - 1], p[i] - pos) < 0.0f);
        if (!skip)
        {
            vector3 a = p[i];
            vector3 b = p[i + 1];
            vector3 q = pos;
            a.y *= 2.0f;
            b.y *= 2.0f;
            q.y *= 2.0f;
            // The point is also passed when the character is at least as near to the next point as
            // this one is, or nearer to the next point than to this one. A path's first point is
            // thus skipped at once when the character stands on it.
            skip = ((a - b).len() >= (q - b).len()) || ((q - a).len() > (q - b).len());
        }
        if (!skip)
        {
            return;
        }
        this->currentNode++;
    }
}

//------------------------------------------------------------------------------
vector3 ActorPhysicsProperty::ComputeEvadeDirection()
{
    // The result is a steering direction that need not have unit length, as Walk normalises it. It
    // blends the way along the path with sidesteps away from the probe's contacts, and it can end
    // the go-to itself, in which case it returns zero.
    const zArray<vector3>& p = this->gotoPath->GetPoints();
    const int count = p.Size();
    Game::Entity* entity = this->GetEntity();
    const matrix44& transform = entity->GetMatrix44(Attr::Transform);
    const vector3 pos = transform.translation();

    // look-ahead over the points within 3 m that do not turn back
    vector3 lookAhead(0.0f, 0.0f, 0.0f);
    vector3 toCurrent(0.0f, 0.0f, 0.0f);
    for (int i = this->currentNode; i < count; i++)
    {
        // The current point counts however far away it is; the 3 m limit applies to those after
        // it.
        if ((p[i] - pos).len() >= 3.0f && i > this->currentNode)
        {
            break;
        }
        vector3 v = p[i] - pos;
        v.y *= 2.0f;
        if (i == this->currentNode)
        {
            toCurrent = v;
        }
        else if (dot(toCurrent, v) < -0.25f)
        {
            break;
        }
        v.y = 0.0f;
        // Each point adds a unit vector, so near and far points weigh the same and corners are
        // rounded off: (1,0,0) and (0,0,1) together give a diagonal.
        lookAhead += Normalised(v);
    }
    lookAhead.norm();
    toCurrent.y = 0.0f;
    toCurrent.norm();

    // The test runs where OnMoveAfter last put the probe, around the entity's smoothed position.
    this->autoEvadeProbe->Check();
    const zArray<Physics::ContactPoint>& contacts = this->autoEvadeProbe->GetContacts();
    if (contacts.IsEmpty())
    {
        return lookAhead;
    }
    vector3 avoid(0.0f, 0.0f, 0.0f);
    const vector3 side0 = Rotated(lookAhead, Z_HALF_PI);
    // The character faces along its negative z axis; the sign matters in the choices of side
    // below.
    const vector3 forward = -transform.z_axis();
    const bool onLastPoint = (this->currentNode == count - 1);
    const bool touchedEntities = this->autoEvadeProbe->HasCollidedWithEntities();
    for (int ci = 0; ci < contacts.Size(); ci++)
    {
        const Physics::ContactPoint& contact = contacts[ci];
        // Contacts without an entity id count only when static evading is on and the probe touches
        // no entity, so walls do not interfere while the character makes way for a body.
        const bool counts = (0 != contact.entityId) || (this->evadeStatic && !touchedEntities);
        if (!counts)
        {
            continue;
        }
        const vector3 c = Flat(contact.position);
        const vector3 q = Flat(pos);
        // With the default radius of 1.0 this means a contact within 0.7 of the end point,
        // measured flat. The stop releases gotoPath, so p must not be read after it and the method
        // has to return here.
        if (onLastPoint && (c - Flat(p[count - 1])).len() < this->probeRadius - 0.3f)
        {
            // the goal is occupied
            this->SendStop();
            return vector3(0.0f, 0.0f, 0.0f);
        }
        const vector3 toC = c - q;
        // The weight grows steeply as a contact gets closer. With a radius of 1, a distance of 1
        // gives t = 1 and w = 1, a distance of 0.5 gives t = 1.5 and w = 3.375, and from 2 onwards
        // w is 0 and the contact is ignored.
        const float t = Clamp(1.0f + (this->probeRadius - (q - c).len()) / this->probeRadius, 0.0f, 3.0f);
        const float w = t * t * t;
        if (w <= 0.0f)
        {
            continue;
        }
        // toCurrent has unit length here and toC is not normalised, so the limit is a distance:
        // the contact lies more than 0.25 behind, as seen along the way to the current point.
        if (dot(toCurrent, toC) < -0.25f)
        {
            // behind: pushed on towards the current point
            avoid += toCurrent * w;
            continue;
        }
        const vector3 tc = Normalised(toC);
        const vector3 side = Rotated(tc, Z_HALF_PI);
        Game::Entity* other = (0 != contact.entityId) ? GameEntityOfBody(contact.entityId) : 0;
        float s;
        if (0 != other && 0 != ActiveActorPhysics(other))
        {
            const vector3 otherZ = other->GetMatrix44(Attr::Transform).z_axis();
            // A product above 0.7 puts the two headings within about 45 degrees. The break leaves
            // the whole contact loop: later contacts are not looked at, while what earlier ones
            // added to avoid remains.
            if (other->GetBool(Attr::Moving) && dot(transform.z_axis(), otherZ) > 0.7f)
            {
                // walking the same way: nobody evades
                break;
            }
            const vector3 u = Normalised(Flat(other->GetMatrix44(Attr::Transform).translation() - pos));
            // The other character is ahead and not walking roughly our way. Its z axis points
            // opposite to its facing, so taking the side where that axis points leads behind its
            // back instead of across its path.
            if (dot(forward, u) > 0.7f && dot(lookAhead, otherZ) > -0.5f)
            {
                s = dot(side0, otherZ) > 0.0f ? 1.0f : -1.0f;
            }
            else
            {
                s = dot(forward, side) > 0.0f ? 1.0f : -1.0f;
            }
        }
        else if (dot(forward, tc) > 0.8f)
        {
            // For an obstacle nearly straight ahead the step goes to the side of the look-ahead
            // line on which the contact does not lie.
            s = dot(side0, tc) > 0.0f ? -1.0f : 1.0f;
        }
        else
        {
            // An obstacle off to one side is passed on whichever side agrees better with the
            // character's present facing, which avoids turning back.
            s = dot(forward, side) > 0.0f ? 1.0f : -1.0f;
        }
        // The clamped product fades the sidestep out as the contact moves away from the look-ahead
        // direction; one at a right angle to it or further round adds nothing.
        avoid += side * (s * Clamp(dot(lookAhead, tc), 0.0f, 1.0f) * w);
    }
    // The path direction gives way as avoiding gets stronger: an avoid of length 0.25 leaves 0.75
    // of it, and from length 1 on only the evasion steers.
    return avoid + lookAhead * Clamp(1.0f - avoid.len(), 0.0f, 1.0f);
}

//------------------------------------------------------------------------------
void ActorPhysicsProperty::Follow(int targetId, float distance)
{
    Game::Entity* entity = this->GetEntity();
    // The target id is stored before the check, so for a target that is not live the attribute
    // changes but following is not switched on here. The walking itself begins in the next
    // move-before.
    entity->SetInt(Attr::TargetEntityId, targetId);
    if (!Managers::EntityManager::Instance()->ExistsEntityByUniqueId(targetId, true))
    {
        return;
    }
    this->followDistance = distance;
    entity->SetBool(Attr::Following, true);
}

//------------------------------------------------------------------------------
//  The go-to issued here begins with a stop like every go-to; following is
//  set again afterwards unless that go-to ended at once (it then sent its own
//  stop, which ends the following as any stop does).
//------------------------------------------------------------------------------
void ActorPhysicsProperty::ContinueFollowing()
{
    Game::Entity* entity = this->GetEntity();
    z_assert(entity->GetBool(Attr::Following));
    Game::Entity* target =
        Managers::EntityManager::Instance()->GetEntityByUniqueId(entity->GetInt(Attr::TargetEntityId), true);
    if (0 == target)
    {
        this->SendStop();
        return;
    }
    const vector3 targetPos = target->GetMatrix44(Attr::Transform).translation();
    const vector3 o = Flat(targetPos - entity->GetMatrix44(Attr::Transform).translation());
    if (o.len() < this->followDistance)
    {
        // The stop clears Following as well, so coming within the follow distance ends the follow.
        // The turn towards the target comes afterwards and only if the body is still in use.
        this->SendStop();
        if (this->IsActive() && this->IsEnabled() && o.len() > 0.0f)
        {
            this->physicsEntity->SetDesiredHeading(Normalised(o));
        }
        return;
    }
    // A moving target would otherwise cause a new search at each step. After a go-to at time 10.0,
    // the path is looked at again once the time is past 11.0.
    if (this->lastGotoTime + 1.0 >= GameTime())
    {
        return;
    }
    if (this->gotoPath.isvalid())
    {
        if (!this->gotoPath->IsCompleted())
        {
            // A running search is given the new target instead of being replaced. lastGotoTime is
            // not renewed, so the timeout in ContinueGoto still counts from the start of the
            // go-to.
            Navigation::Server::Instance()->UpdatePathTarget(this->gotoPath, targetPos);
            return;
        }
        // The path still ends close enough to the target, so walking on along it is better than
        // starting again.
        if ((this->gotoPath->GetTarget() - targetPos).len() < this->gotoDistance)
        {
            return;
        }
    }
    this->Goto(targetPos, FollowGotoDistance);
    if (this->IsActive() && this->IsEnabled() && this->gotoPath.isvalid())
    {
        this->GetEntity()->SetBool(Attr::Following, true);
    }
}

//------------------------------------------------------------------------------
void ActorPhysicsProperty::OnMoveBefore()
{
    if (!this->IsEnabled())
    {
        return;
    }
    if (this->gotoPath.isvalid())
    {
        this->ContinueGoto();
    }
    // The state is read again because ContinueGoto may have sent a stop, which clears Following,
    // or a message whose handling disabled the property.
    if (this->IsActive() && this->IsEnabled() && this->GetEntity()->GetBool(Attr::Following))
    {
        this->ContinueFollowing();
    }
}

//------------------------------------------------------------------------------
//  The entity stays upright: only the body's position and heading pass into
//  its transform, so a tilted body does not tilt the character.
//------------------------------------------------------------------------------
void ActorPhysicsProperty::OnMoveAfter()
{
    if (this->IsEnabled())
    {
        const matrix44 m = this->physicsEntity->GetTransform();
        // The velocity is read before the update is sent, since a handler of that message may take
        // the body away.
        const vector3 velocity = this->physicsEntity->GetVelocity();
        this->positionSmoothing.SetGoal(m.translation());
        this->headingSmoothing.goal = Heading(m);
        const bool positionOff = (this->positionSmoothing.GetState() - this->positionSmoothing.goal).len() > 0.001f;
        const bool headingOff = std::fabs(this->headingSmoothing.state - this->headingSmoothing.goal) > 0.001f;
        // A character at rest sends no updates: differences up to 0.001 are left alone unless a
        // placement still has to be passed on.
        if (positionOff || headingOff || this->placementPending)
        {
            this->placementPending = false;
            const double now = GameTime();
            this->positionSmoothing.Update(now);
            this->headingSmoothing.Update(now);
            matrix44 transform;
            // Rotation comes before translation; the other way round, the rotation would swing the
            // position about the world's origin.
            transform.rotate_y(this->headingSmoothing.state);
            transform.translate(this->positionSmoothing.GetState());
            Ptr<Message::UpdateTransform> update = Message::UpdateTransform::Create();
            update->SetMatrix(transform);
            if (!this->SendToSelf(update))
            {
                // After a false result the probe may be gone too, so the method must not go on to
                // the step below.
                return;
            }
            this->GetEntity()->SetVector3(Attr::VelocityVector, velocity);
        }
    }
    if (this->autoEvade)
    {
        // The probe follows the entity's smoothed transform, not the body's, and is moved after
        // the update so that the next evading test uses the new place. This also happens while
        // physics is disabled.
        matrix44 m = this->GetEntity()->GetMatrix44(Attr::Transform);
        m.translate(vector3(0.0f, this->probeClearance + this->probeRadius, 0.0f));
        this->autoEvadeProbe->SetTransform(m);
    }
}

//------------------------------------------------------------------------------
void ActorPhysicsProperty::OnRenderDebug()
{
    if (!this->gotoPath.isvalid())
    {
        return;
    }
    const zArray<vector3>& p = this->gotoPath->GetPoints();
    for (int i = 0; i < p.Size(); i++)
    {
        // Points still to come are red, the current one is yellow and those already passed are a
        // faint green, so skipped points show up at once.
        vector4 color(1.0f, 0.0f, 0.0f, 0.5f);
        if (i == this->currentNode)
        {
            color = vector4(1.0f, 1.0f, 0.0f, 0.5f);
        }
        else if (i < this->currentNode)
        {
            color = vector4(0.0f, 1.0f, 0.0f, 0.1f);
        }
        matrix44 m;
        m.scale(vector3(0.1f, 0.1f, 0.1f));
        m.translate(p[i] + vector3(0.0f, 0.1f, 0.0f));
        zGfxServer2::Instance()->DrawShape(zGfxServer2::Sphere, m, color);
    }
}
}
