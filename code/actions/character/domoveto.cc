/*
 * Sends a person on a walk to a target entity. The base class supplies the names, their lookup and
 * their part of the save; this class adds how to walk and where the target stood. Execute fills in
 * the position before it sends the action as a message, so the handler finds everything in the
 * getters.
 */
#include "actions/character/domoveto.h"

#include "attr/frameworkattributes.h"
#include "kernel/zassert.h"
#include "story/actionreader.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::DoMoveTo, "Actions::DoMoveTo", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::DoMoveTo);

namespace Actions
{
//------------------------------------------------------------------------------
DoMoveTo::DoMoveTo() :
    follow(false),
    positionSet(false),
    dist(0.5f),
    fast(false)
{
}

DoMoveTo::~DoMoveTo()
{
}

//------------------------------------------------------------------------------
void DoMoveTo::ParseArgs(const Util::CmdLineArgs& args)
{
    // An argument left out keeps the constructor's value: no following, not fast, a distance of
    // 0.5.
    if (args.HasArg("follow"))
    {
        this->follow = args.GetBoolArg("follow");
    }
    if (args.HasArg("fast"))
    {
        this->fast = args.GetBoolArg("fast");
    }
    if (args.HasArg("dist"))
    {
        this->dist = args.GetFloatArg("dist");
    }
    WhoTargetAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void DoMoveTo::Write(Story::ActionReader& reader)
{
    WhoTargetAction::Write(reader);
    // The mark announces the three fields after it. Read takes them only when it finds the mark;
    // otherwise the values stay as they were.
    WriteLaterFieldsMark(reader);
    reader.WriteBool(this->follow);
    reader.WriteBool(this->fast);
    reader.WriteFloat(this->dist);
}

void DoMoveTo::Read(Story::ActionReader& reader)
{
    WhoTargetAction::Read(reader);
    // The position and its flag are not in the save, because Execute takes them from the target
    // when it runs.
    if (ReadLaterFieldsMark(reader))
    {
        this->follow = reader.ReadBool();
        this->fast = reader.ReadBool();
        this->dist = reader.ReadFloat();
    }
}

//------------------------------------------------------------------------------
//  Person and target are held here: the behaviour property may remove either.
//------------------------------------------------------------------------------
void DoMoveTo::Execute()
{
    if (!this->ResolveWhoAndTarget())
    {
        return;
    }
    Ptr<Game::Entity> being = this->GetEntity();
    Ptr<Game::Entity> goal = this->targetEntity;
    if (!this->follow)
    {
        // The position is copied once: a target at (3, 0, 5) now that later moves to (9, 0, 5)
        // leaves the goal at (3, 0, 5). With follow set the flag is not raised here, and the
        // handler has to go by the target itself.
        this->position = goal->GetMatrix44(Attr::Transform).translation();
        this->positionSet = true;
    }
    being->HandleMessage(this);
    UI::Console::Instance()->Printf("The Move of who=%s to=%s was initiated.", being->GetString(Attr::Name).Get(),
                                    goal->GetString(Attr::Name).Get());
}
}
