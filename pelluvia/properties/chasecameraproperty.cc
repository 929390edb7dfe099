/*
 * Places the shared graphics camera behind its entity while that entity holds the camera focus.
 * Messages change only the stored angles and distance; the render step turns them into a goal
 * position, shortens it where rays hit something, and lets two feedback loops glide there.
 * Activation has to come before the first render, because it fills the angles and distance from
 * the entity's attributes. Gaining focus restarts the loops from the current view, and both loops
 * read the same input clock, so position and look-at point advance together.
 */
#include "properties/chasecameraproperty.h"

#include "attr/frameworkattributes.h"
#include "game/entity.h"
#include "game/inputtimesource.h"
#include "graphics/cameraentity.h"
#include "graphics/serverlink.h"
#include "kernel/zassert.h"
#include "mathlib/polar2.h"
#include "mathlib/zmath.h"
#include "message/cameradistance.h"
#include "message/cameraorbit.h"
#include "message/camerareset.h"
#include "physics/entity.h"
#include "physics/filterset.h"
#include "physics/materialtable.h"
#include "physics/server.h"
#include "properties/abstractphysicsproperty.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::ChaseCameraProperty, "Properties::ChaseCameraProperty",
                           Properties::CameraProperty);

namespace Attr
{
// The start distance has to lie between the two limits below: 7 sits inside 1.5 to 15. Zooming
// clamps to those limits.
const FloatAttributeDefinition CameraDistance("CameraDistance", ReadOnly, 7.0f);
const FloatAttributeDefinition CameraMinDistance("CameraMinDistance", ReadOnly, 1.5f);
const FloatAttributeDefinition CameraMaxDistance("CameraMaxDistance", ReadOnly, 15.0f);
const FloatAttributeDefinition CameraDistanceStep("CameraDistanceStep", ReadOnly, 1.0f);
const Vector3AttributeDefinition CameraOffset("CameraOffset", ReadOnly, vector3(0.0f, 1.5f, 0.0f));
// Both stops are in degrees and OrbitCamera converts them: -30 becomes about -0.524 radians.
// CameraDefaultTheta below is already in radians, so the two must not be mixed.
const FloatAttributeDefinition CameraLowStop("CameraLowStop", ReadOnly, -30.0f);
const FloatAttributeDefinition CameraHighStop("CameraHighStop", ReadOnly, 30.0f);
const FloatAttributeDefinition CameraAngularVelocity("CameraAngularVelocity", ReadOnly, 6.0f);
const FloatAttributeDefinition CameraLinearGain("CameraLinearGain", ReadOnly, -10.0f);
const FloatAttributeDefinition CameraAngularGain("CameraAngularGain", ReadOnly, -15.0f);
// About -20 degrees, inside the default stops of -30 and 30. At distance 7 the camera is then 7 *
// cos(20) = 6.58 metres away horizontally and 7 * sin(20) = 2.39 metres vertically from the
// look-at point.
const FloatAttributeDefinition CameraDefaultTheta("CameraDefaultTheta", ReadOnly, -0.34906587f);
}

namespace Properties
{
namespace
{
// seconds of input time per loop step: smooth at any frame rate
const float LoopStep = 0.0001f;
// how far the rays of the obstacle test run beside the line of sight, metres
const float ProbeSpread = 0.25f;
// the look-at loop restarts this far in front of the camera
const float LookAhead = 10.0f;

double InputNow()
{
    // Without a time source the clock reads a constant zero, so loops reset and updated under it
    // see no time pass and hold their state.
    return Game::InputTimeSource::HasInstance() ? Game::InputTimeSource::Instance()->GetTime() : 0.0;
}
}

//------------------------------------------------------------------------------
ChaseCameraProperty::ChaseCameraProperty() :
    theta(0.0f),
    rho(0.0f),
    distance(7.0f)
{
}

//------------------------------------------------------------------------------
void ChaseCameraProperty::SetupAcceptedMessages()
{
    // Each id registered here needs its branch in HandleMessage, and the other way round.
    this->RegisterMessage(Message::CameraOrbit::Id);
    this->RegisterMessage(Message::CameraReset::Id);
    this->RegisterMessage(Message::CameraDistance::Id);
    CameraProperty::SetupAcceptedMessages();
}

//------------------------------------------------------------------------------
void ChaseCameraProperty::HandleMessage(Message::Msg* msg)
{
    z_assert(0 != msg);
    if (msg->CheckId(Message::CameraOrbit::Id))
    {
        // The id check above is what makes this cast valid; the message carries no other proof of
        // its type.
        const Message::CameraOrbit* orbit = static_cast<Message::CameraOrbit*>(msg);
        this->OrbitCamera(orbit->GetHorizontalRotation(), orbit->GetVerticalRotation());
    }
    else if (msg->CheckId(Message::CameraReset::Id))
    {
        this->ResetCameraAngles();
    }
    else if (msg->CheckId(Message::CameraDistance::Id))
    {
        // The amount counts steps, not metres; ChangeCameraDistance scales it by
        // CameraDistanceStep.
        this->ChangeCameraDistance(static_cast<Message::CameraDistance*>(msg)->GetRelativeDistanceChange());
    }
}

//------------------------------------------------------------------------------
void ChaseCameraProperty::SetupDefaultAttributes()
{
    CameraProperty::SetupDefaultAttributes();
    Game::Entity* entity = this->GetEntity();
    // ResetCameraAngles and UpdateChaseCamera both read the transform, so the entity must have it
    // even if no other property adds it.
    entity->AddAttr(Attr::Transform);
    entity->AddAttr(Attr::CameraDistance);
    entity->AddAttr(Attr::CameraMinDistance);
    entity->AddAttr(Attr::CameraMaxDistance);
    entity->AddAttr(Attr::CameraDistanceStep);
    entity->AddAttr(Attr::CameraOffset);
    entity->AddAttr(Attr::CameraLowStop);
    entity->AddAttr(Attr::CameraHighStop);
    entity->AddAttr(Attr::CameraAngularVelocity);
    entity->AddAttr(Attr::CameraLinearGain);
    entity->AddAttr(Attr::CameraAngularGain);
    entity->AddAttr(Attr::CameraDefaultTheta);
}

//------------------------------------------------------------------------------
void ChaseCameraProperty::OnActivate()
{
    CameraProperty::OnActivate();
    // Reads the entity's transform and chase attributes, so these must be in place before
    // activation. The constructor's values are replaced here.
    this->ResetCameraAngles();
}

//------------------------------------------------------------------------------
void ChaseCameraProperty::OnRender()
{
    // The graphics camera is shared: without this test, each entity with a chase camera would
    // overwrite the others' view every frame.
    if (this->IsCameraFocusEntity())
    {
        this->UpdateChaseCamera();
    }
    CameraProperty::OnRender();
}

//------------------------------------------------------------------------------
//  The loops restart where the camera is now, so taking the focus glides from
//  the previous view instead of jumping.
//------------------------------------------------------------------------------
void ChaseCameraProperty::OnObtainFocus()
{
    Graphics::CameraEntity* cameraEntity = Graphics::ServerLink::GetCamera();
    // With no camera there is no view to start from, and the loops keep the state they had.
    if (0 != cameraEntity)
    {
        const matrix44& view = cameraEntity->GetTransform();
        // The camera looks along its negative z axis, hence the minus. A camera at (0, 2, 10) with
        // unrotated axes gives the look-at point (0, 2, 0).
        this->ResetLoops(view.translation(), view.translation() - view.z_axis() * LookAhead);
    }
    CameraProperty::OnObtainFocus();
}

//------------------------------------------------------------------------------
void ChaseCameraProperty::ResetLoops(const vector3& position, const vector3& lookAt)
{
    const Game::Entity* entity = this->GetEntity();
    const double now = InputNow();
    // The gains reach the loops only here, so a changed gain attribute takes effect at the next
    // reset and not during a running glide.
    this->positionLoop.Reset(now, LoopStep, entity->GetFloat(Attr::CameraLinearGain), position);
    this->lookAtLoop.Reset(now, LoopStep, entity->GetFloat(Attr::CameraAngularGain), lookAt);
}

//------------------------------------------------------------------------------
void ChaseCameraProperty::ResetCameraAngles()
{
    const Game::Entity* entity = this->GetEntity();
    polar2 heading;
    // Only the direction around the vertical is taken from the entity's z axis; an entity that
    // leans does not tilt the camera, since theta comes from its own attribute.
    heading.set(entity->GetMatrix44(Attr::Transform).z_axis());
    // Loop states are left alone, so after a reset message the camera glides to the new angle
    // instead of cutting to it.
    this->rho = heading.rho;
    this->theta = entity->GetFloat(Attr::CameraDefaultTheta);
    this->distance = entity->GetFloat(Attr::CameraDistance);
}

//------------------------------------------------------------------------------
void ChaseCameraProperty::OrbitCamera(float horizontal, float vertical)
{
    const Game::Entity* entity = this->GetEntity();
    // Stays zero without a clock or while it is paused; the turn is then zero and both angles keep
    // their values.
    double frameTime = 0.0;
    if (Game::InputTimeSource::HasInstance() && !Game::InputTimeSource::Instance()->IsPaused())
    {
        frameTime = Game::InputTimeSource::Instance()->GetFrameTime();
    }
    // Scaling by frame time makes the speed independent of the frame rate, given one message a
    // frame. With velocity 6, a full input of 1 and a frame of 0.02 s the turn is 0.12 radians,
    // which is 6 radians over 50 such frames.
    const float turn = entity->GetFloat(Attr::CameraAngularVelocity) * float(frameTime);
    this->rho += horizontal * turn;
    this->theta += vertical * turn;
    const float low = entity->GetFloat(Attr::CameraLowStop) * Z_PI / 180.0f;
    const float high = entity->GetFloat(Attr::CameraHighStop) * Z_PI / 180.0f;
    // Clamped after adding, so pushing against a stop stores up no excess: -0.5 with a turn of
    // -0.1 gives -0.6, held at -0.524, and the first push back moves the view at once.
    this->theta = (this->theta < low) ? low : ((this->theta > high) ? high : this->theta);
}

//------------------------------------------------------------------------------
void ChaseCameraProperty::ChangeCameraDistance(float amount)
{
    const Game::Entity* entity = this->GetEntity();
    const float low = entity->GetFloat(Attr::CameraMinDistance);
    const float high = entity->GetFloat(Attr::CameraMaxDistance);
    // A positive amount moves the camera away. From 7 with a step of 1, an amount of 2 gives 9;
    // from 14.5 it would give 16.5 and is held at 15.
    const float d = this->distance + amount * entity->GetFloat(Attr::CameraDistanceStep);
    this->distance = (d < low) ? low : ((d > high) ? high : d);
}

//------------------------------------------------------------------------------
//  Four rays around the line of sight rather than one: a camera that only
//  just clears a wall edge would still show the wall's inside.
//------------------------------------------------------------------------------
vector3 ChaseCameraProperty::ProbeCameraPosition(const vector3& from, const vector3& to)
{
    // Without physics nothing can be tested, so the wanted position is used as it is.
    if (!Physics::Server::HasInstance())
    {
        return to;
    }
    const vector3 up(0.0f, 1.0f, 0.0f);
    matrix44 m;
    m.translate(from);
    // The matrix serves only to find the sideways direction, at right angles to the line of sight,
    // for two of the four rays.
    m.lookat(to, up);
    const vector3 side = m.x_axis();

    Physics::FilterSet exclude;
    AbstractPhysicsProperty* physics =
        static_cast<AbstractPhysicsProperty*>(this->GetEntity()->FindProperty(AbstractPhysicsProperty::RTTI));
    if ((0 != physics) && physics->IsEnabled() && (0 != physics->GetPhysicsEntity()))
    {
        // The rays start at the look-at point, close to the entity's own body, which would
        // otherwise count as an obstacle and pull the camera into the character.
        exclude.AddEntityId(physics->GetPhysicsEntity()->GetUniqueId());
        exclude.AddMaterialType(Physics::MaterialTable::StringToMaterial("Probe"));
    }

    // Starts at the full length and only shrinks, so with no contact the result is the goal
    // itself.
    float reach = (to - from).len();
    const vector3 offsets[4] = {up * ProbeSpread, up * -ProbeSpread, side * ProbeSpread, side * -ProbeSpread};
    Physics::Server* server = Physics::Server::Instance();
    for (const vector3& offset : offsets)
    {
        server->RayCheck(from + offset, to - from, exclude);
        // The contacts belong to the latest ray check, so they are read before the next ray is
        // cast.
        const zArray<Physics::ContactPoint>& contacts = server->GetContactPoints();
        for (int i = 0; i < contacts.Size(); i++)
        {
            // Measured from the look-at point, not from the offset start of the ray, so the hits
            // of all four rays compare with one another. With a full length of 7 and hits at 5 and
            // 4, the reach ends at 4.
            const float d = (contacts[i].position - from).len();
            if (d < reach)
            {
                reach = d;
            }
        }
    }
    vector3 direction = to - from;
    direction.norm();
    // The camera stays on the centre line whichever ray was hit, so an obstacle changes its
    // distance but not its angle.
    return from + direction * reach;
}

//------------------------------------------------------------------------------
void ChaseCameraProperty::UpdateChaseCamera()
{
    Graphics::CameraEntity* cameraEntity = Graphics::ServerLink::GetCamera();
    // OnObtainFocus tolerates a missing camera, but here one is required: a focused entity must
    // not render without it.
    z_assert(0 != cameraEntity);
    const Game::Entity* entity = this->GetEntity();
    const matrix44& transform = entity->GetMatrix44(Attr::Transform);
    matrix44 rotation = transform;
    // With the translation removed the matrix only rotates the offset; otherwise the entity's
    // position would be added twice. An unrotated entity at (10, 0, 5) with the default offset
    // gives the look-at point (10, 1.5, 5).
    rotation.set_translation(vector3(0.0f, 0.0f, 0.0f));
    const vector3 lookAt = transform.translation() + rotation * entity->GetVector3(Attr::CameraOffset);

    matrix44 m;
    // The order matters: tilt first, then turn, so that theta means up and down for every rho, and
    // translate last, so that the look-at point itself is not rotated.
    m.rotate_x(this->theta);
    m.rotate_y(this->rho);
    m.translate(lookAt);
    const vector3 goal = m.translation() + m.z_axis() * this->distance;
    const vector3 position = this->ProbeCameraPosition(lookAt, goal);

    const vector3 current = cameraEntity->GetTransform().translation();
    if ((0.0f == current.x) && (0.0f == current.y) && (0.0f == current.z))
    {
        // Has to come before the goals are set: the loops then start at rest exactly on their
        // goals and the updates below have no distance to close.
        this->ResetLoops(position, lookAt);
    }
    // Read once so that both loops advance to the same moment.
    const double now = InputNow();
    this->positionLoop.SetGoal(position);
    this->lookAtLoop.SetGoal(lookAt);
    this->positionLoop.Update(now);
    this->lookAtLoop.Update(now);

    matrix44 view;
    // Built from the damped states, not from the goals. The look-at point has its own loop, so the
    // view direction eases as well as the position.
    view.translate(this->positionLoop.GetState());
    view.lookat(this->lookAtLoop.GetState(), vector3(0.0f, 1.0f, 0.0f));
    cameraEntity->SetTransform(view);
}
}
