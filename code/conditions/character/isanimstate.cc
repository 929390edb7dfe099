/*
 * Asks a being for the name of its running animation and compares it with the wanted name. The
 * being is either looked up by name at each evaluation or is the entity already set on the
 * condition. The query goes out as a message that also carries the answer back.
 */
#include "conditions/character/isanimstate.h"

#include "attr/frameworkattributes.h"
#include "kernel/zassert.h"
#include "managers/entitymanager.h"
#include "message/gfxgetactiveanimation.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Conditions::IsAnimState, "Conditions::IsAnimState", Conditions::Condition);

namespace Conditions
{
//------------------------------------------------------------------------------
IsAnimState::IsAnimState() :
    overlay(false)
{
}

IsAnimState::~IsAnimState()
{
}

//------------------------------------------------------------------------------
void IsAnimState::ParseArgs(const Util::CmdLineArgs& args)
{
    // Arguments that are absent leave their fields as they were, so a second parse changes only
    // what it names.
    if (args.HasArg("who"))
    {
        this->who = args.GetStringArg("who");
    }
    if (args.HasArg("state"))
    {
        this->stateName = args.GetStringArg("state");
    }
    if (args.HasArg("overlay"))
    {
        this->overlay = args.GetBoolArg("overlay");
    }
}

//------------------------------------------------------------------------------
bool IsAnimState::Evaluate()
{
    if (this->who.IsValid())
    {
        Game::Entity* found = Managers::EntityManager::Instance()->FindLiveEntityByName(this->who);
        if (0 == found)
        {
            return false;
        }
        // The entity found stays set on the condition after the call. An unknown name has already
        // returned false above, before the assertions below are reached.
        this->SetEntity(found);
    }
    z_assert(this->GetEntity() != 0);
    z_assert(!this->stateName.IsEmpty());
    Ptr<Game::Entity> being = this->GetEntity();
    Ptr<Message::GfxGetActiveAnimation> ask = Message::GfxGetActiveAnimation::Create();
    // The message asks for the base animation when this is true, hence the inversion of overlay.
    ask->SetBase(!this->overlay);
    being->HandleMessage(ask);
    return ask->GetAnimation() == this->stateName;
}

//------------------------------------------------------------------------------
void IsAnimState::Write(Story::ActionReader& reader)
{
    Condition::Write(reader);
    reader.WriteString(this->who);
    reader.WriteString(this->stateName);
    reader.WriteBool(this->overlay);
}

void IsAnimState::Read(Story::ActionReader& reader)
{
    // Reads in the order Write uses: base part, who, state name, overlay.
    Condition::Read(reader);
    this->who = reader.ReadString();
    this->stateName = reader.ReadString();
    this->overlay = reader.ReadBool();
}
}
