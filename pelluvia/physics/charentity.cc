//------------------------------------------------------------------------------
//  physics/charentity.cc
//------------------------------------------------------------------------------
#include "physics/charentity.h"

#include "character/zcharacter2.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "physics/capsuleshape.h"
#include "physics/level.h"
#include "physics/materialtable.h"
#include "physics/ragdoll.h"
#include "physics/server.h"

// Drives a capsule body as a walking character with one force per physics step. OnActivate()
// builds the composites; SetDesiredVelocity() stores a capped velocity, and OnStepBefore()
// combines it with the ground distance from MeasureGround() into a force on the body.
// SetTransform() and GetTransform() convert between feet and body by the same offset, radius +
// hover, so the two must change together.
FOUNDATION_IMPLEMENT_CLASS(Physics::CharEntity, "Physics::CharEntity", Physics::Entity);

namespace Physics
{
namespace
{
// the feet are pulled onto the ground at this many units per second per unit of distance
const float GroundPull = 50.0f;
// the angular motor's strength: the body cannot tip over
const float UprightForce = 100000.0f;
const float HalfPi = 1.5707963f;
}

CharEntity::CharEntity() :
    desiredVelocity(0.0f, 0.0f, 0.0f),
    heading(0.0f, 0.0f, 0.0f),
    maxMovement(0.0f),
    radius(0.3f),
    height(1.75f),
    hover(0.2f),
    character(0),
    ragdollActive(false),
    groundMaterial(-1),
    atRest(false),
    targetVelocity(0.0f, 0.0f, 0.0f)
{
}

CharEntity::~CharEntity()
{
    if (this->IsActive())
    {
        // Inside a destructor this call resolves to CharEntity's own version, so an override in a
        // derived class does not run.
        this->OnDeactivate();
    }
    this->SetCharacter(0);
}

//------------------------------------------------------------------------------
void CharEntity::OnActivate()
{
    z_assert(this->baseBody == 0);
    this->active = true;
    this->CreateDefaultComposite();
    this->CreateRagdollComposite();
    this->SetComposite(this->defaultComposite);
    // the composite came with the feet's transform: the body goes above them
    this->SetTransform(this->transform);
    this->AttachComposite();
}

void CharEntity::OnDeactivate()
{
    z_assert(this->baseBody != 0);
    Level* level = Server::Instance()->GetLevel();
    z_assert(level);
    // The base class deactivates while the composite is still held; the references are dropped
    // only afterwards.
    Entity::OnDeactivate();
    this->baseBody = 0;
    this->aMotor = 0;
    this->defaultComposite = 0;
    this->ragdollComposite = 0;
    this->composite = 0;
    // The character goes too, so an owner who wants a ragdoll again must call SetCharacter()
    // before the next activation.
    this->SetCharacter(0);
}

void CharEntity::CreateDefaultComposite()
{
    Server* server = Server::Instance();
    this->defaultComposite = server->CreateComposite();
    this->baseBody = server->CreateRigidBody();
    this->baseBody->SetName("CharEntityBody");
    this->baseBody->SetEnableDamping(false);

    // the capsule stands along y, its lower end hover above the feet
    const float length = this->height - 2.0f * this->radius - this->hover;
    // With the defaults the length is 1.75 - 0.6 - 0.2 = 0.95. The quarter turn brings the
    // capsule's z axis upright, and the shift by 0.475 puts the lower cap's centre at the body's
    // origin. That origin is 0.5 above the feet, so the capsule spans 0.2 (hover) to 1.75
    // (height).
    matrix44 m;
    m.rotate_x(HalfPi);
    m.translate(vector3(0.0f, length * 0.5f, 0.0f));
    Ptr<CapsuleShape> capsule =
        server->CreateCapsuleShape(m, MaterialTable::StringToMaterial("Character"), this->radius, length);
    this->baseBody->BeginShapes(1);
    this->baseBody->AddShape(capsule);
    this->baseBody->EndShapes();
    this->defaultComposite->BeginBodies(1);
    this->defaultComposite->AddBody(this->baseBody);
    this->defaultComposite->EndBodies();

    // upright, turning freely about y
    this->aMotor = server->CreateAMotor();
    // In ODE a null second body stands for the static world, so the motor holds the body against
    // the world.
    this->aMotor->SetBodies(this->baseBody, 0);
    this->aMotor->SetNumAxes(2);
    const vector3 axes[2] = {vector3(1.0f, 0.0f, 0.0f), vector3(0.0f, 0.0f, 1.0f)};
    for (int i = 0; i < 2; i++)
    {
        JointAxis& axis = this->aMotor->AxisParams(i);
        axis.axis = axes[i];
        // A target velocity of 0 with a large force limit makes the motor resist any turn about
        // this axis. No record exists for y, which leaves turning about it free.
        axis.fmax = UprightForce;
        axis.velocity = 0.0f;
    }
    this->defaultComposite->BeginJoints(1);
    this->defaultComposite->AddJoint(this->aMotor);
    this->defaultComposite->EndJoints();
}

void CharEntity::CreateRagdollComposite()
{
    if (this->resourceName.IsEmpty())
    {
        return;
    }
    // binding needs the skeleton of an engine character, which only the owner can give
    if (0 == this->character)
    {
        LogPrintf("Physics::CharEntity: no character to bind the ragdoll 'physics:%s.xml' to, the ragdoll is left "
                  "out\n",
                  this->resourceName.Get());
        return;
    }
    zArray<Ptr<Composite>> composites = LoadComposites(this->resourceName);
    if (composites.Size() == 0)
    {
        return;
    }
    // The static_cast below depends on this test.
    if (!composites[0]->IsA(Ragdoll::RTTI))
    {
        // the file's first composite lacks type="ragdoll" (matched exactly): nothing to drive
        // the character with
        LogPrintf("Physics::CharEntity: the first composite of 'physics:%s.xml' is no ragdoll, the ragdoll is left "
                  "out\n",
                  this->resourceName.Get());
        return;
    }
    this->ragdollComposite = composites[0];
    Ragdoll* ragdoll = static_cast<Ragdoll*>(this->ragdollComposite.get());
    // The ragdoll gets its transform and character before Bind(), which needs the skeleton.
    ragdoll->SetTransform(this->transform);
    ragdoll->SetCharacter(this->character);
    ragdoll->Bind();
}

//------------------------------------------------------------------------------
void CharEntity::SetTransform(const matrix44& m)
{
    // Before activation there is no composite and the transform is only stored; OnActivate()
    // applies it again once the composite exists.
    if (this->composite.isvalid())
    {
        matrix44 bodyTransform = m;
        bodyTransform.translate(vector3(0.0f, this->radius + this->hover, 0.0f));
        this->composite->SetTransform(bodyTransform);
    }
    this->transform = m;
    // Forward is the negative z axis: an identity transform gives the heading (0, 0, -1).
    this->heading = -m.z_axis();
}

matrix44 CharEntity::GetTransform() const
{
    if (this->ragdollActive && this->composite.isvalid())
    {
        return this->composite->GetTransform();
    }
    vector3 feet = this->transform.translation();
    if (this->composite.isvalid())
    {
        // Undoes the lift from SetTransform(). Without a composite the feet stay where the last
        // set transform put them.
        feet = this->composite->GetTransform().translation() - vector3(0.0f, this->radius + this->hover, 0.0f);
    }
    matrix44 m;
    m.set_translation(feet);
    if (this->heading.len() > 0.0f)
    {
        m.lookat(feet + this->heading, vector3(0.0f, 1.0f, 0.0f));
    }
    return m;
}

vector3 CharEntity::GetVelocity() const
{
    return this->desiredVelocity;
}

bool CharEntity::OnCollide(Shape* collidee)
{
    // The base runs first for every shape, also for those the ground filter then drops from the
    // result.
    const bool contact = Entity::OnCollide(collidee);
    return contact && !this->groundFilterSet.CheckShape(collidee);
}

void CharEntity::SetCharacter(zCharacter2* c)
{
    // Adding the new reference before releasing the old one keeps the object alive when the same
    // character is set again.
    if (0 != c)
    {
        c->AddRef();
    }
    if (0 != this->character)
    {
        this->character->Release();
    }
    this->character = c;
}

//------------------------------------------------------------------------------
void CharEntity::SetDesiredVelocity(const vector3& velocity, float maxMove)
{
    this->desiredVelocity = velocity;
    this->maxMovement = maxMove;
    const Level* level = Server::Instance()->GetLevel();
    const int steps = (0 != level) ? level->GetStepsThisFrame() : 0;
    // With no level or no steps in this frame the velocity stays stored uncapped.
    if (steps <= 0)
    {
        return;
    }
    const float stepSize = float(level->GetStepSize());
    const float speed = velocity.len();
    // Compares the frame's whole path with the limit. At speed 5, with 4 steps of 0.01 and maxMove
    // 0.1, the path would be 0.2, so the velocity is scaled by (0.1 / 0.04) / 5 = 0.5 to speed
    // 2.5. Testing the speed first also avoids a division by zero.
    if ((speed > 0.0f) && (maxMove < speed * stepSize * float(steps)))
    {
        this->desiredVelocity = velocity * ((maxMove / (float(steps) * stepSize)) / speed);
    }
}

float CharEntity::MeasureGround()
{
    const float reach = 2.0f * this->radius;
    // The ray starts above the feet so that ground they have sunk into is still found. With radius
    // 0.3 it runs from 0.6 above to 0.6 below them.
    const vector3 from = this->GetTransform().translation() + vector3(0.0f, reach, 0.0f);
    FilterSet filter = this->groundFilterSet;
    // Leaves out the character's own shapes, which the ray would otherwise meet first. The filter
    // is a copy, so the stored set stays unchanged.
    filter.AddEntityId(this->GetUniqueId());
    const ContactPoint* contact = Server::Instance()->GetClosestContact(from, vector3(0.0f, -2.0f * reach, 0.0f), filter);
    if (0 == contact)
    {
        this->groundMaterial = -1;
        return reach;
    }
    this->groundMaterial = contact->material;
    // Feet 0.1 above the ground give 0.7 - 0.6 = 0.1; feet sunk by 0.1 give -0.1, which makes the
    // pull in OnStepBefore() point upwards.
    return (contact->position - from).len() - reach;
}

void CharEntity::OnStepBefore()
{
    if (this->IsAttached() && !this->ragdollActive)
    {
        // An enabled body while atRest is set means something woke it since the last step. This
        // branch then clears atRest, so without a desired velocity the next step puts it back to
        // sleep.
        if ((this->atRest && this->composite->IsEnabled()) || (this->desiredVelocity.len() > 0.0f))
        {
            this->atRest = false;
            if (!this->composite->IsEnabled())
            {
                this->composite->SetEnabled(true);
            }
            const float groundDistance = this->MeasureGround();
            // The vertical part of the desired velocity is ignored. A distance of 0.1 gives -5
            // units per second; with no ground found and radius 0.3 it is -50 * 0.6 = -30.
            this->targetVelocity.set(this->desiredVelocity.x, -GroundPull * groundDistance, this->desiredVelocity.z);

            // the force that reaches the target velocity within this step
            const vector3 impulse = (this->targetVelocity - this->baseBody->GetLinearVelocity()) *
                                    float(this->baseBody->GetMass().mass);
            dBodyID body = this->baseBody->GetBodyId();
            dVector3 force;
            // ODE divides the impulse by the step size: an impulse of 8 over a step of 0.01
            // becomes a force of 800. The size must be that of the coming step, or the body misses
            // the target velocity.
            dWorldImpulseToForce(dBodyGetWorld(body), Server::Instance()->GetLevel()->GetStepSize(), impulse.x,
                                 impulse.y, impulse.z, force);
            // The force adds to whatever else already acts on the body in this step.
            dBodyAddForce(body, force[0], force[1], force[2]);
        }
        else
        {
            // a standing character sleeps; a touch wakes it for one step back onto the ground
            this->atRest = true;
            if (this->composite->IsEnabled())
            {
                this->composite->SetEnabled(false);
            }
        }
    }
    // Runs in every case, also for a character that is asleep or not attached.
    Entity::OnStepBefore();
}
}
