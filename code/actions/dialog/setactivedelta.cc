#include "actions/dialog/setactivedelta.h"

#include "kernel/zassert.h"
#include "story/actionreader.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::SetActiveDelta, "Actions::SetActiveDelta", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::SetActiveDelta);

namespace Actions
{
//------------------------------------------------------------------------------
SetActiveDelta::SetActiveDelta()
{
}

SetActiveDelta::~SetActiveDelta()
{
}

//------------------------------------------------------------------------------
void SetActiveDelta::ParseArgs(const Util::CmdLineArgs& args)
{
    this->targetName = GetRequiredStringArg(args, "who");
    this->activeDelta = GetRequiredStringArg(args, "activeDelta");
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void SetActiveDelta::AssertValid()
{
    z_assert(this->targetName.IsValid());
    z_assert(this->activeDelta.IsValid());
}

//------------------------------------------------------------------------------
void SetActiveDelta::Execute()
{
    this->AssertValid();
    Game::Entity* found = FindLiveEntityByName(this->targetName);
    if (0 == found)
    {
        return;
    }
    this->SetEntity(found);
    z_assert(this->entity.isvalid());
    VekAction::Execute();
    UI::Console::Instance()->Printf("Execute SetActiveDelta!!!!!!!");
}

//------------------------------------------------------------------------------
void SetActiveDelta::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteString(this->targetName);
    reader.WriteString(this->activeDelta);
}

void SetActiveDelta::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    this->targetName = reader.ReadString();
    this->activeDelta = reader.ReadString();
}

//------------------------------------------------------------------------------
const zString& SetActiveDelta::GetActiveDelta() const
{
    return this->activeDelta;
}
}
