/*
 * Sends a being along a named path by handing the action to the being's entity, whose properties
 * receive it as a message. ParseArgs or Read fills the two names, which Execute checks and uses.
 * Unlike the base, Execute finds its receiver by name on each run and does not use the entity
 * stored in the action.
 */
#include "actions/walkpath.h"

#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "story/actionreader.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::WalkPath, "Actions::WalkPath", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::WalkPath);

namespace Actions
{
//------------------------------------------------------------------------------
WalkPath::WalkPath()
{
}

WalkPath::~WalkPath()
{
}

//------------------------------------------------------------------------------
void WalkPath::ParseArgs(const Util::CmdLineArgs& args)
{
    // Both arguments are required, as neither is guarded by HasArg. The base's ParseArgs is not
    // called, so "executeafter" and "track" are not read for this action.
    this->being = args.GetStringArg("being");
    this->path = args.GetStringArg("path");
}

//------------------------------------------------------------------------------
void WalkPath::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    WriteLaterFieldsMark(reader);
    reader.WriteString(this->being);
    reader.WriteString(this->path);
}

void WalkPath::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    // A record without the mark ends after the framework part; reading two strings regardless
    // would take tokens that belong to what follows.
    if (ReadLaterFieldsMark(reader))
    {
        this->being = reader.ReadString();
        this->path = reader.ReadString();
    }
}

void WalkPath::AssertValid()
{
    z_assert(this->being.IsValid());
    z_assert(!this->path.IsEmpty());
}

//------------------------------------------------------------------------------
void WalkPath::Execute()
{
    // The base's Execute is not called, so the check it would make has to be made here.
    this->AssertValid();
    Ptr<Game::Entity> beingEntity = FindLiveEntityByName(this->being);
    if (!beingEntity.isvalid())
    {
        // The lookup was given no asker and logs nothing itself, so this line is the trace of a
        // missing being.
        LogPrintf("Actions::WalkPath: no live entity named '%s'; the path '%s' is not walked\n", this->being.Get(),
                  this->path.Get());
        return;
    }
    beingEntity->HandleMessage(this);
    UI::Console::Instance()->Printf("WalkPath being=%s path=%s", this->being.Get(), this->path.Get());
}

//------------------------------------------------------------------------------
void WalkPath::SetBeing(const zString& s)
{
    z_assert(s.IsValid());
    this->being = s;
}

void WalkPath::SetPath(const zString& s)
{
    z_assert(s.IsValid());
    this->path = s;
}
}
