/*
 * Keeps a set of graphics entities for each state name and holds the active state's set in the
 * graphics level. Activation builds the sets from the resource and the entity's state body, then
 * enters the first state through SwitchActiveState, the same path a later
 * InternalSwitchActiveState message takes. Messages change which state is active, where its set
 * stands and whether it is shown; the sets, the active name and the hidden flag carry this from
 * call to call. Without states the active name stays empty and the handlers have no graphics
 * entities to work on.
 */
#include "properties/stategraphicsproperty.h"

#include "attr/frameworkattributes.h"
#include "game/entity.h"
#include "graphics/entity.h"
#include "graphics/level.h"
#include "graphics/serverlink.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "message/gfxgetgraphicsentities.h"
#include "message/gfxsetvisible.h"
#include "message/internalswitchactivestate.h"
#include "message/updatetransform.h"
#include "physics/stateentity.h"
#include "properties/abstractphysicsproperty.h"
#include "properties/entitylogname.h"
#include "properties/graphicsproperty.h"
#include "util/physicsgfxutil.h"

// the type record's parent is GraphicsProperty, so that a search for graphics properties finds it
FOUNDATION_IMPLEMENT_CLASS(Properties::StateGraphicsProperty, "Properties::StateGraphicsProperty",
                           Properties::GraphicsProperty);

namespace Properties
{
namespace
{
Graphics::Level* CurrentGraphicsLevel()
{
    Graphics::Level* level = Graphics::ServerLink::GetLevel();
    z_assert(0 != level);
    return level;
}

// the entity's state body when its physics property is enabled and has one, else null
Physics::StateEntity* FindStateBody(const Game::Entity* entity)
{
    Physics::Entity* body = AbstractPhysicsProperty::FindBody(entity);
    if (0 == body)
    {
        return 0;
    }
    // The cast below is unchecked, so this assertion is what catches a body of another kind, such
    // as one made by a plain physics property on the same entity.
    z_assert(body->IsA(Physics::StateEntity::RTTI));
    return static_cast<Physics::StateEntity*>(body);
}
}

//------------------------------------------------------------------------------
StateGraphicsProperty::StateGraphicsProperty() :
    hidden(false)
{
}

//------------------------------------------------------------------------------
StateGraphicsProperty::~StateGraphicsProperty()
{
    z_assert(this->states.Size() == 0);
}

//------------------------------------------------------------------------------
void StateGraphicsProperty::SetupAcceptedMessages()
{
    this->RegisterMessage(Message::InternalSwitchActiveState::Id);
    this->RegisterMessage(Message::UpdateTransform::Id);
    this->RegisterMessage(Message::GfxSetVisible::Id);
    this->RegisterMessage(Message::GfxGetGraphicsEntities::Id);
    AbstractGraphicsProperty::SetupAcceptedMessages();
}

//------------------------------------------------------------------------------
void StateGraphicsProperty::HandleMessage(Message::Msg* msg)
{
    z_assert(0 != msg);
    if (msg->CheckId(Message::InternalSwitchActiveState::Id))
    {
        this->SwitchActiveState(static_cast<Message::InternalSwitchActiveState*>(msg)->GetStateName());
    }
    else if (msg->CheckId(Message::UpdateTransform::Id))
    {
        this->UpdateStateTransforms();
    }
    else if (msg->CheckId(Message::GfxSetVisible::Id))
    {
        this->SetVisible(static_cast<Message::GfxSetVisible*>(msg)->GetVisible());
    }
    else if (msg->CheckId(Message::GfxGetGraphicsEntities::Id))
    {
        // The sets of all states are joined, not just the active one: sets of 2, 3 and 2 graphics
        // entities give an answer of 7. Without states the answer is an empty array.
        zArray<Ptr<Graphics::Entity>> all;
        for (int i = 0; i < this->states.Size(); i++)
        {
            all.AppendArray(this->states.ValueAtIndex(i));
        }
        static_cast<Message::GfxGetGraphicsEntities*>(msg)->SetEntities(all);
    }
    else
    {
        AbstractGraphicsProperty::HandleMessage(msg);
    }
}

//------------------------------------------------------------------------------
void StateGraphicsProperty::SetupDefaultAttributes()
{
    AbstractGraphicsProperty::SetupDefaultAttributes();
    this->GetEntity()->AddAttr(Attr::Graphics);
}

//------------------------------------------------------------------------------
void StateGraphicsProperty::OnActivate()
{
    AbstractGraphicsProperty::OnActivate();
    this->SetupGraphicsEntity();
}

//------------------------------------------------------------------------------
void StateGraphicsProperty::OnDeactivate()
{
    for (int stateIndex = 0; stateIndex < this->states.Size(); stateIndex++)
    {
        const zArray<Ptr<Graphics::Entity>>& graphicsEntities = this->states.ValueAtIndex(stateIndex);
        for (int i = 0; i < graphicsEntities.Size(); i++)
        {
            // The loop visits every state, but a set that is not shown has no cell, so the test
            // lets one loop serve shown and unshown sets alike.
            if (0 != graphicsEntities[i]->GetCell())
            {
                CurrentGraphicsLevel()->RemoveEntity(graphicsEntities[i]);
            }
        }
    }
    // Cleared only after the loop, which needs the sets to find what is still in the level. The
    // destructor and the next SetupGraphicsEntity both assert that nothing is left.
    this->states.Clear();
    // A name left over would spoil the next activation: if it were "closed" and the first state
    // were "closed" again, SwitchActiveState would see no change and attach nothing.
    this->activeState.Delete();
    // Left true, this would make the next activation choose a state without attaching its set.
    this->hidden = false;
    AbstractGraphicsProperty::OnDeactivate();
}

//------------------------------------------------------------------------------
//  A gate whose composite is missing has no states to show: that is bad data
//  the level goes on without, not a reason to stop the program.
//------------------------------------------------------------------------------
void StateGraphicsProperty::SetupGraphicsEntity()
{
    z_assert(this->states.Size() == 0);
    const zString resource = this->GetGraphicsResource();
    Physics::StateEntity* stateBody = FindStateBody(this->GetEntity());
    if (resource.IsEmpty() || (0 == stateBody))
    {
        // When both the resource and the body are missing, only the missing resource is named.
        LogPrintf("Properties::StateGraphicsProperty: entity '%s' has %s; it shows nothing\n",
                  EntityLogName(this->GetEntity()).Get(),
                  resource.IsEmpty() ? "no 'Graphics'" : "no state body (a state physics property before it)");
        return;
    }
    this->states = Util::StateGfxUtil::CreateGraphics(this->GetEntity(), resource, stateBody);
    z_assert(this->states.Size() > 0);
    // The active name is still empty here, so this call counts as a change: it attaches the first
    // set and places it at the body.
    this->SwitchActiveState(this->states.KeyAtIndex(0));
}

//------------------------------------------------------------------------------
void StateGraphicsProperty::SwitchActiveState(const zString& stateName)
{
    // This test also guards the lookup by name below. The active name needs no such test, as it is
    // assigned only after passing here and is deleted together with the sets.
    if (!this->states.Contains(stateName))
    {
        return;
    }
    // Asking for the state that is already active leaves the level alone but still places the set
    // again at the end.
    if (stateName != this->activeState)
    {
        if (this->activeState.IsValid())
        {
            const zArray<Ptr<Graphics::Entity>>& oldSet = this->states[this->activeState];
            for (int i = 0; i < oldSet.Size(); i++)
            {
                // While hidden, the old set has already been taken out by SetVisible, so there is
                // nothing to remove.
                if (oldSet[i]->IsActive())
                {
                    CurrentGraphicsLevel()->RemoveEntity(oldSet[i]);
                }
            }
            this->activeState.Delete();
        }
        if (stateName.IsValid())
        {
            // While hidden only the name moves on. Hide at "closed", switch to "open", then show:
            // SetVisible compares against "open" and attaches that set.
            if (!this->hidden)
            {
                const zArray<Ptr<Graphics::Entity>>& newSet = this->states[stateName];
                for (int i = 0; i < newSet.Size(); i++)
                {
                    if (!newSet[i]->IsActive())
                    {
                        CurrentGraphicsLevel()->AttachEntity(newSet[i]);
                    }
                }
            }
            this->activeState = stateName;
        }
    }
    // Must follow the assignment of the active name, which selects the set to place. The newly
    // shown set is thus moved at once and does not wait for the next UpdateTransform.
    this->UpdateStateTransforms();
}

//------------------------------------------------------------------------------
//  A state the body has no composite for keeps the place its node was given;
//  the one set of a resource without state nodes follows the body as any
//  physics entity's graphics do.
//------------------------------------------------------------------------------
void StateGraphicsProperty::UpdateStateTransforms()
{
    if (this->activeState.IsEmpty())
    {
        return;
    }
    // Looked up on every call and not kept, because the physics property may have been disabled,
    // or have lost its body, since the last one.
    Physics::StateEntity* stateBody = FindStateBody(this->GetEntity());
    if (0 == stateBody)
    {
        return;
    }
    // The body is asked first, so a body state that bears the default name is still placed by
    // SwitchState.
    if (stateBody->HasState(this->activeState))
    {
        Util::StateGfxUtil::SwitchState(this->activeState, stateBody, this->states);
    }
    else if (this->activeState == Util::StateGfxUtil::DefaultState)
    {
        Util::PhysicsGfxUtil::UpdateGraphicsTransforms(stateBody, this->states[this->activeState]);
    }
}

//------------------------------------------------------------------------------
void StateGraphicsProperty::SetVisible(bool visible)
{
    Graphics::Level* level = Graphics::ServerLink::GetLevel();
    z_assert(0 != level);
    // Remembered even when there are no sets, since SwitchActiveState reads it to decide whether
    // to attach.
    this->hidden = !visible;
    for (int stateIndex = 0; stateIndex < this->states.Size(); stateIndex++)
    {
        const bool active = (this->states.KeyAtIndex(stateIndex) == this->activeState);
        const zArray<Ptr<Graphics::Entity>>& graphicsEntities = this->states.ValueAtIndex(stateIndex);
        for (int i = 0; i < graphicsEntities.Size(); i++)
        {
            Graphics::Entity* graphicsEntity = graphicsEntities[i];
            // The flag is set on the sets of all states because SwitchActiveState attaches a set
            // without touching its flag; an inactive set left at false would keep that value when
            // its state came up.
            graphicsEntity->SetVisible(visible);
            // Testing IsActive in both branches means a repeated call with the same value neither
            // removes nor attaches anything twice.
            if (!visible && graphicsEntity->IsActive())
            {
                level->RemoveEntity(graphicsEntity);
            }
            else if (visible && active && !graphicsEntity->IsActive())
            {
                level->AttachEntity(graphicsEntity);
            }
        }
    }
}
}
