/*
 * Turns a stored dialog id into a locked-or-not answer from the dialog manager and reports it on
 * the console. The id arrives through SetDialogId(), from command text or code, or through Read().
 * IsLocked() returns the plain locked state, which a derived class can pass on or negate in its
 * Evaluate().
 */
#include "conditions/dialog/dialoglockcondition.h"

#include "kernel/zassert.h"
#include "managers/story/vekdialogmanager.h"
#include "story/actionreader.h"
#include "ui/console.h"

namespace Conditions
{
//------------------------------------------------------------------------------
DialogLockCondition::DialogLockCondition(const char* locked, const char* unlocked) :
    lockedLine(locked),
    unlockedLine(unlocked)
{
}

DialogLockCondition::~DialogLockCondition()
{
}

//------------------------------------------------------------------------------
void DialogLockCondition::ParseArgs(const Util::CmdLineArgs& args)
{
    this->SetDialogId(args.GetStringArg("dialog"));
}

void DialogLockCondition::AssertValid()
{
    z_assert(this->dialogId.IsValid());
}

//------------------------------------------------------------------------------
bool DialogLockCondition::IsLocked() const
{
    // Read() stores the id without a check, so it is checked again before the manager is asked.
    z_assert(this->dialogId.IsValid());
    const bool locked = Managers::VekDialogManager::Instance()->GetDialogLockedState(this->dialogId);
    zString line;
    line.Format(locked ? this->lockedLine : this->unlockedLine, this->dialogId.Get());
    // The finished text goes in as an argument, so a "%" inside the dialog id is not taken for a
    // format mark.
    UI::Console::Instance()->Printf("%s", line.Get());
    return locked;
}

//------------------------------------------------------------------------------
void DialogLockCondition::Write(Story::ActionReader& reader)
{
    Condition::Write(reader);
    reader.WriteString(this->dialogId);
}

void DialogLockCondition::Read(Story::ActionReader& reader)
{
    Condition::Read(reader);
    this->dialogId = reader.ReadString();
}

//------------------------------------------------------------------------------
void DialogLockCondition::SetDialogId(const zString& s)
{
    z_assert(s.IsValid());
    this->dialogId = s;
}
}
