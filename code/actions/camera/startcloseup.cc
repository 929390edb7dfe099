/*
 * Turns a close-up request into a Look action that is executed at once. Execute resolves the
 * entity name when it runs, makes the entity this action's own, then builds a Look from the
 * marker, the goto flag and that entity.
 */
#include "actions/camera/startcloseup.h"

#include "actions/interaction/look.h"
#include "attr/frameworkattributes.h"
#include "kernel/zassert.h"
#include "story/actionreader.h"
#include "util/cmdlineargs.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::StartCloseUp, "Actions::StartCloseUp", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::StartCloseUp);

namespace Actions
{
//------------------------------------------------------------------------------
StartCloseUp::StartCloseUp() :
    gotoFirst(true)
{
}

//------------------------------------------------------------------------------
void StartCloseUp::ParseArgs(const Util::CmdLineArgs& args)
{
    this->focusEntityName = GetRequiredStringArg(args, "closeUpEntity");
    this->markerName = GetRequiredStringArg(args, "markerName");
    // An absent "goto" makes the first half true and GetBoolArg is not called; with "goto" given
    // as false both halves are false, so the flag becomes false.
    this->gotoFirst = !args.HasArg("goto") || args.GetBoolArg("goto");
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void StartCloseUp::AssertValid()
{
    z_assert(this->markerName.IsValid() && this->focusEntityName.IsValid());
}

//------------------------------------------------------------------------------
void StartCloseUp::Execute()
{
    this->AssertValid();
    Game::Entity* focus = FindLiveEntityByName(this->focusEntityName);
    if (0 == focus)
    {
        // Leaves before SetEntity, so an entity the action had already stays in place.
        return;
    }
    this->SetEntity(focus);
    z_assert(this->entity.isvalid());
    Ptr<Look> look = Look::Create();
    look->SetMarkerName(this->markerName);
    look->SetGoto(this->gotoFirst);
    look->SetEntity(this->entity);
    look->Execute();
}

//------------------------------------------------------------------------------
void StartCloseUp::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    // Two strings in a row: if their order were swapped in one method alone, entity and marker
    // names would trade places when read back.
    reader.WriteString(this->focusEntityName);
    reader.WriteString(this->markerName);
    reader.WriteBool(this->gotoFirst);
}

void StartCloseUp::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    this->focusEntityName = reader.ReadString();
    this->markerName = reader.ReadString();
    this->gotoFirst = reader.ReadBool();
}
}
