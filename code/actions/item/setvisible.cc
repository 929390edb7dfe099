/*
 * Shows or hides the graphics of a named entity. Execute looks the entity up, wraps the wanted
 * state in a separate graphics message and sends that instead of the action itself. No attribute
 * is changed here, in contrast to SetItemVisible. The name and the state are what a saved action
 * carries.
 */
#include "actions/item/setvisible.h"

#include "kernel/zassert.h"
#include "message/gfxsetvisible.h"
#include "story/actionreader.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::SetVisible, "Actions::SetVisible", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::SetVisible);

namespace Actions
{
const char* const SetVisible::VisibilityKey = "visiblity";

//------------------------------------------------------------------------------
SetVisible::SetVisible() :
    visibility(false)
{
}

SetVisible::~SetVisible()
{
}

//------------------------------------------------------------------------------
void SetVisible::ParseArgs(const Util::CmdLineArgs& args)
{
    this->entityName = args.GetStringArg("entity");
    // Only this one spelling is read; the correctly spelt key is not accepted as a substitute.
    this->visibility = args.GetBoolArg(VisibilityKey);
    VekAction::ParseArgs(args);
}

void SetVisible::AssertValid()
{
    z_assert(!this->entityName.IsEmpty());
}

//------------------------------------------------------------------------------
//  The entity is held here: its graphics may remove it.
//------------------------------------------------------------------------------
void SetVisible::Execute()
{
    z_assert(!this->entityName.IsEmpty());
    Ptr<Game::Entity> itemEntity = FindLiveEntityByName(this->entityName);
    // The text is built only on failure, and the assertion inside then cannot hold; it serves to
    // report the name. For "lamp" it reads: SetVisible: there is no live entity named 'lamp'.
    if (!itemEntity.isvalid())
    {
        zString message("SetVisible: there is no live entity named '");
        message.Append(this->entityName);
        message.Append("'");
        z_assert2(itemEntity.isvalid(), message.Get());
    }
    Ptr<Message::GfxSetVisible> show = Message::GfxSetVisible::Create();
    show->SetVisible(this->visibility);
    itemEntity->HandleMessage(show);
    if (UI::Console::HasInstance())
    {
        // The line starts with the same word as the one from SetItemVisible; "entity=" instead of
        // "item=" tells them apart.
        UI::Console::Instance()->Printf("SetItemVisible entity=%s value=%d", this->entityName.Get(),
                                        this->visibility ? 1 : 0);
    }
}

//------------------------------------------------------------------------------
void SetVisible::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteString(this->entityName);
    reader.WriteBool(this->visibility);
}

void SetVisible::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    this->entityName = reader.ReadString();
    // Name, then visibility, as Write stores them.
    this->visibility = reader.ReadBool();
}
}
