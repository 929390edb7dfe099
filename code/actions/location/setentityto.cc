/*
 * Moves an entity to a marker by sending it a transfer message. Execute resolves the entity and
 * the marker by name, checks that the marker has a position to offer, and leaves the move itself
 * to the entity. An action without an entity name works on the entity it was given.
 */
#include "actions/location/setentityto.h"

#include "attr/frameworkattributes.h"
#include "kernel/zassert.h"
#include "managers/entitymanager.h"
#include "msg/location/transfertomarker.h"
#include "story/actionreader.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::SetEntityTo, "Actions::SetEntityTo", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::SetEntityTo);

namespace Actions
{
//------------------------------------------------------------------------------
SetEntityTo::SetEntityTo()
{
}

SetEntityTo::~SetEntityTo()
{
}

//------------------------------------------------------------------------------
void SetEntityTo::ParseArgs(const Util::CmdLineArgs& args)
{
    // The setters reject empty names, so a command text with an empty value is stopped while it is
    // parsed.
    this->SetEntityName(args.GetStringArg("entity"));
    this->SetMarkerName(args.GetStringArg("marker"));
    VekAction::ParseArgs(args);
}

void SetEntityTo::AssertValid()
{
    z_assert2(this->HasEntity() || this->GetEntityName().IsValid(),
              "this->entity.isvalid() || this->GetEntityName().IsValid()");
    z_assert(this->GetMarkerName().IsValid());
}

//------------------------------------------------------------------------------
//  Not sent through the entity's messages: the marker transfer goes to the
//  entity itself, whose transferable property moves it.
//------------------------------------------------------------------------------
void SetEntityTo::Execute()
{
    Managers::EntityManager* entities = Managers::EntityManager::Instance();
    if (this->entityName.IsValid())
    {
        // A name takes precedence: it replaces an entity that was set before.
        this->SetEntity(entities->GetEntityByName(this->entityName, false));
    }
    // Runs after the entity lookup but before the marker lookup, so an empty marker name never
    // reaches the entity manager.
    this->AssertValid();
    Ptr<Game::Entity> marker = entities->GetEntityByName(this->markerName, false);
    if (!marker->HasAttr(Attr::Transform))
    {
        return;
    }
    // Entity and marker are both held by references, because their names are still read for the
    // console after the message has been handled.
    Ptr<Game::Entity> entity = this->GetEntity();
    Ptr<Message::TransferToMarker> transfer = Message::TransferToMarker::Create();
    transfer->marker = marker;
    entity->HandleMessage(transfer);
    if (UI::Console::HasInstance())
    {
        // Printed from the attribute, since entityName is empty when the action's own entity was
        // moved.
        UI::Console::Instance()->Printf("Set Entity=%s To Marker=%s", entity->GetString(Attr::Name).Get(),
                                        marker->GetString(Attr::Name).Get());
    }
}

//------------------------------------------------------------------------------
void SetEntityTo::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteString(this->entityName);
    reader.WriteString(this->markerName);
}

void SetEntityTo::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    // Assigned without SetEntityName: an action that used its own entity saved an empty name,
    // which the setter would reject.
    this->entityName = reader.ReadString();
    this->markerName = reader.ReadString();
}

//------------------------------------------------------------------------------
void SetEntityTo::SetEntityName(const zString& name)
{
    z_assert(name.IsValid());
    this->entityName = name;
}

void SetEntityTo::SetMarkerName(const zString& name)
{
    z_assert(name.IsValid());
    this->markerName = name;
}
}
