/*
 * Defines the MoveStartBlending attribute and the action that writes it. Execute looks up the
 * being by name, or uses the entity given beforehand, and sets the attribute directly, without
 * sending a message. The status comes from the arguments, the setter or a save, and starts as
 * false.
 */
#include "actions/character/setmoveblendingstate.h"

#include "attr/frameworkattributes.h"
#include "kernel/zassert.h"
#include "story/actionreader.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::SetMoveBlendingState, "Actions::SetMoveBlendingState", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::SetMoveBlendingState);

namespace Attr
{
// The extern declaration in the header gives this const external linkage; without it the constant
// would be private to this source file.
const BoolAttributeDefinition MoveStartBlending("MoveStartBlending", ReadOnly, false);
}

namespace Actions
{
//------------------------------------------------------------------------------
SetMoveBlendingState::SetMoveBlendingState() :
    status(false)
{
}

SetMoveBlendingState::~SetMoveBlendingState()
{
}

//------------------------------------------------------------------------------
void SetMoveBlendingState::ParseArgs(const Util::CmdLineArgs& args)
{
    if (args.HasArg("who"))
    {
        this->who = args.GetStringArg("who");
    }
    this->status = args.GetBoolArg("status");
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
//  Unlike the other being actions it says in the log when its name finds
//  nobody or is not unique: designers switch the blending of one being.
//------------------------------------------------------------------------------
void SetMoveBlendingState::Execute()
{
    if (this->who.IsValid())
    {
        Game::Entity* found = FindLiveEntityByName(this->who, "SetMoveBlendingState");
        if (0 == found)
        {
            return;
        }
        this->SetEntity(found);
    }
    // Without a name the action's entity must already be set, since it is used from here on.
    Game::Entity* being = this->GetEntity();
    // A being without the attribute is not given one, but the console line below is still printed.
    if (being->HasAttr(Attr::MoveStartBlending))
    {
        being->SetBool(Attr::MoveStartBlending, this->status);
    }
    // Shows the name the action was given, so who is blank when it ran on an entity alone.
    UI::Console::Instance()->Printf("The move blending of who=%s is set to status=%d", this->who.Get(),
                                    int(this->status));
}

//------------------------------------------------------------------------------
void SetMoveBlendingState::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteString(this->who);
    reader.WriteBool(this->status);
}

void SetMoveBlendingState::Read(Story::ActionReader& reader)
{
    // Same order as in Write: base, name, status.
    VekAction::Read(reader);
    this->who = reader.ReadString();
    this->status = reader.ReadBool();
}

//------------------------------------------------------------------------------
void SetMoveBlendingState::SetWho(const zString& s)
{
    z_assert(s.IsValid());
    this->who = s;
}
}
