/*
 * Chooses an entity for the camera to look at and then reports the switch to the minigame manager.
 * The status flag decides between the entity found by name and the player character; either lookup
 * can fail, and then Execute leaves before the camera or the minigame is touched. The action
 * itself serves as the message, so the receiver can read the name and the status from it.
 */
#include "actions/camera/setfocus.h"

#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/camera/vekcameramanager.h"
#include "managers/minigame/veksafeminigamemanager.h"
#include "managers/player/vekpcmanager.h"
#include "story/actionreader.h"
#include "util/cmdlineargs.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::SetFocus, "Actions::SetFocus", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::SetFocus);

namespace Actions
{
//------------------------------------------------------------------------------
SetFocus::SetFocus() :
    status(false)
{
}

//------------------------------------------------------------------------------
void SetFocus::ParseArgs(const Util::CmdLineArgs& args)
{
    this->entityName = GetRequiredStringArg(args, "EntityName");
    // Read without asking HasArg first, unlike the optional "goto" of StartCloseUp, so the text
    // has to give it.
    this->status = args.GetBoolArg("status");
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void SetFocus::AssertValid()
{
    z_assert(this->GetEntityName().IsValid());
}

//------------------------------------------------------------------------------
//  A name the level lacks, or a level without a player character, is the
//  story data's fault: the camera keeps what it looks at and the minigame
//  hears of no change.
//------------------------------------------------------------------------------
void SetFocus::Execute()
{
    // The name is asserted even with status false, where no lookup uses it, because the action
    // goes out with it as a message below.
    this->AssertValid();
    Game::Entity* focusEntity = 0;
    if (this->status)
    {
        focusEntity = FindLiveEntityByName(this->entityName);
        if (0 == focusEntity)
        {
            LogPrintf("Actions::SetFocus: no live entity is named '%s'; the camera keeps its focus\n",
                      this->entityName.Get());
            return;
        }
    }
    else
    {
        focusEntity = Managers::VekPcManager::Instance()->GetPcEntity();
        if (0 == focusEntity)
        {
            LogPrintf("Actions::SetFocus: there is no player character to focus; the camera keeps its focus\n");
            return;
        }
    }
    // Reached with a non-null entity: status true with the name "Cat" brings the live entity
    // "Cat", status false with the same name brings the player character.
    Managers::VekCameraManager::Instance()->SetFocusEntity(focusEntity);
    // Sent after the camera has been given its new focus, so the minigame does not hear of a
    // switch that was given up above.
    Managers::VekSafeMinigameManager::Instance()->HandleMessage(this);
}

//------------------------------------------------------------------------------
void SetFocus::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteString(this->entityName);
    reader.WriteBool(this->status);
}

void SetFocus::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    this->entityName = reader.ReadString();
    this->status = reader.ReadBool();
}

//------------------------------------------------------------------------------
void SetFocus::SetEntityName(const zString& s)
{
    z_assert(s.IsValid());
    this->entityName = s;
}

const zString& SetFocus::GetEntityName() const
{
    return this->entityName;
}

void SetFocus::SetStatus(bool b)
{
    this->status = b;
}

bool SetFocus::GetStatus() const
{
    return this->status;
}
}
