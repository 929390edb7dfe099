/*
 * Gives derived script actions a user and a target entity, read from the arguments by name and
 * carried through a save. Both start as empty entities rather than null, and loading puts an empty
 * entity where the save has none, so HasUser and HasTarget tell null from set, not empty from
 * real.
 */
#include "actions/script/scripthookaction.h"

#include "attr/frameworkattributes.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::ScriptHookAction, "Actions::ScriptHookAction", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::ScriptHookAction);

namespace Actions
{
namespace
{
// the entity by "Guid"; "none" for an empty one
void WriteHookEntity(Story::ActionReader& reader, Game::Entity* entity)
{
    // An entity without Attr::Guid has nothing to be found by on loading, so it is written like
    // null.
    reader.WriteEntity((entity && entity->HasAttr(Attr::Guid)) ? entity : nullptr);
}

Ptr<Game::Entity> ReadHookEntity(Story::ActionReader& reader)
{
    Ptr<Game::Entity> entity = reader.ReadEntity();
    // A null pointer set through SetUser therefore also comes back as an empty entity, and HasUser
    // is then true.
    return entity.isvalid() ? entity : Ptr<Game::Entity>(Game::Entity::Create());
}
}

//------------------------------------------------------------------------------
ScriptHookAction::ScriptHookAction() :
    user(Game::Entity::Create()),
    target(Game::Entity::Create())
{
}

ScriptHookAction::~ScriptHookAction()
{
}

//------------------------------------------------------------------------------
void ScriptHookAction::ParseArgs(const Util::CmdLineArgs& args)
{
    if (args.HasArg("what"))
    {
        Game::Entity* found = FindLiveEntityByName(args.GetStringArg("what"));
        if (!found)
        {
            return;
        }
        this->SetEntity(found);
    }
    if (args.HasArg("user"))
    {
        Game::Entity* found = FindLiveEntityByName(args.GetStringArg("user"));
        if (!found)
        {
            // What was read so far stays: with a known "what" and an unknown "user", the entity is
            // set while user and target keep their earlier values.
            return;
        }
        this->user = found;
    }
    if (args.HasArg("target"))
    {
        Game::Entity* found = FindLiveEntityByName(args.GetStringArg("target"));
        if (!found)
        {
            return;
        }
        this->target = found;
    }
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void ScriptHookAction::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    WriteHookEntity(reader, this->user);
    WriteHookEntity(reader, this->target);
}

void ScriptHookAction::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    this->user = ReadHookEntity(reader);
    this->target = ReadHookEntity(reader);
}
}
