/*
 * Turns two names into a person, kept as the action's entity, and a target entity. Names come from
 * ParseArgs, the setters or Read, while entities may also be given directly; ResolveWhoAndTarget
 * merges the two, and a name wins over a given entity. Write stores both as names, so a subclass
 * has to resolve them again after Read.
 */
#include "actions/character/whotargetaction.h"

#include "attr/frameworkattributes.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "story/actionreader.h"

namespace Actions
{
namespace
{
// the saved name of nobody
const char* const NoName = "NONE";
}

//------------------------------------------------------------------------------
WhoTargetAction::WhoTargetAction()
{
}

WhoTargetAction::~WhoTargetAction()
{
}

//------------------------------------------------------------------------------
void WhoTargetAction::ParseArgs(const Util::CmdLineArgs& args)
{
    // Both arguments are optional here, and an absent one leaves the earlier name in place.
    if (args.HasArg("target"))
    {
        this->target = args.GetStringArg("target");
    }
    if (args.HasArg("who"))
    {
        this->who = args.GetStringArg("who");
    }
    VekAction::ParseArgs(args);
}

void WhoTargetAction::SetWho(const zString& w)
{
    z_assert(w.IsValid());
    this->who = w;
}

//------------------------------------------------------------------------------
bool WhoTargetAction::ResolveWhoAndTarget()
{
    // An empty name skips the lookup and keeps the entity already given. The person is stored
    // before the target is looked up, so a false return can still leave the action's entity
    // changed.
    if (this->who.IsValid())
    {
        Game::Entity* found = FindLiveEntityByName(this->who);
        if (!found)
        {
            return false;
        }
        this->SetEntity(found);
    }
    if (this->target.IsValid())
    {
        Game::Entity* found = FindLiveEntityByName(this->target);
        if (!found)
        {
            return false;
        }
        this->targetEntity = found;
    }
    if (!this->HasEntity() || !this->targetEntity.isvalid())
    {
        // only a restored action without names gets here: story texts name both or give both
        LogPrintf("%s: no person or no target to act on; nothing done\n", this->GetRtti()->GetName().Get());
        return false;
    }
    return true;
}

//------------------------------------------------------------------------------
void WhoTargetAction::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    // Prefers the name to the entity, as ResolveWhoAndTarget does, so the restored action looks
    // for the same person.
    if (this->who.IsValid())
    {
        reader.WriteString(this->who);
    }
    else if (this->HasEntity())
    {
        reader.WriteString(EntityNameOf(this->GetEntity()));
    }
    else
    {
        reader.WriteString(NoName);
    }
    if (this->target.IsValid())
    {
        reader.WriteString(this->target);
    }
    else if (this->targetEntity.isvalid())
    {
        reader.WriteString(EntityNameOf(this->targetEntity));
    }
    else
    {
        reader.WriteString(NoName);
    }
}

void WhoTargetAction::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    this->who = reader.ReadString();
    this->target = reader.ReadString();
    // The marker turns back into an empty string, which skips the lookup: with who "NONE" and
    // target "gate", only "gate" is searched for.
    if (this->who == NoName)
    {
        this->who = zString();
    }
    if (this->target == NoName)
    {
        this->target = zString();
    }
}
}
