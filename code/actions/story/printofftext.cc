/*
 * Carries a text id, a speaker and follow-up commands to the off-voice manager, with the action
 * object itself serving as the message. ParseArgs or Read fills the fields, Execute hands the
 * object over and then traces it on the console. The follow-up text is only stored and passed on
 * here, not run. The speaker's default is filled in lazily by GetNpcName, so the field can stay
 * empty until someone asks for it.
 */
#include "actions/story/printofftext.h"

#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/story/vekoffmanager.h"
#include "story/actionreader.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::PrintOffText, "Actions::PrintOffText", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::PrintOffText);

namespace Actions
{
//------------------------------------------------------------------------------
PrintOffText::PrintOffText()
{
}

PrintOffText::~PrintOffText()
{
}

//------------------------------------------------------------------------------
void PrintOffText::ParseArgs(const Util::CmdLineArgs& args)
{
    this->id = GetRequiredStringArg(args, "id");
    if (args.HasArg("npcName"))
    {
        // Stored without SetNpcName and its assert, so an empty value is accepted and later
        // replaced by the default in GetNpcName.
        this->npcName = args.GetStringArg("npcName");
    }
    if (args.HasArg("onFinishAction"))
    {
        this->onFinishAction = args.GetStringArg("onFinishAction");
    }
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void PrintOffText::AssertValid()
{
    z_assert(this->id.IsValid());
}

//------------------------------------------------------------------------------
void PrintOffText::Execute()
{
    // Fields filled by ParseArgs or Read have not passed the check in SetTextId, so an empty id is
    // stopped here before the manager sees it.
    z_assert(this->id.IsValid());
    Managers::VekOffManager::Instance()->HandleMessage(this);
    // Printf takes plain character pointers for %s, hence the Get calls on the strings.
    UI::Console::Instance()->Printf("PrintOffText id=%s onFinishAction=%s", this->id.Get(),
                                    this->onFinishAction.Get());
}

//------------------------------------------------------------------------------
void PrintOffText::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteString(this->id);
    reader.WriteString(this->npcName);
    reader.WriteString(this->onFinishAction);
}

void PrintOffText::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    // Same order as in Write. The two optional strings may be empty, which their setters would not
    // allow, so they are assigned directly.
    this->id = reader.ReadString();
    this->npcName = reader.ReadString();
    this->onFinishAction = reader.ReadString();
}

//------------------------------------------------------------------------------
void PrintOffText::SetTextId(const zString& s)
{
    z_assert(s.IsValid());
    this->id = s;
}

//------------------------------------------------------------------------------
const zString& PrintOffText::GetTextId() const
{
    z_assert(this->id.IsValid());
    return this->id;
}

//------------------------------------------------------------------------------
void PrintOffText::SetNpcName(const zString& s)
{
    z_assert(s.IsValid());
    this->npcName = s;
}

//------------------------------------------------------------------------------
void PrintOffText::SetOnFinishAction(const zString& s)
{
    z_assert(s.IsValid());
    this->onFinishAction = s;
}

//------------------------------------------------------------------------------
const zString& PrintOffText::GetOnFinishAction() const
{
    return this->onFinishAction;
}

//------------------------------------------------------------------------------
const zString& PrintOffText::GetNpcName()
{
    // This getter writes to the object, which is why it is not const. An action saved before the
    // first call stores an empty name, one saved afterwards stores "Tobin"; both give the same
    // speaker after loading.
    if (!this->npcName.IsValid())
    {
        this->npcName = "Tobin";
    }
    return this->npcName;
}
}
