#include "actions/dialog/dialogidaction.h"

#include "kernel/zassert.h"
#include "story/actionreader.h"

namespace Actions
{
//------------------------------------------------------------------------------
DialogIdAction::DialogIdAction()
{
}

DialogIdAction::~DialogIdAction()
{
}

//------------------------------------------------------------------------------
void DialogIdAction::ParseArgs(const Util::CmdLineArgs& args)
{
    this->SetDialog(GetRequiredStringArg(args, "dialog"));
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void DialogIdAction::AssertValid()
{
    z_assert(this->dialogId.IsValid());
}

//------------------------------------------------------------------------------
void DialogIdAction::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteString(this->dialogId);
}

void DialogIdAction::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    this->dialogId = reader.ReadString();
}

//------------------------------------------------------------------------------
void DialogIdAction::SetDialog(const zString& s)
{
    z_assert(s.IsValid());
    this->dialogId = s;
}
}
