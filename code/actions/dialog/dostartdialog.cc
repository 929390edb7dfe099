#include "actions/dialog/dostartdialog.h"

#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/player/vekpcmanager.h"
#include "story/actionreader.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::DoStartDialog, "Actions::DoStartDialog", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::DoStartDialog);

namespace Actions
{
//------------------------------------------------------------------------------
DoStartDialog::DoStartDialog()
{
}

DoStartDialog::~DoStartDialog()
{
}

//------------------------------------------------------------------------------
void DoStartDialog::ParseArgs(const Util::CmdLineArgs& args)
{
    this->SetSpeaker(GetRequiredStringArg(args, "speaker"));
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void DoStartDialog::AssertValid()
{
    z_assert(this->speaker.IsValid());
}

//------------------------------------------------------------------------------
void DoStartDialog::Execute()
{
    z_assert(this->speaker.IsValid());
    this->speakerEntity = FindLiveEntityByName(this->speaker);
    if (!this->speakerEntity.isvalid())
    {
        FatalError("Actions::DoStartDialog: no live entity named '%s'!", this->speaker.Get());
    }
    z_assert(this->speakerEntity.isvalid());
    Game::Entity* pc =
        Managers::VekPcManager::HasInstance() ? Managers::VekPcManager::Instance()->GetPcEntity() : 0;
    if (pc)
    {
        pc->HandleMessage(this);
        UI::Console::Instance()->Printf("ForceDialog speaker=%s", this->speaker.Get());
    }
    else
    {
        UI::Console::Instance()->Printf("Can't ForceDialog speaker=%s", this->speaker.Get());
    }
}

//------------------------------------------------------------------------------
void DoStartDialog::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteString(this->speaker);
}

void DoStartDialog::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    this->speaker = reader.ReadString();
}

//------------------------------------------------------------------------------
void DoStartDialog::SetSpeaker(const zString& s)
{
    z_assert(s.IsValid());
    this->speaker = s;
}

const zString& DoStartDialog::GetSpeaker() const
{
    return this->speaker;
}

Game::Entity* DoStartDialog::GetSpeakerEntity() const
{
    return this->speakerEntity.get_unsafe();
}
}
