/*
 * Sends a named entity to an entry point of a location by building a message and handing it to
 * that entity, which does the move in its own handling. The three names arrive either from command
 * arguments, through setters that assert on empty text, or from a saved stream, which fills the
 * fields directly. Because of that second path Execute tests for empty names itself before it
 * builds the message.
 */
#include "actions/location/transferentity.h"

#include "kernel/zassert.h"
#include "managers/entitymanager.h"
#include "msg/location/transfertolocation.h"
#include "story/actionreader.h"
#include "util/cmdlineargs.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::TransferEntity, "Actions::TransferEntity", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::TransferEntity);

namespace Actions
{
//------------------------------------------------------------------------------
TransferEntity::TransferEntity()
{
}

TransferEntity::~TransferEntity()
{
}

//------------------------------------------------------------------------------
void TransferEntity::ParseArgs(const Util::CmdLineArgs& args)
{
    this->SetEntityName(args.GetStringArg("entityName"));
    this->SetLocationName(args.GetStringArg("locationName"));
    this->SetEntryPointName(args.GetStringArg("entryPointName"));
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void TransferEntity::Execute()
{
    if (this->entityName.IsEmpty())
    {
        return;
    }
    // This lookup runs before the location and entry names are tested, so the entity has to be
    // live even when one of those is empty and the call ends just below.
    Ptr<Game::Entity> entity = Managers::EntityManager::Instance()->GetEntityByName(this->entityName, true);
    if (this->locationName.IsEmpty() || this->entryPointName.IsEmpty())
    {
        return;
    }
    Ptr<Message::TransferToLocation> transfer = Message::TransferToLocation::Create();
    transfer->locationName = this->locationName;
    // The field entryPointName travels under the name entryName in the message.
    transfer->entryName = this->entryPointName;
    entity->HandleMessage(transfer);
}

//------------------------------------------------------------------------------
void TransferEntity::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteString(this->entityName);
    reader.WriteString(this->locationName);
    reader.WriteString(this->entryPointName);
}

void TransferEntity::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    // Keep the order used in Write: entity, location, entry point. All three are plain strings, so
    // swapping two reads would put a name in the wrong field.
    this->entityName = reader.ReadString();
    this->locationName = reader.ReadString();
    this->entryPointName = reader.ReadString();
}

//------------------------------------------------------------------------------
void TransferEntity::SetEntityName(const zString& entity)
{
    z_assert(entity.IsValid());
    this->entityName = entity;
}

void TransferEntity::SetLocationName(const zString& location)
{
    z_assert(location.IsValid());
    this->locationName = location;
}

void TransferEntity::SetEntryPointName(const zString& entry)
{
    z_assert(entry.IsValid());
    this->entryPointName = entry;
}
}
