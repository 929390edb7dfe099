/*
 * Compares the entities in a volume with those of the previous test and runs story commands for
 * the differences. Read fills the lists and the volume and must come before Test; each Test then
 * leaves its passing entities in "inside" as the basis for the next one. Since Test still writes
 * to this object after the actions ran, the caller must keep the owning trigger alive until it
 * returns.
 */
#include "properties/trigger/arealists.h"

#include "actions/trigger/settriggeractive.h"
#include "attr/frameworkattributes.h"
#include "game/entityattrs.h"
#include "story/action.h"
#include "story/commandtext.h"

namespace Attr
{
const StringAttributeDefinition EnterActions("EnterActions", ReadOnly, zString());
const StringAttributeDefinition InsideActions("InsideActions", ReadOnly, zString());
const StringAttributeDefinition LeaveActions("LeaveActions", ReadOnly, zString());
}

namespace Properties
{
//------------------------------------------------------------------------------
AreaLists::AreaLists() :
    found(0)
{
}

AreaLists::~AreaLists()
{
}

//------------------------------------------------------------------------------
bool AreaLists::Read(Game::Entity* entity, const char* owner)
{
    this->enterActions = EntityAttrs::ListOf(entity, Attr::EnterActions);
    this->insideActions = EntityAttrs::ListOf(entity, Attr::InsideActions);
    this->leaveActions = EntityAttrs::ListOf(entity, Attr::LeaveActions);
    // The result speaks for the volume alone; the three lists have been replaced even when it is
    // false.
    return this->volume.Read(entity, owner);
}

void AreaLists::ForgetInside()
{
    // No leave list runs for the entities dropped here.
    this->inside.Clear();
}

//------------------------------------------------------------------------------
void AreaLists::DrawDebug(const Game::Entity* entity, bool inOnPhase) const
{
    if (!entity->HasAttr(Attr::TriggerActive))
    {
        return;
    }
    this->volume.DrawDebug(entity->GetMatrix44(Attr::Transform), entity->GetBool(Attr::TriggerActive) && inOnPhase);
}

bool AreaLists::Contains(const zArray<Ptr<Game::Entity>>& entities, Game::Entity* entity)
{
    for (int i = 0; i < entities.Size(); i++)
    {
        // Compares object identity, not names or ids.
        if (entities[i].get_unsafe() == entity)
        {
            return true;
        }
    }
    return false;
}

//------------------------------------------------------------------------------
//  The lists may end entities and the trigger itself: everything the test
//  works on is held in its own arrays until it is done.
//------------------------------------------------------------------------------
bool AreaLists::Test(const matrix44& transform)
{
    const zArray<Ptr<Game::Entity>> results = this->volume.Query(transform, false);
    this->found = results.Size();
    zArray<Ptr<Game::Entity>> entered;
    zArray<Ptr<Game::Entity>> stayed;
    zArray<Ptr<Game::Entity>> passing;
    for (int i = 0; i < results.Size(); i++)
    {
        if (!this->volume.Passes(results[i]))
        {
            continue;
        }
        passing.Append(results[i]);
        if (Contains(this->inside, results[i]))
        {
            stayed.Append(results[i]);
        }
        else
        {
            entered.Append(results[i]);
        }
    }
    zArray<Ptr<Game::Entity>> left;
    for (int i = 0; i < this->inside.Size(); i++)
    {
        // Leaving is judged against everything found, not against "passing". With A, B and C
        // inside and a query that finds B, C and D, where C no longer passes the filter, D
        // entered, B stayed and A left; C runs no list, and "inside" becomes B and D.
        if (!Contains(results, this->inside[i]))
        {
            left.Append(this->inside[i]);
        }
    }
    const zArray<zString> enter = this->enterActions;
    const zArray<zString> stay = this->insideActions;
    const zArray<zString> leave = this->leaveActions;
    bool fired = Run(enter, entered);
    // Run stands left of the "||" so that it is called even when an earlier list has fired; the
    // other way round, the inside and leave lists would be skipped.
    fired = Run(stay, stayed) || fired;
    fired = Run(leave, left) || fired;
    // Replaced only after the three runs, so an action that asks for the inside entities still
    // sees those of the previous test.
    this->inside = passing;
    return fired;
}

//------------------------------------------------------------------------------
bool AreaLists::Run(const zArray<zString>& actions, const zArray<Ptr<Game::Entity>>& entities)
{
    for (int e = 0; e < entities.Size(); e++)
    {
        for (int i = 0; i < actions.Size(); i++)
        {
            if (Story::CommandText::IsBlankPiece(actions[i]))
            {
                continue;
            }
            // A new action is made for each entity, so an entity set on one never carries over to
            // the next. A text that yields no action is skipped and the rest of the list still
            // runs.
            Ptr<Actions::Action> action = Actions::Action::CreatePlayedAction(actions[i], "AreaLists");
            if (!action.isvalid())
            {
                continue;
            }
            if (!action->HasEntity())
            {
                action->SetEntity(entities[e]);
            }
            action->AssertValid();
            action->Execute();
        }
    }
    // Judged by the sizes alone: a list whose pieces were all skipped still counts as run.
    return (entities.Size() > 0) && (actions.Size() > 0);
}
}
