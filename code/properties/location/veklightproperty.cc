/*
 * Switches a light by story action and picks its state at the start. OnActivate derives the Name
 * from the entity's id, and OnStart reads that Name the first time to choose on or off; later
 * starts follow Active instead. Both OnStart and Actions::SetActive go through Switch, which keeps
 * the graphics light and the Active attribute in step.
 */
#include "properties/location/veklightproperty.h"

#include <cstring>

#include "actions/trigger/setactive.h"
#include "attr/frameworkattributes.h"
#include "graphics/lightentity.h"
#include "kernel/zlog.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::VekLightProperty, "Properties::VekLightProperty", Properties::LightProperty);

namespace Attr
{
const BoolAttributeDefinition FirstRun("FirstRun", ReadOnly, false);
}

namespace
{
// the prefix of the lights that are on when a game starts
const char* const OnAtFirstStart = "first_";
}

namespace Properties
{
//------------------------------------------------------------------------------
VekLightProperty::VekLightProperty()
{
}

VekLightProperty::~VekLightProperty()
{
}

//------------------------------------------------------------------------------
void VekLightProperty::SetupAcceptedMessages()
{
    this->RegisterMessage(Actions::SetActive::Id);
    LightProperty::SetupAcceptedMessages();
}

void VekLightProperty::HandleMessage(Message::Msg* msg)
{
    if (0 == msg)
    {
        LogPrintf("Properties::VekLightProperty: a null message; dropped\n");
        return;
    }
    if (msg->CheckId(Actions::SetActive::Id))
    {
        this->Switch(static_cast<Actions::SetActive*>(msg)->GetStatus());
        return;
    }
    LightProperty::HandleMessage(msg);
}

void VekLightProperty::SetupDefaultAttributes()
{
    LightProperty::SetupDefaultAttributes();
    Game::Entity* entity = this->GetEntity();
    entity->AddAttr(Attr::Name);
    entity->AddAttr(Attr::Active);
    entity->AddAttr(Attr::FirstRun);
}

//------------------------------------------------------------------------------
zString VekLightProperty::NameFromId(const zString& id)
{
    const zArray<zString> pieces = id.Tokenize("|");
    // The last piece is the name: "level|first_lamp" gives "first_lamp", and an id without a bar
    // is returned whole.
    return pieces.IsEmpty() ? zString() : pieces.Back();
}

bool VekLightProperty::IsOnAtFirstStart(const zString& name)
{
    // Compares just the prefix's six characters, with case: "first_lamp" matches, "First_lamp" and
    // "first" do not.
    return 0 == strncmp(name.Get(), OnAtFirstStart, strlen(OnAtFirstStart));
}

void VekLightProperty::OnActivate()
{
    LightProperty::OnActivate();
    Game::Entity* entity = this->GetEntity();
    if (entity->HasAttr(Attr::ID_) && entity->HasAttr(Attr::Name))
    {
        const zString name = NameFromId(entity->GetString(Attr::ID_));
        // An id that yields no name leaves the existing Name alone.
        if (name.IsValid())
        {
            entity->SetString(Attr::Name, name);
        }
    }
}

//------------------------------------------------------------------------------
void VekLightProperty::Switch(bool on)
{
    // Without a light entity the status is still written to Active, where a later OnStart can pick
    // it up.
    if (this->GetLightEntity())
    {
        this->GetLightEntity()->SetActiveFlag(on);
    }
    if (this->GetEntity()->HasAttr(Attr::Active))
    {
        this->GetEntity()->SetBool(Attr::Active, on);
    }
}

void VekLightProperty::OnStart()
{
    LightProperty::OnStart();
    Game::Entity* entity = this->GetEntity();
    if (!entity->HasAttr(Attr::Name) || !entity->HasAttr(Attr::FirstRun))
    {
        return;
    }
    // True means the first start has already happened, so the stored Active decides; a missing
    // Active counts as off.
    if (entity->GetBool(Attr::FirstRun))
    {
        this->Switch(entity->HasAttr(Attr::Active) && entity->GetBool(Attr::Active));
        return;
    }
    const zString& name = entity->GetString(Attr::Name);
    this->Switch(IsOnAtFirstStart(name));
    // Set last, so the name prefix is used once and does not override what story actions switched
    // since.
    entity->SetBool(Attr::FirstRun, true);
}
}
