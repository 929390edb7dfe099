//------------------------------------------------------------------------------
//  physics/entity.cc
//------------------------------------------------------------------------------
#include "physics/entity.h"

#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "physics/compositeloader.h"
#include "physics/level.h"
#include "physics/server.h"
#include "physics/shape.h"

// Connects one game entity to the simulation by forwarding the level's calls to a single
// composite, and does nothing in their place when it has none. The stored transform places a
// composite when it is set or activated; from then on the composite's own transform is the current
// one. Activation loads or reuses the composite and attaches it, deactivation detaches it but
// keeps it. Locking works through the enabled state: the bodies are held disabled, and finding the
// composite enabled after a step makes the entity return to its locked transform.
FOUNDATION_IMPLEMENT_CLASS(Physics::Entity, "Physics::Entity", Foundation::RefCounted);

namespace Physics
{
// Starts at 1 because id 0 means "no entity" in a contact point.
unsigned int Entity::uniqueIdCounter = 1;

Entity::Entity() :
    active(false),
    locked(false),
    level(0),
    uniqueId(uniqueIdCounter++),
    userData(0),
    queryStamp(0),
    numCollisions(0),
    numDynamicCollisions(0),
    numStaticCollisions(0)
{
    // The initializer list has already set the unique id, under which the server files the entity.
    Server::Instance()->RegisterEntity(this);
}

Entity::~Entity()
{
    z_assert(this->level == 0);
    if (this->active)
    {
        // Inside the destructor this runs Entity's own version; an override in a derived class is
        // no longer reached.
        this->OnDeactivate();
    }
    Server::Instance()->UnregisterEntity(this);
}

//------------------------------------------------------------------------------
zArray<Ptr<Composite>> Entity::LoadComposites(const zString& name)
{
    if (name.IsEmpty())
    {
        // the name comes from the entity's row, where it may well be left empty
        LogPrintf("Physics::Entity: no valid physics composite name given! The entity runs without physics\n");
        return zArray<Ptr<Composite>>();
    }
    CompositeLoader loader;
    zArray<Ptr<Composite>> composites = loader.Load(name);
    if (composites.Size() == 0)
    {
        LogPrintf("Physics::Entity: the composite file 'physics:%s.xml' gives no composite, the entity "
                  "runs without physics\n",
                  name.Get());
    }
    return composites;
}

void Entity::AttachComposite()
{
    if (!this->composite->IsAttached())
    {
        Server* server = Server::Instance();
        this->composite->Attach(server->GetOdeWorldId(), server->GetOdeDynamicSpaceId(),
                                server->GetOdeStaticSpaceId());
    }
    this->DisableWhenLocked();
}

void Entity::DetachComposite()
{
    if (this->composite->IsAttached())
    {
        this->composite->Detach();
    }
    this->DisableWhenLocked();
}

void Entity::DisableWhenLocked()
{
    if (this->composite.isvalid() && this->composite->IsAttached() && this->locked)
    {
        this->composite->SetEnabled(false);
    }
}

//------------------------------------------------------------------------------
void Entity::OnActivate()
{
    z_assert(!this->active);
    if (this->composite.isvalid())
    {
        // A composite set by code or kept from an earlier activation starts at the transform last
        // given to SetTransform, not where the simulation left it.
        this->composite->SetTransform(this->transform);
        this->AttachComposite();
    }
    else
    {
        z_assert(this->composite == 0);
        zArray<Ptr<Composite>> composites = LoadComposites(this->resourceName);
        if (composites.Size() > 0)
        {
            // Only the file's first composite is used. SetComposite also hands it the stored
            // transform, so it is placed before it is attached.
            this->SetComposite(composites[0]);
            this->AttachComposite();
        }
    }
    this->active = true;
    this->ResetCollisionCounters();
}

void Entity::OnDeactivate()
{
    z_assert(this->active);
    if (this->composite.isvalid())
    {
        this->DetachComposite();
    }
    this->active = false;
}

void Entity::OnAttachedToLevel(Level* levl)
{
    z_assert(levl);
    z_assert(this->level == 0);
    this->level = levl;
    // SetEnabled ignores a detached composite, so this works only after OnActivate has attached
    // it.
    this->SetEnabled(false);
}

void Entity::OnRemovedFromLevel()
{
    z_assert(this->level != 0);
    this->level = 0;
}

//------------------------------------------------------------------------------
void Entity::OnStepBefore()
{
    if (this->composite.isvalid())
    {
        this->composite->OnStepBefore();
    }
}

void Entity::OnStepAfter()
{
    if (this->composite.isvalid())
    {
        this->composite->OnStepAfter();
        // something pushed the locked entity during the step: back to where it was locked
        if (this->locked && this->composite->IsEnabled())
        {
            this->SetTransform(this->lockedTransform);
            // Disabling again lets the next step's check notice a new disturbance.
            this->composite->SetEnabled(false);
        }
    }
}

void Entity::OnFrameBefore()
{
    this->ResetCollisionCounters();
    if (this->composite.isvalid())
    {
        this->composite->OnFrameBefore();
    }
}

void Entity::OnFrameAfter()
{
    if (this->composite.isvalid())
    {
        this->composite->OnFrameAfter();
    }
}

void Entity::RenderDebug()
{
    if (this->composite.isvalid())
    {
        this->composite->RenderDebug();
    }
}

bool Entity::OnCollide(Shape* collidee)
{
    z_assert(0 != collidee);
    // A shape without a rigid body counts as static. After touching one body and two static shapes
    // the counters read 1 dynamic, 2 static and 3 in total.
    if (collidee->GetRigidBody())
    {
        this->numDynamicCollisions++;
    }
    else
    {
        this->numStaticCollisions++;
    }
    this->numCollisions++;
    return true;
}

//------------------------------------------------------------------------------
void Entity::SetTransform(const matrix44& m)
{
    if (this->composite.isvalid())
    {
        this->composite->SetTransform(m);
    }
    // The copy is kept even when a composite takes the transform, because OnActivate and
    // SetComposite place composites from it. It does not follow the simulation, so current
    // positions must come from GetTransform.
    this->transform = m;
}

matrix44 Entity::GetTransform() const
{
    if (this->composite.isvalid())
    {
        return this->composite->GetTransform();
    }
    return this->transform;
}

bool Entity::HasTransformChanged() const
{
    return this->composite.isvalid() && this->composite->HasTransformChanged();
}

vector3 Entity::GetVelocity() const
{
    // A composite made only of static shapes has no master body.
    if (this->composite.isvalid() && (0 != this->composite->GetMasterBody()))
    {
        return this->composite->GetMasterBody()->GetLinearVelocity();
    }
    return vector3(0.0f, 0.0f, 0.0f);
}

//------------------------------------------------------------------------------
void Entity::SetComposite(Composite* c)
{
    // Null is allowed and leaves the entity without a composite. Attaching is not done here but in
    // OnActivate.
    this->composite = c;
    if (this->composite.isvalid())
    {
        this->composite->SetEntity(this);
        this->composite->SetTransform(this->transform);
        this->DisableWhenLocked();
    }
}

bool Entity::IsAttached() const
{
    return this->composite.isvalid() && this->composite->IsAttached();
}

void Entity::SetEnabled(bool b)
{
    if (this->IsAttached())
    {
        this->composite->SetEnabled(b);
    }
}

bool Entity::IsEnabled() const
{
    if (!this->composite.isvalid())
    {
        return false;
    }
    // a detached composite's bodies have no state of their own: only a bodiless one counts
    return this->composite->IsAttached() ? this->composite->IsEnabled() : (0 == this->composite->GetNumBodies());
}

//------------------------------------------------------------------------------
void Entity::Lock()
{
    z_assert(!this->locked);
    // The flag must be set before DisableWhenLocked, which tests it.
    this->locked = true;
    // Taken from GetTransform because the stored transform may be older than what the simulation
    // has reached.
    this->lockedTransform = this->GetTransform();
    this->DisableWhenLocked();
}

void Entity::Unlock()
{
    z_assert(this->locked);
    this->locked = false;
    this->SetTransform(this->lockedTransform);
    if (this->IsAttached())
    {
        // Forces still pending on the bodies would otherwise act once they wake.
        this->composite->ResetForces();
    }
}

void Entity::ApplyImpulseAtPos(const vector3& impulse, const vector3& pos, bool multByMass)
{
    z_assert(this->composite.isvalid());
    for (int i = 0; i < this->composite->GetNumBodies(); i++)
    {
        // Each body receives the whole impulse, not a share: with three bodies, three times the
        // impulse enters the composite.
        this->composite->GetBodyAt(i)->ApplyImpulseAtPos(impulse, pos, multByMass);
    }
}

void Entity::ResetCollisionCounters()
{
    this->numCollisions = 0;
    this->numDynamicCollisions = 0;
    this->numStaticCollisions = 0;
}
}
