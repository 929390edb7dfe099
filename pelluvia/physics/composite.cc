//------------------------------------------------------------------------------
//  physics/composite.cc
//------------------------------------------------------------------------------
#include "physics/composite.h"

#include <cmath>

#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "util/zarray.h"

// Keeps a group of rigid bodies, joints and static shapes in step with one transform. The three
// lists are filled through Begin/Add/End brackets; Attach then enters their contents into the ODE
// world and spaces, and Detach takes them out. While attached, SetTransform pushes the transform
// down to the parts, and after a simulation step the first body pushes it back up. The frame calls
// wrap the step calls: OnFrameBefore saves the transform, and OnFrameAfter compares the stepped
// one with it to settle transformChanged.
FOUNDATION_IMPLEMENT_CLASS(Physics::Composite, "Physics::Composite", Foundation::RefCounted);

namespace Physics
{
namespace
{
// a drift below this in every row component of the transform is no change
const float ChangeTolerance = 0.001f;

bool RowsDiffer(const matrix44& a, const matrix44& b)
{
    for (int r = 0; r < 4; r++)
    {
        for (int c = 0; c < 3; c++)
        {
            if (std::fabs(a.m[r][c] - b.m[r][c]) > ChangeTolerance)
            {
                return true;
            }
        }
    }
    return false;
}
}

Composite::Composite() :
    transformChanged(false),
    transformWasSet(false),
    curBodyIndex(0),
    curJointIndex(0),
    curShapeIndex(0),
    entity(0),
    inBeginBodies(false),
    inBeginJoints(false),
    inBeginShapes(false),
    isAttached(false)
{
}

Composite::~Composite()
{
    // Virtual calls in a destructor stop at this class, so this runs Composite's own Detach and
    // not a subclass override.
    if (this->IsAttached())
    {
        this->Detach();
    }
}

//------------------------------------------------------------------------------
void Composite::BeginBodies(int num)
{
    z_assert(!this->inBeginBodies);
    this->bodyArray.SetSize(0);
    this->bodyArray.SetSize(num);
    this->curBodyIndex = 0;
    this->inBeginBodies = true;
}

// The order of calls matters: the body added first lands at index 0 and is the master that the
// composite follows.
void Composite::AddBody(RigidBody* body)
{
    z_assert(this->inBeginBodies);
    z_assert(body);
    this->bodyArray[this->curBodyIndex++] = body;
    body->SetComposite(this);
}

void Composite::EndBodies()
{
    z_assert(this->inBeginBodies);
    z_assert(this->bodyArray.Size() == this->curBodyIndex);
    this->inBeginBodies = false;
}

void Composite::BeginJoints(int num)
{
    z_assert(!this->inBeginJoints);
    this->jointArray.SetSize(0);
    this->jointArray.SetSize(num);
    this->curJointIndex = 0;
    this->inBeginJoints = true;
}

void Composite::AddJoint(Joint* joint)
{
    z_assert(this->inBeginJoints);
    z_assert(joint);
    this->jointArray[this->curJointIndex++] = joint;
}

void Composite::EndJoints()
{
    z_assert(this->inBeginJoints);
    z_assert(this->jointArray.Size() == this->curJointIndex);
    this->inBeginJoints = false;
}

void Composite::BeginShapes(int num)
{
    z_assert(!this->inBeginShapes);
    this->shapeArray.SetSize(0);
    this->shapeArray.SetSize(num);
    this->curShapeIndex = 0;
    this->inBeginShapes = true;
}

void Composite::AddShape(Shape* shape)
{
    z_assert(this->inBeginShapes);
    z_assert(shape);
    this->shapeArray[this->curShapeIndex++] = shape;
}

void Composite::EndShapes()
{
    z_assert(this->inBeginShapes);
    z_assert(this->shapeArray.Size() == this->curShapeIndex);
    this->inBeginShapes = false;
}

//------------------------------------------------------------------------------
void Composite::SetEntity(Entity* e)
{
    z_assert(e);
    this->entity = e;
    for (int i = 0; i < this->bodyArray.Size(); i++)
    {
        this->bodyArray[i]->SetEntity(e);
    }
    for (int i = 0; i < this->shapeArray.Size(); i++)
    {
        this->shapeArray[i]->SetEntity(e);
    }
}

bool Composite::HasBodyWithName(const zString& name) const
{
    for (int i = 0; i < this->bodyArray.Size(); i++)
    {
        if (this->bodyArray[i]->GetName() == name)
        {
            return true;
        }
    }
    return false;
}

// The name must exist, so ask HasBodyWithName first, as the loader does for the bodies of a joint.
// With duplicate names the body added first wins.
RigidBody* Composite::GetBodyByName(const zString& name) const
{
    z_assert(HasBodyWithName(name));
    for (int i = 0; i < this->bodyArray.Size(); i++)
    {
        if (this->bodyArray[i]->GetName() == name)
        {
            return this->bodyArray[i];
        }
    }
    return 0;
}

RigidBody* Composite::FindBodyByUniqueId(unsigned int id) const
{
    // Id 0 means no body here; without this test a body whose id is 0 would be returned for it.
    if (0 != id)
    {
        for (int i = 0; i < this->bodyArray.Size(); i++)
        {
            if (this->bodyArray[i]->GetUniqueId() == id)
            {
                return this->bodyArray[i];
            }
        }
    }
    return 0;
}

bool Composite::HasLinkType(RigidBody::LinkType type) const
{
    for (int i = 0; i < this->bodyArray.Size(); i++)
    {
        if (this->bodyArray[i]->IsLinkValid(type))
        {
            return true;
        }
    }
    return false;
}

//------------------------------------------------------------------------------
void Composite::Attach(dWorldID world, dSpaceID dynamicSpace, dSpaceID staticSpace)
{
    z_assert(!this->IsAttached());
    if (this->bodyArray.Size() > 0)
    {
        // Bodies go first because the joint loop below asks each joined body whether it is
        // attached.
        this->AttachBodies(world, dynamicSpace);
        // joints only between attached bodies; a composite without bodies has none attached
        for (int i = 0; i < this->jointArray.Size(); i++)
        {
            Joint* joint = this->jointArray[i];
            if (IsLeftOut(joint->GetBody1()) || IsLeftOut(joint->GetBody2()))
            {
                // attached to nothing on that side, ODE would pin the other body to the world
                LogPrintf("Composite::Attach(): '%s' goes without joint '%s': a body it joins was left out\n",
                          this->name.Get(), joint->GetName().Get());
                continue;
            }
            joint->Attach(world, 0, this->transform);
        }
    }
    for (int i = 0; i < this->shapeArray.Size(); i++)
    {
        Shape* shape = this->shapeArray[i];
        // SetTransform on a detached composite only stores the matrix, so the shapes must be given
        // it here before they attach.
        shape->SetTransform(this->transform);
        if (!shape->Attach(staticSpace))
        {
            // a static shape of the file's (a collide mesh the cache refused): the composite
            // stands without it, its bodies and the other shapes as they are
            LogPrintf("Composite::Attach(): '%s' goes without a %s that could not be attached\n",
                      this->name.Get(), shape->GetRtti()->GetName().Get());
        }
    }
    this->isAttached = true;
}

//------------------------------------------------------------------------------
//  A body whose shapes all fail to attach (the body logged which) is taken out
//  of the composite for good: whoever asks an attached composite for its bodies
//  gets bodies that are attached. The first body left is the master; the
//  others keep their places relative to the composite.
//------------------------------------------------------------------------------
void Composite::AttachBodies(dWorldID world, dSpaceID dynamicSpace)
{
    zArray<Ptr<RigidBody>> attached;
    for (int i = 0; i < this->bodyArray.Size(); i++)
    {
        RigidBody* body = this->bodyArray[i];
        if (body->Attach(world, dynamicSpace, body->GetInitialTransform() * this->transform))
        {
            attached.Append(body);
        }
    }
    if (attached.Size() < this->bodyArray.Size())
    {
        // The local array holds counted pointers, so the remaining bodies stay alive while the
        // member array is resized and rewritten. With bodies A, B, C and B refused, the result is
        // A, C; with A refused, B moves to index 0 and becomes the master.
        this->bodyArray.SetSize(attached.Size());
        for (int i = 0; i < attached.Size(); i++)
        {
            this->bodyArray[i] = attached[i];
        }
        this->curBodyIndex = attached.Size();
    }
}

bool Composite::IsLeftOut(const RigidBody* body)
{
    // a null body is the static environment, always there
    return (0 != body) && !body->IsAttached();
}

void Composite::Detach()
{
    z_assert(this->IsAttached());
    // Bodies need no IsAttached test, since AttachBodies has dropped those that failed. Joints and
    // shapes do, because skipped or refused ones stay in their arrays.
    for (int i = 0; i < this->bodyArray.Size(); i++)
    {
        this->bodyArray[i]->Detach();
    }
    for (int i = 0; i < this->jointArray.Size(); i++)
    {
        if (this->jointArray[i]->IsAttached())
        {
            this->jointArray[i]->Detach();
        }
    }
    for (int i = 0; i < this->shapeArray.Size(); i++)
    {
        if (this->shapeArray[i]->IsAttached())
        {
            this->shapeArray[i]->Detach();
        }
    }
    this->isAttached = false;
}

void Composite::SetTransform(const matrix44& m)
{
    this->transform = m;
    // Remembered until the next OnFrameAfter. A set made before OnFrameBefore is already in the
    // saved transform, so comparing the two matrices alone would miss it.
    this->transformWasSet = true;
    if (this->IsAttached())
    {
        for (int i = 0; i < this->bodyArray.Size(); i++)
        {
            RigidBody* body = this->bodyArray[i];
            // Placement starts from the initial transform, not the current one, so bodies that the
            // simulation has moved against each other return to their original arrangement.
            body->SetTransform(body->GetInitialTransform() * m);
        }
        for (int i = 0; i < this->jointArray.Size(); i++)
        {
            if (this->jointArray[i]->IsAttached())
            {
                this->jointArray[i]->UpdateTransform(m);
            }
        }
        for (int i = 0; i < this->shapeArray.Size(); i++)
        {
            this->shapeArray[i]->SetTransform(m);
        }
    }
}

void Composite::SetEnabled(bool b)
{
    for (int i = 0; i < this->bodyArray.Size(); i++)
    {
        this->bodyArray[i]->SetEnabled(b);
    }
}

bool Composite::IsEnabled() const
{
    if (0 == this->bodyArray.Size())
    {
        return true;
    }
    // The master answers for the whole group; other bodies may be in a different state.
    return this->GetMasterBody()->IsEnabled();
}

void Composite::ResetForces()
{
    for (int i = 0; i < this->bodyArray.Size(); i++)
    {
        this->bodyArray[i]->ResetForces();
    }
}

//------------------------------------------------------------------------------
void Composite::OnStepBefore()
{
    if (this->IsAttached())
    {
        for (int i = 0; i < this->bodyArray.Size(); i++)
        {
            this->bodyArray[i]->OnStepBefore();
        }
    }
}

void Composite::OnStepAfter()
{
    if (!this->IsAttached())
    {
        return;
    }
    for (int i = 0; i < this->bodyArray.Size(); i++)
    {
        this->bodyArray[i]->OnStepAfter();
    }
    RigidBody* master = this->GetMasterBody();
    if (master)
    {
        // Undoes the placement done in Attach, where a body sits at initial * transform. With
        // translations only: initial x = 1 and composite x = 10 put the master at 11; if a step
        // moves it to 13, the composite becomes -1 + 13 = 12.
        this->transform = master->GetInverseInitialTransform() * master->GetTransform();
    }
}

void Composite::OnFrameBefore()
{
    if (!this->IsAttached())
    {
        return;
    }
    this->frameBeginTransform = this->transform;
    this->transformChanged = false;
    for (int i = 0; i < this->bodyArray.Size(); i++)
    {
        this->bodyArray[i]->OnFrameBefore();
    }
}

void Composite::OnFrameAfter()
{
    if (this->IsAttached())
    {
        for (int i = 0; i < this->bodyArray.Size(); i++)
        {
            this->bodyArray[i]->OnFrameAfter();
            // An enabled body counts as a change even when it moved less than the tolerance, so
            // slow drift is still reported. The matrix comparison below decides for frames that
            // end with every body disabled, such as one in which the master moved and then came to
            // rest.
            if (this->bodyArray[i]->IsEnabled())
            {
                this->transformChanged = true;
            }
        }
        if (!this->transformChanged)
        {
            this->transformChanged = this->transformWasSet || RowsDiffer(this->frameBeginTransform, this->transform);
        }
    }
    // Cleared outside the attached test, so a transform set while detached is not reported in a
    // later frame.
    this->transformWasSet = false;
}

void Composite::RenderDebug()
{
    for (int i = 0; i < this->bodyArray.Size(); i++)
    {
        this->bodyArray[i]->RenderDebug();
    }
    for (int i = 0; i < this->jointArray.Size(); i++)
    {
        this->jointArray[i]->RenderDebug();
    }
    // Static shapes already received the composite's transform from Attach or SetTransform, so
    // none is handed over here.
    const matrix44 identity;
    for (int i = 0; i < this->shapeArray.Size(); i++)
    {
        this->shapeArray[i]->RenderDebug(identity);
    }
}
}
