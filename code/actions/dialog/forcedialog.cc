#include "actions/dialog/forcedialog.h"

#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/dialogmanager.h"
#include "message/startdialog.h"
#include "story/actionreader.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::ForceDialog, "Actions::ForceDialog", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::ForceDialog);

namespace Actions
{
//------------------------------------------------------------------------------
ForceDialog::ForceDialog()
{
}

ForceDialog::~ForceDialog()
{
}

//------------------------------------------------------------------------------
void ForceDialog::ParseArgs(const Util::CmdLineArgs& args)
{
    this->speaker = GetRequiredStringArg(args, "speaker");
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void ForceDialog::AssertValid()
{
    z_assert(this->speaker.IsValid());
}

//------------------------------------------------------------------------------
void ForceDialog::Execute()
{
    z_assert(this->speaker.IsValid());
    Ptr<Game::Entity> speakerEntity = FindLiveEntityByName(this->speaker);
    if (!speakerEntity.isvalid())
    {
        FatalError("Actions::ForceDialog: no live entity named '%s'!", this->speaker.Get());
    }
    z_assert(speakerEntity.isvalid());
    Ptr<Message::StartDialog> msg = Message::StartDialog::Create();
    msg->SetSpeaker(this->speaker);
    Managers::DialogManager* dialogManager = Managers::DialogManager::Instance();
    if (dialogManager->HasDialogs(this->speaker, false))
    {
        dialogManager->HandleMessage(msg);
        UI::Console::Instance()->Printf("ForceDialog speaker=%s", this->speaker.Get());
    }
    else
    {
        UI::Console::Instance()->Printf("Can't ForceDialog speaker=%s", this->speaker.Get());
    }
}

//------------------------------------------------------------------------------
void ForceDialog::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteString(this->speaker);
}

void ForceDialog::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    this->speaker = reader.ReadString();
}

//------------------------------------------------------------------------------
void ForceDialog::SetDialog(const zString& s)
{
    z_assert(s.IsValid());
    this->speaker = s;
}

//------------------------------------------------------------------------------
const zString& ForceDialog::GetSpeaker() const
{
    return this->speaker;
}
}
