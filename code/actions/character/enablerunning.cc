/*
 * Sets a being's Running attribute to the action's status and, when that is false, builds a
 * SetWalking action and executes it on the spot. Execute works on the entity that the base's
 * TakeNamedBeing leaves on the action.
 */
#include "actions/character/enablerunning.h"

#include "actions/behaviour/setrunning.h"
#include "actions/behaviour/setwalking.h"
#include "attr/frameworkattributes.h"
#include "kernel/zassert.h"
#include "story/actionreader.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::EnableRunning, "Actions::EnableRunning", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::EnableRunning);

namespace Actions
{
//------------------------------------------------------------------------------
EnableRunning::EnableRunning() :
    status(false)
{
}

EnableRunning::~EnableRunning()
{
}

//------------------------------------------------------------------------------
void EnableRunning::ParseArgs(const Util::CmdLineArgs& args)
{
    // Read without a HasArg test, since the status has to be given.
    this->status = args.GetBoolArg("status");
    BeingSpeedAction::ParseArgs(args);
}

void EnableRunning::AssertValid()
{
    z_assert(this->GetWho().IsValid());
}

//------------------------------------------------------------------------------
//  The being is held: the walking speed's handler may remove it.
//------------------------------------------------------------------------------
void EnableRunning::Execute()
{
    if (!this->TakeNamedBeing())
    {
        return;
    }
    z_assert(this->HasEntity());
    Ptr<Game::Entity> being = this->GetEntity();
    // A being without the attribute is left unchanged, yet the console line below is still printed
    // with the action's status.
    if (being->HasAttr(Attr::Running))
    {
        being->SetBool(Attr::Running, this->status);
        // True only sets the attribute and starts no run. On false the attribute is cleared first,
        // so SetWalking executes on a being whose Running is already false.
        if (!this->status)
        {
            Ptr<SetWalking> walk = SetWalking::Create();
            walk->SetEntity(being);
            walk->Execute();
        }
    }
    UI::Console::Instance()->Printf("Enable Running who='%s' status='%i'\n", being->GetString(Attr::Name).Get(),
                                    this->status ? 1 : 0);
}

void EnableRunning::Write(Story::ActionReader& reader)
{
    BeingSpeedAction::Write(reader);
    this->WriteWho(reader);
    reader.WriteBool(this->status);
}

void EnableRunning::Read(Story::ActionReader& reader)
{
    BeingSpeedAction::Read(reader);
    this->ReadWho(reader);
    // Comes last because Write stores the status after the base's part and the who.
    this->status = reader.ReadBool();
}
}
