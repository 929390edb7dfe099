/*
 * Finds an entity by name and sends itself to it, carrying the status for the receiver to read.
 * The name is kept as text and looked up on each Execute, so it must be set by ParseArgs, Read or
 * SetEntityName first.
 */
#include "actions/interaction/activatehotspotforentity.h"

#include "actions/interaction/namedentitylookup.h"
#include "kernel/zassert.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::ActivateHotspotForEntity, "Actions::ActivateHotspotForEntity",
                           Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::ActivateHotspotForEntity);

namespace Actions
{
//------------------------------------------------------------------------------
ActivateHotspotForEntity::ActivateHotspotForEntity() :
    status(false)
{
}

ActivateHotspotForEntity::~ActivateHotspotForEntity()
{
}

//------------------------------------------------------------------------------
void ActivateHotspotForEntity::ParseArgs(const Util::CmdLineArgs& args)
{
    // An absent argument means true, while the constructor starts with false. An action built in
    // code therefore hides the hotspot unless SetStatus is called.
    this->status = args.HasArg("status") ? args.GetBoolArg("status") : true;
    z_assert2(args.HasArg("entity"), "ActivateHotspotForEntity needs the argument \"entity\"");
    this->SetEntityName(args.GetStringArg("entity"));
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void ActivateHotspotForEntity::Execute()
{
    Game::Entity* found = FindFirstNamedEntity("ActivateHotspotForEntity", this->entityName);
    if (!found)
    {
        return;
    }
    // The entity must be set before the base's Execute, which delivers the action to it.
    this->SetEntity(found);
    VekAction::Execute();
}

//------------------------------------------------------------------------------
void ActivateHotspotForEntity::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteBool(this->status);
    reader.WriteString(this->entityName);
}

void ActivateHotspotForEntity::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    this->status = reader.ReadBool();
    // Assigned directly, because SetEntityName would assert on an empty name from a record.
    this->entityName = reader.ReadString();
}

//------------------------------------------------------------------------------
void ActivateHotspotForEntity::SetEntityName(const zString& s)
{
    z_assert(s.IsValid());
    this->entityName = s;
}
}
