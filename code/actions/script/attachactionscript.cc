/*
 * Collects from the arguments what is needed to hook a script onto an entity, and holds it for
 * others to read through the getters; no Execute is defined here. Parsing also turns the entity
 * name into a live entity, while saving and loading carry the hook data but not that name.
 */
#include "actions/script/attachactionscript.h"

#include "actions/script/scriptloading.h"
#include "kernel/zlog.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::AttachActionScript, "Actions::AttachActionScript", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::AttachActionScript);

namespace Actions
{
namespace
{
const zString& Required(const Util::CmdLineArgs& args, const char* name)
{
    if (!args.HasArg(name))
    {
        FatalError("AttachActionScript action: missing '%s'", name);
    }
    return args.GetStringArg(name);
}
}

AttachActionScript::AttachActionScript() :
    createdOnCharges(0)
{
}

AttachActionScript::~AttachActionScript()
{
}

//------------------------------------------------------------------------------
void AttachActionScript::ParseArgs(const Util::CmdLineArgs& args)
{
    this->createdOnType = Required(args, "createdOnType");
    this->createdOnScript = Required(args, "createdOnScript");
    // Called for its check alone: a missing count stops here, before GetIntArg reads the number.
    Required(args, "createdOnCharges");
    this->createdOnCharges = args.GetIntArg("createdOnCharges");
    this->targetEntity = Required(args, "targetEntity");
    this->createdOnTarget = args.HasArg("createdOnTarget") ? args.GetStringArg("createdOnTarget") : zString("Self");
    // The script fields are filled before this lookup, so they keep their parsed values even when
    // nobody has the name.
    zArray<Ptr<Game::Entity>> found = FindLiveEntitiesNamed(this->targetEntity);
    if (0 == found.Size())
    {
        return;
    }
    this->SetEntity(found[0]);
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void AttachActionScript::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteString(this->createdOnType);
    reader.WriteString(this->createdOnScript);
    reader.WriteInt(this->createdOnCharges);
    reader.WriteString(this->createdOnTarget);
}

void AttachActionScript::Read(Story::ActionReader& reader)
{
    // Must read in the order Write wrote, the base part first; createdOnTarget comes from the
    // save, so the "Self" default plays no part here.
    VekAction::Read(reader);
    this->createdOnType = reader.ReadString();
    this->createdOnScript = reader.ReadString();
    this->createdOnCharges = reader.ReadInt();
    this->createdOnTarget = reader.ReadString();
}
}
