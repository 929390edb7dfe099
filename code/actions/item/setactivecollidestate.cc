/*
 * Switches the physics of one entity by handing it this action as a message; the receiver reads
 * the wanted state from the action. The target comes either from a name, looked up when the action
 * runs, or from an entity set in code. Both the name and the switch survive saving.
 */
#include "actions/item/setactivecollidestate.h"

#include "kernel/zassert.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::SetActiveCollideState, "Actions::SetActiveCollideState", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::SetActiveCollideState);

namespace Actions
{
//------------------------------------------------------------------------------
SetActiveCollideState::SetActiveCollideState() :
    collideActive(true)
{
}

SetActiveCollideState::~SetActiveCollideState()
{
}

//------------------------------------------------------------------------------
void SetActiveCollideState::ParseArgs(const Util::CmdLineArgs& args)
{
    this->entityName = args.GetStringArg("entity");
    this->collideActive = args.GetBoolArg("collideActive");
    VekAction::ParseArgs(args);
}

void SetActiveCollideState::AssertValid()
{
    // With a name the entity may still be unset at this point, since Execute looks it up only
    // afterwards.
    z_assert(this->entityName.IsValid() || this->entity.isvalid());
}

//------------------------------------------------------------------------------
//  The entity is held here: its properties may remove it.
//------------------------------------------------------------------------------
void SetActiveCollideState::Execute()
{
    this->AssertValid();
    // An empty name skips the lookup and keeps the entity given in code; a name that finds nobody
    // ends the action quietly.
    if (this->entityName.IsValid() && !this->TakeLiveEntityByName(this->entityName))
    {
        return;
    }
    z_assert(this->entity.isvalid());
    Ptr<Game::Entity> target = this->entity;
    target->HandleMessage(this);
}

//------------------------------------------------------------------------------
void SetActiveCollideState::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteString(this->entityName);
    reader.WriteBool(this->collideActive);
}

void SetActiveCollideState::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    this->entityName = reader.ReadString();
    // Same order as in Write: name first, then switch.
    this->collideActive = reader.ReadBool();
}
}
