/*
 * Finds a light item by name and sends this action to it as a message. The names start as a
 * placeholder that passes the checks, ParseArgs overwrites those that the text gives, and Execute
 * makes the item the action's entity before sending. The receiver can read the joint, the
 * character and the switch through the getters.
 */
#include "actions/character/activatecharlight.h"

#include "kernel/zassert.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::ActivateCharLight, "Actions::ActivateCharLight", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::ActivateCharLight);

namespace Actions
{
// Not empty, so an action whose text gives no names still passes AssertValid; an empty default
// would fail there.
const char* const ActivateCharLight::NotSet = "notSet";

//------------------------------------------------------------------------------
ActivateCharLight::ActivateCharLight() :
    joint(NotSet),
    torch(NotSet),
    attachTo(NotSet),
    activate(true)
{
}

ActivateCharLight::~ActivateCharLight()
{
}

//------------------------------------------------------------------------------
void ActivateCharLight::ParseArgs(const Util::CmdLineArgs& args)
{
    // Each argument is asked for with HasArg so that an absent one keeps the constructor's value:
    // names stay "notSet" and activate stays true.
    if (args.HasArg("lightItem"))
    {
        this->torch = args.GetStringArg("lightItem");
    }
    if (args.HasArg("hardpoint"))
    {
        this->joint = args.GetStringArg("hardpoint");
    }
    if (args.HasArg("attachTo"))
    {
        this->attachTo = args.GetStringArg("attachTo");
    }
    if (args.HasArg("activate"))
    {
        this->activate = args.GetBoolArg("activate");
    }
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void ActivateCharLight::AssertValid()
{
    z_assert(this->attachTo.IsValid());
    z_assert(this->torch.IsValid());
    z_assert(this->joint.IsValid());
}

//------------------------------------------------------------------------------
//  The light item is held here: its properties may remove the entity.
//------------------------------------------------------------------------------
void ActivateCharLight::Execute()
{
    this->AssertValid();
    if (this->torch.IsValid() && !this->TakeLiveEntityByName(this->torch))
    {
        return;
    }
    z_assert(this->HasEntity());
    Ptr<Game::Entity> light = this->GetEntity();
    light->HandleMessage(this);
}

//------------------------------------------------------------------------------
void ActivateCharLight::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    // Torch before joint, although the class declares joint first: Read follows this order, not
    // that of the fields.
    reader.WriteString(this->torch);
    reader.WriteString(this->joint);
    reader.WriteString(this->attachTo);
    reader.WriteBool(this->activate);
}

void ActivateCharLight::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    this->torch = reader.ReadString();
    this->joint = reader.ReadString();
    this->attachTo = reader.ReadString();
    this->activate = reader.ReadBool();
}

//------------------------------------------------------------------------------
void ActivateCharLight::SetTorch(const zString& t)
{
    // Catches an empty name where it is set rather than later in Execute.
    z_assert(t.IsValid());
    this->torch = t;
}
}
